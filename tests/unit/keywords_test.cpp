#include <gtest/gtest.h>

#include "monitor/keywords.h"

namespace yy {
namespace {

struct KeywordCase {
    const char* keywords;
    const char* title;
    bool match;
};

TEST(KeywordsMatch, CutsAtEveryStar) {
    const KeywordCase cases[] = {
        {"京东*淘宝", "京东 领券", true},
        {"京东*淘宝", "淘宝 领券", true},
        {"京东*淘宝", "拼多多 领券", false},
        {"羊毛*京东", "京东 领券", true},
        {"羊毛*京东", "淘宝 领券", false},
        // A trailing star adds no empty keyword ...
        {"京东*", "淘宝 领券", false},
        {"京东*", "京东 领券", true},
        // ... but a leading or a doubled one does, and that lets every title through.
        {"*京东", "淘宝 领券", true},
        {"京东**淘宝", "拼多多", true},
        {"*", "任何标题", true},
        // An empty keyword is in every title but the empty one.
        {"*京东", "", false},
        {"", "x", true},
        // Byte comparison: letter case is significant.
        {"JD", "jd 领券", false},
        {"JD", "JD 领券", true},
        {"京东", "京", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keywords_match(c.keywords, c.title), c.match)
            << "keywords \"" << c.keywords << "\" title \"" << c.title << "\"";
    }
}

TEST(KeywordsMatch, WordsStartingWithAMinusExclude) {
    const KeywordCase cases[] = {
        {"京东*淘宝*-拼多多", "京东 领券", true},
        {"京东*淘宝*-拼多多", "淘宝 领券", true},
        {"京东*淘宝*-拼多多", "京东 拼多多 比价", false},
        {"京东*淘宝*-拼多多", "苏宁 领券", false},
        // Only exclusions: every title without them passes.
        {"-拼多多", "京东 领券", true},
        {"-拼多多", "拼多多 领券", false},
        {"-拼多多*-淘宝", "淘宝 领券", false},
        {"-拼多多*-淘宝", "京东 领券", true},
        // An exclusion wins over an empty keyword that lets everything else through.
        {"*-拼多多", "拼多多 领券", false},
        {"*-拼多多", "京东 领券", true},
        // A lone "-" is an ordinary keyword; a "-" inside a word is too.
        {"-", "满100-20", true},
        {"-", "满100减20", false},
        {"满100-20", "京东 满100-20", true},
        // Exclusions compare bytes too.
        {"京东*-PDD", "京东 pdd", true},
        {"京东*-PDD", "京东 PDD", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keywords_match(c.keywords, c.title), c.match)
            << "keywords \"" << c.keywords << "\" title \"" << c.title << "\"";
    }
}

}  // namespace
}  // namespace yy
