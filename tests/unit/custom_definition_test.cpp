// Definition files of custom sources: what they accept, what they refuse and how they name it.
#include <gtest/gtest.h>

#include "monitor/custom_definition.h"

namespace yy {
namespace {

// Holds just a name, a url and a kind. The defaults test and the autostart export test both parse
// it, so a key added here would no longer be absent where its default is checked.
constexpr const char* kFeed = R"({"name": "今日好价", "url": "https://deals.example/feed",
                                   "kind": "feed"})";

TEST(Definitions, AbsentKeysTakeTheirDefaults) {
    const ParsedDefinitions parsed = parse_definitions(kFeed);
    // Comparing the error with an empty string, instead of testing a flag, prints the parser's
    // message when this fails. The two ASSERTs also stop the test before sources[0] is read from
    // an empty list.
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.sources.size(), 1u);
    const CustomSource& source = parsed.sources[0];
    EXPECT_EQ(source.name, "今日好价");
    EXPECT_EQ(source.charset, "auto");
    EXPECT_EQ(source.recipe.kind, CustomKind::feed);
    // The interval is held as text although a file gives it as a JSON integer, so the expected
    // value is "10" and not 10.
    EXPECT_EQ(source.settings.interval, "10");
    EXPECT_EQ(source.settings.keywords, "");
    EXPECT_EQ(source.exclude, "");
    // Zero is a legal value for time_group, as the array in the next test shows, while title_group
    // is refused below 1.
    EXPECT_EQ(source.recipe.time_group, 0);
    EXPECT_FALSE(source.settings.auto_start);
}

TEST(Definitions, ReadEveryKeyOfAnArray) {
    // The top level may be an array, as here, or a single object like kFeed. The plain raw string
    // works because each group's closing parenthesis in the pattern is followed by a backslash or
    // a tag, not by a bare quote that would end the literal.
    const ParsedDefinitions parsed = parse_definitions(R"([
        {"name": "论坛", "url": "http://bbs.example/f.html", "charset": "gbk", "kind": "regex",
         "start_marker": "<table", "end_marker": "</table>", "pattern": "<a href=\"(.*?)\">(.*?)</a>",
         "title_group": 2, "link_group": 1, "time_group": 0, "interval": 30,
         "keywords": "京东*淘宝", "exclude": "广告"},
        {"name": "活动", "url": "https://act.example/", "charset": "utf-8", "kind": "xpath",
         "item_xpath": "//li", "title_xpath": "a", "link_xpath": "a/@href",
         "time_xpath": "span"}])");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.sources.size(), 2u);
    const CustomSource& forum = parsed.sources[0];
    EXPECT_EQ(forum.charset, "gbk");
    EXPECT_EQ(forum.recipe.kind, CustomKind::regex);
    // The JSON escapes are undone on reading: \" in the file is a bare quote in the pattern that
    // gets compiled.
    EXPECT_EQ(forum.recipe.pattern, "<a href=\"(.*?)\">(.*?)</a>");
    EXPECT_EQ(forum.recipe.title_group, 2);
    EXPECT_EQ(forum.recipe.link_group, 1);
    EXPECT_EQ(forum.settings.interval, "30");
    EXPECT_EQ(forum.settings.keywords, "京东*淘宝");
    EXPECT_EQ(forum.exclude, "广告");
    const CustomSource& act = parsed.sources[1];
    EXPECT_EQ(act.charset, "utf-8");
    EXPECT_EQ(act.recipe.link_xpath, "a/@href");
    EXPECT_EQ(act.recipe.time_xpath, "span");
}

// One definition text and the whole message it must produce. Messages are compared in full, so a
// change of wording in the parser has to be made here too.
struct Refusal {
    const char* text;
    const char* message;
};

