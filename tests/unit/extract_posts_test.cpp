// How extraction behaves on pages that are not the everyday list page.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "monitor/catalog.h"
#include "monitor/extract_posts.h"
#include "support/gbk_text.h"
#include "support/list_pages.h"
#include "web/regex_matcher.h"

namespace yy {
namespace {

// A 拾贝阁 row, which the home source's pattern reads.
std::string sbg_row(const std::string& title) {
    return R"(<li><span class="date">05-12</span><a href="/p/)" + title + R"(" title=")" + title +
           R"(" target="_blank">)" + title + "</a></li>\n";
}

const std::string kSbgStart = "<ul class=\"clear\">\n";
const std::string kSbgEnd = " <div class=\"iprev\">上一页</div>";

std::vector<PostMatch> extract(const Source& source, std::string_view body,
                               bool* limit_hit = nullptr) {
    RegexMatcher matcher;
    return extract_posts(source, body, matcher, limit_hit);
}

TEST(ExtractPosts, OverlappingSectionsGiveAPostOncePerSection) {
    const std::string page =
        kSbgStart + sbg_row("A") + kSbgStart + sbg_row("B") + kSbgEnd + "\n" + kSbgEnd;
    const auto posts = extract(catalog_source(SourceId::sbg), page);
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0].post.title, "A");
    EXPECT_EQ(posts[1].post.title, "B");
    EXPECT_EQ(posts[2].post.title, "B");
    EXPECT_EQ((std::array{posts[0].section, posts[1].section, posts[2].section}),
              (std::array{1, 1, 2}));
    EXPECT_TRUE(posts[1].last_in_section);
    EXPECT_TRUE(posts[2].last_in_section);
    EXPECT_EQ(posts[2].match, 1);
    EXPECT_EQ(posts[2].matches_in_section, 1);
}

TEST(ExtractPosts, PagesWithoutBothMarkersGiveNothing) {
    const Source source = catalog_source(SourceId::sbg);
    EXPECT_TRUE(extract(source, "").empty());
    EXPECT_TRUE(extract(source, sbg_row("A") + kSbgEnd).empty());
    EXPECT_TRUE(extract(source, kSbgStart + sbg_row("A")).empty());
    EXPECT_TRUE(extract(source, kSbgEnd + kSbgStart + sbg_row("A")).empty());
}

TEST(ExtractPosts, APatternThatDoesNotCompileGivesNothing) {
    Source source = catalog_source(SourceId::sbg);
    source.pattern = "<li>(unbalanced";
    EXPECT_TRUE(extract(source, kSbgStart + sbg_row("A") + kSbgEnd).empty());
}

TEST(ExtractPosts, BrokenBytesStayVisibleAndNeverBreakTheExtraction) {
    // A GBK page with a byte that starts no character, a NUL, and a lead byte at the very end.
    Source source = test::fixture_source(SourceId::l);
    const std::string row = std::string("<li><span><em class=\"newDate\">05-12</em></span>") +
                            "<a href=\"/n/1.html\" title=\"Q\xFF" + std::string(1, '\0') +
                            "Q\">x</a></li>";
    const auto posts = extract(source, test::to_gbk("<h3>最新资讯</h3>") + row +
                                           test::to_gbk("<h3>全站推荐</h3>") + "\x81");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].post.title, std::string("Q\xEF\xBF\xBD\0Q", 6));
    EXPECT_EQ(posts[0].post.link, "http://www.qqyewu.com/n/1.html");

    // The same kind of damage on a UTF-8 page.
    const auto utf8_posts =
        extract(catalog_source(SourceId::sbg), kSbgStart + sbg_row("A\xC3") + kSbgEnd);
    ASSERT_EQ(utf8_posts.size(), 1u);
    EXPECT_EQ(utf8_posts[0].post.title, "A\xEF\xBF\xBD");
}

TEST(ExtractPosts, ABaseAddressIsPutInFrontOnlyAfterTheEmptyLinkTest) {
    // 小刀娱乐网 always completes links, yet a row without a link is dropped first.
    Source source = test::fixture_source(SourceId::i);
    const std::string page =
        "最近更新<font>\n"
        R"(<li><a href="" title="无链接" target="_blank">无链接</a><span>05-12</span></li>)"
        "\n"
        R"(<li><a href="/xd/1.html" title="有链接" target="_blank">有链接</a><span>05-12</span></li>)"
        "\n<div class=\"page layui-clear\" data-nowpage=\"1\">";
    const auto posts = extract(source, page);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].post.link, "https://www.x6d.com/xd/1.html");
    EXPECT_EQ(posts[0].match, 2);
}

// One 赚客大家谈 thread row.
std::string discussion_row(const std::string& title) {
    return "<a href=\"thread-1-1-1.html\" title=\"新窗口打开\" target=\"_blank\">\n"
           "<a href=\"thread-1-1-1.html\" class=\"s xst\" target=\"_blank\">" +
           title +
           "</a>\n<em><span>2023-5-12 10:20</span></em>\n"
           "<td class=\"num\"><a href=\"t\" class=\"xi2\">0</a><em>1</em></td>\n";
}

TEST(ExtractPosts, AHostilePageEndsQuicklyAtTheMatchLimit) {
    const std::string page = test::unclosed_thread_list();
    bool limit_hit = false;
    const auto started = std::chrono::steady_clock::now();
    const auto posts = extract(catalog_source(SourceId::a), test::to_gbk(page), &limit_hit);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(limit_hit);
}

// Posts after the point where the search stopped were never read, so the last one found is not
// the last of its section (a forum board would move its baseline past the unread ones).
TEST(ExtractPosts, ASectionCutShortByTheMatchLimitHasNoLastPost) {
    const std::string rows = discussion_row("京东 领券") + discussion_row("淘宝 红包");
    const std::string start = R"(title="显示置顶">显示置顶</a>)";
    for (const bool hostile_tail : {false, true}) {
        const std::string page =
            hostile_tail ? start + rows + test::unclosed_thread_list().substr(start.size())
                         : start + rows + R"(">全部主题</a></li>)";
        bool limit_hit = false;
        const auto posts = extract(catalog_source(SourceId::a), test::to_gbk(page), &limit_hit);
        ASSERT_EQ(posts.size(), 2u) << hostile_tail;
        EXPECT_EQ(posts[1].post.title, "淘宝 红包");
        EXPECT_EQ(limit_hit, hostile_tail);
        EXPECT_FALSE(posts[0].last_in_section);
        EXPECT_EQ(posts[1].last_in_section, !hostile_tail);
    }
}

}  // namespace
}  // namespace yy
