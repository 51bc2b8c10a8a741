/*
 * Checks how the posts of one pass become push messages and how a message is turned into text.
 * pass_pushes decides between single messages and one list; its result goes to plain_body,
 * markdown_body or html_body together with a size limit, or to single_link. notice_push feeds
 * ready-made text into the same three functions. Nothing is sent and the tests share no state.
 */
#include "alerts/push_message.h"

#include <gtest/gtest.h>

namespace yy {
namespace {

PushPost post(std::string title, std::string link = "https://example.com/t/1") {
    return {"活动线报", std::move(title), "17:44", std::move(link)};
}

TEST(PushMessage, BurstRuleCountsThePostsOfOnePass) {
    const std::vector<PushPost> three(3, post("甲"));
    const std::vector<PushPost> four(4, post("甲"));
    // Three posts stay three messages, and the fourth turns the whole pass into one list.
    EXPECT_EQ(pass_pushes(three).size(), 3u);
    ASSERT_EQ(pass_pushes(four).size(), 1u);
    EXPECT_EQ(pass_pushes(four)[0].posts.size(), 4u);
    EXPECT_EQ(pass_pushes(four)[0].title, "【活动线报】4条新线报");
    EXPECT_EQ(pass_pushes({post("乙")})[0].title, "【活动线报】乙");
    EXPECT_TRUE(pass_pushes({}).empty());
}

TEST(PushMessage, CutCharsNeverSplitsACharacter) {
    // The limit counts characters, not bytes: 京东 is two characters but six bytes in UTF-8, so four
    // characters reach as far as PL.
    EXPECT_EQ(cut_chars("京东PLUS会员", 4), "京东PL");
    EXPECT_EQ(cut_chars("abc", 10), "abc");
    EXPECT_EQ(cut_chars("", 0), "");
}

TEST(PushMessage, OnlyHttpLinksAreOffered) {
    EXPECT_TRUE(openable_link("https://example.com/a?b=1"));
    EXPECT_FALSE(openable_link("javascript:alert(1)"));
    EXPECT_FALSE(openable_link("https://example.com/a\r\nX: y"));
    EXPECT_FALSE(openable_link("https://example.com/a b"));
    // A link that may not be offered becomes empty; the message itself is still made.
    EXPECT_EQ(single_link(pass_pushes({post("甲", "file:///etc/passwd")})[0]), "");
}

TEST(PushMessage, LongListsKeepWholePostsAndTellWhatWasLeftOut) {
    // The titles alone come to 60 × 120 = 7200 bytes, so no format can fit them all into 4000 and
    // each must say how many it left out.
    const std::vector<PushPost> many(60, post(std::string(120, 'x')));
    const PushMessage list = pass_pushes(many)[0];
    for (const std::string& body :
         {plain_body(list, 4000), markdown_body(list, 4000), html_body(list, 4000)}) {
        EXPECT_LE(body.size(), 4000u);
        EXPECT_NE(body.find("……另有"), std::string::npos);
    }
}

TEST(PushMessage, PlainTextLeavesABlankLineBetweenPostsAndNoneAfterTheLast) {
    const std::string one =
        "来源：活动线报\n帖子标题：甲\n发帖时间：17:44\n帖子链接：https://example.com/t/1\n";
    EXPECT_EQ(plain_body(pass_pushes({post("甲")})[0], 4000), one);
    const std::vector<PushPost> four(4, post("甲"));
    EXPECT_EQ(plain_body(pass_pushes(four)[0], 4000), one + "\n" + one + "\n" + one + "\n" + one);
}

TEST(PushMessage, TitlesCannotInjectMarkup) {
    const PushMessage one = pass_pushes({post("<b>[x](javascript:1)</b>")})[0];
    // The title's own tag right behind the one the body writes would give this pair if it were not
    // escaped.
    EXPECT_EQ(html_body(one, 4000).find("<b><b>"), std::string::npos);
    EXPECT_NE(html_body(one, 4000).find("&lt;b&gt;"), std::string::npos);
    EXPECT_NE(markdown_body(one, 4000).find("\\[x\\]\\(javascript:1\\)"), std::string::npos);
}

TEST(PushMessage, ANoticeKeepsItsLinesApartInEveryFormat) {
    const PushMessage notice =
        notice_push({"活动线报", "来源状态", "抓取失败\r\n\r\n连续失败：3\r\n页面大小：0"});
    EXPECT_EQ(plain_body(notice, 4000), "抓取失败\n\n连续失败：3\n页面大小：0");
    EXPECT_EQ(html_body(notice, 4000), "抓取失败\n\n连续失败：3\n页面大小：0");
    // A single line break does not start a new line in Markdown, so each one is doubled and the
    // blank line becomes four.
    EXPECT_EQ(markdown_body(notice, 4000), "抓取失败\n\n\n\n连续失败：3\n\n页面大小：0");
}

}  // namespace
}  // namespace yy