TEST(Definitions, ABadDefinitionIsNamedWithItsField) {
    // A message gives the definition's position counted from 1, its name if that is non-empty
    // text, the field and the reason. Unknown keys are listed together, but of two bad groups (8
    // and 9 with three in the pattern) only title_group is named. In "(a)(?:b)(?<t>c)" the middle
    // group captures nothing, so the count is 2 and group 3 is refused. The cut-off text is nine
    // bytes long, so its error is placed at byte 10. Patterns that put a quote right after a
    // parenthesis need the R"x( delimiter.
    const Refusal cases[] = {
        {R"({"name": "x", "url": "https://a.example/", "kind": "feed", "colour": 1, "z": 2})",
         "第 1 个定义（“x”）的 colour、z：未知的键"},
        {R"({"name": "x", "kind": "feed"})", "第 1 个定义（“x”）的 url：缺少此键"},
        {R"({"name": "x", "url": "https://a.example/", "kind": "feed", "autostart": "真"})",
         "第 1 个定义（“x”）的 autostart：应为 true 或 false"},
        {R"({"name": "x", "url": "https://a.example/", "kind": "feed", "autostart": 1})",
         "第 1 个定义（“x”）的 autostart：应为 true 或 false"},
        {R"({"name": "x", "url": "file:///etc/passwd", "kind": "feed"})",
         "第 1 个定义（“x”）的 url：只接受 http:// 或 https:// 开头的网址"},
        {R"({"name": "x", "url": "https://a.example/", "kind": "rss"})",
         "第 1 个定义（“x”）的 kind：应为 regex、xpath、feed 之一"},
        {R"({"name": "x", "url": "https://a.example/", "kind": "feed", "charset": "x-klingon"})",
         "第 1 个定义（“x”）的 charset：不认识的编码“x-klingon”：应为 auto 或编码名，如 "
         "utf-8、gbk、big5、shift_jis、euc-kr、windows-1252"},
        {R"({"name": "x", "url": "https://a.example/", "kind": "feed", "charset": "自动"})",
         "第 1 个定义（“x”）的 charset：不认识的编码“自动”：应为 auto 或编码名，如 "
         "utf-8、gbk、big5、shift_jis、euc-kr、windows-1252"},
        {R"({"name": "x", "url": "https://a.example/", "kind": "feed", "charset": 936})",
         "第 1 个定义（“x”）的 charset：应为文字"},
        {R"({"name": "x", "url": "https://a.example/", "kind": "feed", "interval": 4})",
         "第 1 个定义（“x”）的 interval：应为 5 到 86400 秒"},
        {R"({"name": "x", "url": "https://a.example/", "kind": "feed", "interval": "10"})",
         "第 1 个定义（“x”）的 interval：应为整数"},
        {R"({"name": "x", "url": "https://a.example/", "kind": "regex"})",
         "第 1 个定义（“x”）的 pattern：标记+正则来源必须有正则"},
        {R"({"name": "x", "url": "https://a.example/", "kind": "regex", "pattern": "(("})",
         "第 1 个定义（“x”）的 pattern：正则表达式有误"},
        {R"x({"name": "x", "url": "https://a.example/", "kind": "regex", "pattern": "(a)",
             "title_group": 0})x",
         "第 1 个定义（“x”）的 title_group：应为 1 到 99 之间的整数"},
        {R"x({"name": "x", "url": "https://a.example/", "kind": "regex",
             "pattern": "(a)(b)(c)", "title_group": 8, "link_group": 9})x",
         "第 1 个定义（“x”）的 title_group：正则只有 3 个分组，没有第 8 组"},
        {R"x({"name": "x", "url": "https://a.example/", "kind": "regex",
             "pattern": "(a)(b)(c)", "title_group": 1, "link_group": 9})x",
         "第 1 个定义（“x”）的 link_group：正则只有 3 个分组，没有第 9 组"},
        {R"x({"name": "x", "url": "https://a.example/", "kind": "regex",
             "pattern": "(a)(?:b)(?<t>c)", "title_group": 1, "link_group": 2, "time_group": 3})x",
         "第 1 个定义（“x”）的 time_group：正则只有 2 个分组，没有第 3 组"},
        {R"({"name": "x", "url": "https://a.example/", "kind": "xpath", "item_xpath": "//li",
             "title_xpath": "a", "link_xpath": "a/@@href"})",
         "第 1 个定义（“x”）的 link_xpath：XPath 有误"},
        {R"({"name": "x", "url": "https://a.example/", "kind": "xpath", "item_xpath": "//li"})",
         "第 1 个定义（“x”）的 title_xpath：XPath 来源必须填写"},
        {R"({"name": "科学刀", "url": "https://a.example/", "kind": "feed"})",
         "第 1 个定义（“科学刀”）的 name：与内置来源同名"},
        {R"({"name": "", "url": "https://a.example/", "kind": "feed"})",
         "第 1 个定义的 name：不能为空"},
        {R"({"name": " x", "url": "https://a.example/", "kind": "feed"})",
         "第 1 个定义（“ x”）的 name：不能以空白开头或结尾，也不能含控制字符"},
        {R"({"name": 5, "url": "https://a.example/", "kind": "feed"})",
         "第 1 个定义的 name：应为文字"},
        {R"([{"name": "a", "url": "https://a.example/", "kind": "feed"},
             {"name": "a", "url": "https://b.example/", "kind": "feed"}])",
         "第 2 个定义（“a”）的 name：与前面的定义同名"},
        {R"([{"name": "a", "url": "https://a.example/", "kind": "feed"}, 7])",
         "第 2 个定义：应为 JSON 对象"},
        {"[]", "定义文件里没有定义"},
        {"{\"name\": ", "定义文件不是有效的 JSON（第 10 字节附近）"},
        {R"([[4e444]])", "定义文件里有超出范围的数值"},
    };
    for (const Refusal& c : cases) {
        const ParsedDefinitions parsed = parse_definitions(c.text);
        EXPECT_EQ(parsed.error, c.message) << c.text;
        // One bad definition empties the whole result: in the cases with two array entries the
        // first is valid, yet it is not returned either.
        EXPECT_TRUE(parsed.sources.empty()) << c.text;
    }
}

