// The forum login rules against a local forum serving GBK pages.
#include "account/forum_account.h"

#include <gtest/gtest.h>

#include "support/forum_peer.h"
#include "web/web_init.h"

namespace yy {
namespace {

constexpr const char* kCookie = "auth=0a1b2c3d4e5f; saltkey=Zx9Yw8Vu; lastvisit=1700000000";
constexpr const char* kDeadForum = "http://127.0.0.1:1";

const Notice kExpired{"赚客吧账号已失效，请重新登录！", "账号效验结果"};
const Notice kNoMember{"信息获取失败，或切换登录方式", "账号效验结果"};

class ForumAccountTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { init_web(); }

    test::ForumPeer forum_;
};

struct CheckCase {
    const char* what;
    std::string page;  // served as /index.php
    std::optional<Notice> notice;
    std::string line;    // the account line afterwards
    std::string stored;  // what a save writes afterwards
};

TEST_F(ForumAccountTest, StoredCookieChecks) {
    const std::string logged_out(kLoggedOutLine);
    const std::vector<CheckCase> cases = {
        {"member page", test::ForumPeer::member_page("测试会员", "1234"), std::nullopt,
         "账号：测试会员 积分：1234", kCookie},
        {"name without points", test::ForumPeer::member_page("测试会员", ""), kNoMember, logged_out,
         ""},
        {"points without name", test::ForumPeer::member_page("", "1234"), kNoMember, logged_out,
         ""},
        {"CR LF line ends", test::ForumPeer::member_page("测试会员", "1234", "\r\n"), kNoMember,
         logged_out, ""},
        {"empty body", "", kExpired, logged_out, ""},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        forum_.serve("/index.php", c.page);
        ForumAccount account(forum_.base_url());
        const ForumPage page = account.read_page(kCookie);
        EXPECT_EQ(account.check_stored(kCookie, page), c.notice);
        EXPECT_EQ(account.line(), c.line);
        EXPECT_EQ(account.is_logged_in(), !c.notice.has_value());
        EXPECT_EQ(account.cookie(), c.notice ? "" : kCookie);
        EXPECT_EQ(account.cookie_to_store(), c.stored);
    }
}

TEST_F(ForumAccountTest, TheRequestIsAGetOfTheIndexPageWithTheCookie) {
    forum_.serve("/index.php", test::ForumPeer::member_page("会员", "7"));
    ForumAccount account(forum_.base_url());
    EXPECT_EQ(account.check_stored(kCookie, account.read_page(kCookie)), std::nullopt);
    const std::string request = forum_.last_request();
    EXPECT_EQ(request.rfind("GET /index.php HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("\r\nCookie: " + std::string(kCookie) + "\r\n"), std::string::npos)
        << request;
}

// The text is kept as typed; only the request leaves the prefix out.
TEST_F(ForumAccountTest, APrefixedCookieIsSentWithoutItsPrefix) {
    forum_.serve("/index.php", test::ForumPeer::member_page("会员", "7"));
    const std::string typed = std::string("Cookie: ") + kCookie;
    ForumAccount account(forum_.base_url());
    EXPECT_EQ(account.check_stored(typed, account.read_page(typed)), std::nullopt);
    EXPECT_EQ(account.cookie(), typed);
    const std::string request = forum_.last_request();
    const std::size_t line = request.find("\r\nCookie:");
    ASSERT_NE(line, std::string::npos) << request;
    const std::string sent = request.substr(line + 9, request.find("\r\n", line + 2) - line - 9);
    EXPECT_EQ(sent.substr(sent.find_first_not_of(' ')), kCookie);
}

// A start without network must not cost the user the login: the stored cookie goes on being
// saved, but it is not used and the account stays logged out.
TEST_F(ForumAccountTest, NoAnswerKeepsTheStoredCookieForTheSaves) {
    for (const char* base : {kDeadForum, ""}) {
        SCOPED_TRACE(base);
        ForumAccount account(base);
        const ForumPage page = account.read_page(kCookie);
        EXPECT_FALSE(page.answered);
        EXPECT_EQ(account.check_stored(kCookie, page), kExpired);
        EXPECT_FALSE(account.is_logged_in());
        EXPECT_EQ(account.cookie(), "");
        EXPECT_EQ(account.cookie_to_store(), kCookie);
        account.take_login("new=1");
        EXPECT_EQ(account.cookie_to_store(), "new=1");
    }
}

TEST_F(ForumAccountTest, AFailedCheckLeavesAnEarlierLoginAsItWas) {
    forum_.serve("/index.php", test::ForumPeer::member_page("会员", "7"));
    ForumAccount account(forum_.base_url());
    ASSERT_EQ(account.check_stored(kCookie, account.read_page(kCookie)), std::nullopt);
    forum_.serve("/index.php", test::ForumPeer::member_page("会员", ""));
    EXPECT_EQ(account.check_stored("other=2", account.read_page("other=2")), kNoMember);
    EXPECT_EQ(account.line(), "账号：会员 积分：7");
    EXPECT_EQ(account.cookie_to_store(), kCookie);
}

TEST(ForumAccountRules, LoginFaults) {
    ForumPage none;
    EXPECT_EQ(ForumAccount::login_fault(none), (Notice{"请检查网络或重试！", "登录失败"}));
    ForumPage blank = parse_forum_page("");
    EXPECT_EQ(ForumAccount::login_fault(blank), (Notice{"请检查网络或重试！", "登录失败"}));
    ForumPage no_points = parse_forum_page("<html>no member here</html>");
    EXPECT_EQ(ForumAccount::login_fault(no_points),
              (Notice{"信息获取失败，建议切换登录方式", "登录失败"}));
    ForumPage member;
    member.answered = true;
    member.empty = false;
    member.name = "会员";
    member.points = "7";
    EXPECT_EQ(ForumAccount::login_fault(member), std::nullopt);
    EXPECT_EQ(ForumAccount::login_success(member, false),
              (Notice{"登录账号：会员           积分：7", "登录成功"}));
    EXPECT_EQ(ForumAccount::login_success(member, true),
              (Notice{"登录账号：会员           积分：7\r\n\r\nCookie已复制，如需就自行保存，"
                      "下次可通过Cookie登录开启监控",
                      "登录成功"}));
}

// The length counts GBK bytes: a Chinese character counts two.
TEST(ForumAccountRules, PastedTextsUnder50BytesAreNoCookie) {
    const Notice fault{"你输入的是不是Cookie，心里没点数？", "瞎鸡儿乱点啥"};
    std::string chinese;
    for (int i = 0; i < 24; ++i) {
        chinese += "饼";
    }
    EXPECT_EQ(ForumAccount::cookie_text_fault(chinese), fault);
    EXPECT_EQ(ForumAccount::cookie_text_fault(chinese + "饼"), std::nullopt);
    EXPECT_EQ(ForumAccount::cookie_text_fault(std::string(49, 'c')), fault);
    EXPECT_EQ(ForumAccount::cookie_text_fault(std::string(50, 'c')), std::nullopt);
    EXPECT_EQ(ForumAccount::cookie_text_fault(""), fault);
}

TEST(ForumAccountRules, TheLoginPageReturnsToTheIndexPage) {
    // A forum address set with a closing "/" gives the same page.
    for (const char* base : {"https://www.zuanke8.com", "https://www.zuanke8.com/"}) {
        EXPECT_EQ(ForumAccount(base).login_page_url(),
                  "https://www.zuanke8.com/member.php?mod=logging&action=login&referer="
                  "https%3A%2F%2Fwww.zuanke8.com%2Findex.php")
            << base;
    }
}

}  // namespace
}  // namespace yy