// A source stored before its groups were checked against its pattern is still read.
TEST(Definitions, AStoredSourceWithGroupsBeyondItsPatternIsKept) {
    // Three groups in the pattern against group numbers 8 and 9 is the combination that
    // parse_definitions refuses in the cases above.
    CustomSource source;
    source.name = "好价";
    source.url = "https://a.example/";
    source.recipe.kind = CustomKind::regex;
    source.recipe.pattern = "(a)(b)(c)";
    source.recipe.title_group = 8;
    source.recipe.link_group = 9;
    // Confirms that the source really is faulty by today's rules. Without this the read below
    // would prove nothing about leniency.
    ASSERT_TRUE(definition_fault(source).has_value());
    // The text goes through the pair used for storage, definition_json and stored_definition, and
    // not through parse_definitions, which would reject it.
    const auto stored = stored_definition(definition_json(source));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, source);
}

// Builds an array of `count` valid feed definitions. The names run s0, s1, s2 and so on, because a
// repeated name would be refused for that reason and hide the limit on the count.
std::string definitions(std::size_t count) {
    std::string list = "[";
    for (std::size_t i = 0; i < count; ++i) {
        // The std::string around the literal is needed: the comma choice and the raw literal are
        // both plain character pointers, which cannot be added.
        list += (i == 0 ? "" : ",") + std::string(R"({"name": "s)") + std::to_string(i) +
                R"(", "url": "https://a.example/", "kind": "feed"})";
    }
    return list + "]";
}

// Hostile files are refused by what is wrong with them as a whole, before any definition is
// read: nesting that would exhaust the stack, a size or a count no real file has.
TEST(Definitions, AHostileFileIsRefusedByItsShape) {
    // The brackets balance, so this is well-formed JSON and only its depth of 100000, against a
    // limit of 64, can be the reason for refusal.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The same nesting placed inside a key's value must give the depth message, not the one about
    // keywords being of the wrong type.
    const std::string deep_keywords =
        R"({"name": "x", "url": "https://a.example/", "kind": "feed", "keywords": )" +
        std::string(100000, '[') + std::string(100000, ']') + "}";
    // Spaces before the closing brace are legal JSON whitespace. They alone fill the size limit,
    // so the definition around them takes the text over it while its content stays valid.
    const std::string padded = R"({"name": "x", "url": "https://a.example/", "kind": "feed")" +
                               std::string(kLargestDefinitionFile, ' ') + "}";
    const std::pair<std::string, std::string> cases[] = {
        {deep, "定义文件嵌套超过 64 层"},
        {deep_keywords, "定义文件嵌套超过 64 层"},
        {padded, "定义文件大于 2 MiB"},
        {definitions(kMostDefinitions + 1), "定义文件里的定义多于 1000 个"},
    };
    for (const auto& [text, message] : cases) {
        const ParsedDefinitions parsed = parse_definitions(text);
        // The texts run to hundreds of thousands of bytes or more, so a failure prints just the
        // first 80.
        EXPECT_EQ(parsed.error, message) << text.substr(0, 80);
        EXPECT_TRUE(parsed.sources.empty());
    }
    // The limit itself is still accepted: kMostDefinitions entries are read, and one more is
    // refused above.
    EXPECT_EQ(parse_definitions(definitions(kMostDefinitions)).sources.size(), kMostDefinitions);
}

TEST(Definitions, ExportReadsBackTheSameDefinitions) {
    CustomSource regex;
    // Quotes in the name, and quotes and backslashes in the pattern below, check that export
    // escapes them so that parsing restores the same text.
    regex.name = "论坛 \"引号\"";
    regex.url = "http://bbs.example/f.html?a=1&b=2";
    regex.charset = "gbk";
    regex.recipe.kind = CustomKind::regex;
    regex.recipe.start_marker = "<table summary=\"forum_7\"";
    regex.recipe.end_marker = "</table>";
    // The delimiter "re" is needed because the pattern has a quote directly after a closing
    // parenthesis, which would end a plain raw string.
    regex.recipe.pattern = R"re(<a href="([^"]*)">([\s\S]*?)</a>)re";
    regex.recipe.title_group = 2;
    regex.recipe.link_group = 1;
    regex.settings.interval = "25";
    regex.settings.keywords = "京东*淘宝";
    regex.exclude = "广告*推广";
    // Only name, url and kind are set, so this source checks that fields left at their defaults
    // also survive the round trip.
    CustomSource feed;
    feed.name = "订阅";
    feed.url = "https://deals.example/feed";
    feed.recipe.kind = CustomKind::feed;
    const std::string file = definitions_json({regex, feed});
    const ParsedDefinitions parsed = parse_definitions(file);
    ASSERT_EQ(parsed.error, "") << file;
    ASSERT_EQ(parsed.sources.size(), 2u);
    // Whole sources are compared, not chosen fields, so a compared field that export loses shows
    // up here once it is set to something other than its default.
    EXPECT_EQ(parsed.sources[0], regex);
    EXPECT_EQ(parsed.sources[1], feed);
    EXPECT_LT(file.find("\"name\""), file.find("\"url\"")) << "keys keep the order of the format";
}

// Of the user's own choices only 开机自启 travels, so a file can set up a server that runs the
// source without a window.
TEST(Definitions, TheUsersOwnChoicesStayOutOfTheFileButAutostart) {
    CustomSource source = parse_definitions(kFeed).sources.at(0);
    source.cookie = "sid=secret";
    source.settings.mail_alert = true;
    source.settings.auto_start = true;
    const std::string file = definitions_json({source});
    // Searches for the cookie's value and not for a key, so it would be found under whatever name
    // it was written.
    EXPECT_EQ(file.find("secret"), std::string::npos);
    // The match includes the single space after the colon, so it depends on the layout of the
    // exported JSON as well as on the value.
    EXPECT_NE(file.find("\"autostart\": true"), std::string::npos) << file;
    const CustomSource back = parse_definitions(file).sources.at(0);
    EXPECT_EQ(back.cookie, "");
    EXPECT_FALSE(back.settings.mail_alert);
    EXPECT_TRUE(back.settings.auto_start);
}

TEST(Definitions, AutostartIsReadFromAFileAndKeptOutOfTheStoredDefinition) {
    const ParsedDefinitions parsed = parse_definitions(
        R"([{"name": "开", "url": "https://a.example/", "kind": "feed", "autostart": true},
            {"name": "关", "url": "https://b.example/", "kind": "feed", "autostart": false}])");
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.sources.at(0).settings.auto_start);
    EXPECT_FALSE(parsed.sources.at(1).settings.auto_start);
    // definition_json, which writes the stored form, leaves autostart out even when it is true,
    // whereas definitions_json, which writes the file for export, includes it.
    const std::string stored = definition_json(parsed.sources.at(0));
    EXPECT_EQ(stored.find("autostart"), std::string::npos) << stored;
    const auto read = stored_definition(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->url, "https://a.example/");
}

// Words are separated by "*", and empty ones are dropped, so "**" sets no condition. A title needs
// at least one include word, if there are any, and must contain no exclude word.
TEST(KeywordWords, IncludeOneIfAnyAndExcludeAll) {
    struct Case {
        const char* include;
        const char* exclude;
        const char* title;
        bool passes;
    };
    // With "京东*-拼多多" the title "京东 拼多多 比价" has the wanted word but also the one after the minus,
    // so it fails, while "京东 好价" passes. A lone "-" carries no word and excludes nothing, so
    // "满100-20" passes despite its hyphen.
    const Case cases[] = {
        {"", "", "任何标题", true},
        {"京东*淘宝", "", "淘宝 红包", true},
        {"京东*淘宝", "", "拼多多 红包", false},
        {"*京东*", "", "京东", true},
        {"**", "", "没有词就是不限", true},
        {"", "广告", "广告 京东", false},
        {"京东", "广告*推广", "京东 推广", false},
        {"京东", "广告*", "京东 好价", true},
        // The include box takes "-word" as a site's keyword box does.
        {"-拼多多", "", "拼多多 百亿补贴", false},
        {"-拼多多", "", "京东 好价", true},
        {"京东*-拼多多", "", "京东 拼多多 比价", false},
        {"京东*-拼多多", "", "京东 好价", true},
        {"-", "", "满100-20", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(title_passes_words(c.include, c.exclude, c.title), c.passes)
            << c.include << " / " << c.exclude << " / " << c.title;
    }
}

}  // namespace
}  // namespace yy
