#include "alerts/mail_notifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "alerts/smtp_client.h"
#include "core/masked_secrets.h"
#include "support/recording_journal.h"
#include "support/smtp_peer.h"
#include "web/web_init.h"

namespace yy {
namespace {

constexpr const char* kCode = "secretcode";

using test::RecordingJournal;

class MailNotifierTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { init_web(); }

    SmtpEndpoint endpoint_of(const test::SmtpPeer& peer) const {
        return {"127.0.0.1", peer.port(), peer.ca_file(), "@qq.com"};
    }

    // Sends one alert with the given settings and returns the single run-log record.
    JournalEntry alert(const test::SmtpPeer& peer, const MailSettings& settings,
                       const MailAlert& mail) {
        RecordingJournal journal;
        MailNotifier notifier([settings] { return settings; }, endpoint_of(peer), journal);
        notifier.send_alert(mail);
        const auto entries = journal.entries();
        EXPECT_EQ(entries.size(), 1u);
        if (entries.empty()) {
            return {};
        }
        EXPECT_FALSE(entries[0].time.empty());
        EXPECT_EQ(entries[0].record.find(kCode), std::string::npos);
        return entries[0];
    }

    MailSettings good_ = {"12345", kCode, "someone@example.com"};
    MailAlert post_ = {"京东PLUS会员 5折 速度", "2020-10-04 17:44", "https://example.com/t/1",
                       "京东*淘宝"};
};

void expect_login_record(const JournalEntry& entry, const std::string& record) {
    EXPECT_EQ(entry.record, record);
    EXPECT_EQ(entry.type, "登录邮箱");
    EXPECT_EQ(entry.remark, "发送线报登录邮箱");
}

TEST_F(MailNotifierTest, AlertMailArrivesOverTlsWithChineseSubjectAndFourLines) {
    test::SmtpPeer peer;
    const JournalEntry entry = alert(peer, good_, post_);
    EXPECT_EQ(entry.record, "发送成功！" + post_.post_title);
    EXPECT_EQ(entry.type, "发送邮件");
    EXPECT_EQ(entry.remark, "发送线报邮件");

    EXPECT_EQ(peer.values("starttls").size(), 1u);
    EXPECT_EQ(peer.values("auth"), std::vector<std::string>{"12345"});
    EXPECT_EQ(peer.values("mail_from"), std::vector<std::string>{"12345@qq.com"});
    EXPECT_EQ(peer.values("rcpt"), std::vector<std::string>{"someone@example.com"});
    EXPECT_EQ(peer.values("header_from"), std::vector<std::string>{"12345@qq.com"});
    EXPECT_EQ(peer.values("header_to"), std::vector<std::string>{"someone@example.com"});
    EXPECT_EQ(peer.values("subject"),
              std::vector<std::string>{"监控到的新的帖子：京东PLUS会员 5折 速度"});
    EXPECT_EQ(peer.values("content_type"), std::vector<std::string>{"text/plain"});
    EXPECT_EQ(peer.values("charset"), std::vector<std::string>{"utf-8"});
    EXPECT_EQ(peer.values("body"), std::vector<std::string>{"帖子标题：京东PLUS会员 5折 速度\r\n"
                                                            "发帖时间：2020-10-04 17:44\r\n"
                                                            "帖子链接：https://example.com/t/1\r\n"
                                                            "关键词：京东*淘宝"});
}

TEST_F(MailNotifierTest, UnusualPostsArriveIntact) {
    const std::string long_title =
        "a" + std::string(40, 'b') + "监控到的新的帖子京东淘宝拼多多天猫苏宁易购唯品会抖音快手";
    const std::string dotted = "第一行\r\n.\r\nRSET\r\n..两个点";
    struct Case {
        MailAlert post;
        std::string subject;
        std::string body;
    };
    const std::vector<Case> cases = {
        {{"没有时间", "", "https://x/1", "科学刀"},
         "监控到的新的帖子：没有时间",
         "帖子标题：没有时间\r\n发帖时间：\r\n帖子链接：https://x/1\r\n关键词：科学刀"},
        {{long_title, "t", "l", "k"},
         "监控到的新的帖子：" + long_title,
         "帖子标题：" + long_title + "\r\n发帖时间：t\r\n帖子链接：l\r\n关键词：k"},
        // A line of one dot inside the DATA would end the mail early and run RSET.
        {{dotted, "t", "l", "k"},
         "监控到的新的帖子：第一行  .  RSET  ..两个点",
         "帖子标题：" + dotted + "\r\n发帖时间：t\r\n帖子链接：l\r\n关键词：k"},
    };
    test::SmtpPeer peer;
    for (const Case& c : cases) {
        EXPECT_EQ(alert(peer, good_, c.post).record, "发送成功！" + c.post.post_title);
    }
    ASSERT_EQ(peer.values("subject").size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(peer.values("subject")[i], cases[i].subject);
        EXPECT_EQ(peer.values("body")[i], cases[i].body);
    }
}

TEST_F(MailNotifierTest, WrongCodeIsALoginFailureAndSendsNoMail) {
    test::SmtpPeer peer;
    MailSettings settings = good_;
    settings.auth_code = "wrongcode";
    expect_login_record(alert(peer, settings, post_), "登录邮箱失败！");
    EXPECT_TRUE(peer.saw("login_failed"));
    EXPECT_FALSE(peer.saw("mail_from"));
}

TEST_F(MailNotifierTest, QqNumberOfWrongLengthNeverConnects) {
    test::SmtpPeer peer;
    for (const std::string qq : {"12345678901", "1234", " 1 2 3 4 "}) {
        MailSettings settings = good_;
        settings.qq_number = qq;
        expect_login_record(alert(peer, settings, post_), "邮箱QQ账号不正确！");
    }
    EXPECT_FALSE(peer.saw("connect"));
}

TEST_F(MailNotifierTest, LoginUsesTheQqTextWithItsBlanks) {
    test::SmtpPeer peer({"--user", " 12345 "});
    MailSettings settings = good_;
    settings.qq_number = " 12345 ";
    alert(peer, settings, post_);
    EXPECT_EQ(peer.values("login_ok"), std::vector<std::string>{" 12345 "});
}

TEST_F(MailNotifierTest, LineBreaksInAddressesAreRefusedBeforeConnecting) {
    test::SmtpPeer peer;
    MailSettings recipient = good_;
    recipient.recipient = "someone@example.com\r\nRCPT TO:<other@example.com>";
    const JournalEntry refused = alert(peer, recipient, post_);
    EXPECT_EQ(refused.record, "发送失败！接收方含有换行或其他控制字符");
    EXPECT_EQ(refused.type, "发送邮件");
    EXPECT_EQ(refused.remark, "发送线报邮件");

    MailSettings qq = good_;
    qq.qq_number = "12345\r\n";
    EXPECT_EQ(alert(peer, qq, post_).record, "发送失败！QQ号码含有换行或其他控制字符");
    EXPECT_FALSE(peer.saw("connect"));
}

TEST_F(MailNotifierTest, RefusedRecipientLogsTheServersReason) {
    test::SmtpPeer peer({"--refuse", "nobody@example.com"});
    MailSettings settings = good_;
    settings.recipient = "nobody@example.com";
    const JournalEntry entry = alert(peer, settings, post_);
    EXPECT_TRUE(entry.record.starts_with("发送失败！")) << entry.record;
    EXPECT_NE(entry.record.find("no such user here"), std::string::npos) << entry.record;
    EXPECT_EQ(entry.type, "发送邮件");
    EXPECT_FALSE(peer.saw("message_end"));
}

// A server that quotes what it was sent shows no form of the code: neither the AUTH LOGIN
// password line nor the AUTH PLAIN blob, with or without its padding.
TEST_F(MailNotifierTest, ARefusalQuotingTheLoginShowsNoFormOfTheCode) {
    struct Case {
        std::string mechanism;
        std::string sent;  // the code as that login sends it
    };
    for (const Case& c :
         std::vector<Case>{{"LOGIN", "c2VjcmV0Y29kZQ=="}, {"PLAIN", "ADEyMzQ1AHNlY3JldGNvZGU="}}) {
        SCOPED_TRACE(c.mechanism);
        test::SmtpPeer peer({"--echo-auth", "--mechanism", c.mechanism});
        const std::string record = alert(peer, good_, post_).record;
        const std::vector<std::string> sent = peer.values("auth_sent");
        ASSERT_NE(std::ranges::find(sent, c.sent), sent.end()) << peer.record_text();
        EXPECT_TRUE(record.starts_with("发送失败！")) << record;
        EXPECT_NE(record.find("Sender refused, you sent: AUTH " + c.mechanism), std::string::npos)
            << record;
        EXPECT_EQ(record.find(c.sent.substr(0, c.sent.find('='))), std::string::npos) << record;
        EXPECT_FALSE(peer.saw("message_end"));
    }
}

// The forms a server's words could carry the code in, the AUTH PLAIN blob also with the
// authorisation id an older libcurl repeats, and without the padding an echo may drop.
TEST(SmtpLoginSecrets, MaskEveryFormTheCodeTravelsIn) {
    const std::string text =
        "PLAIN MTIzNDUAMTIzNDUAc2VjcmV0Y29kZQ== ADEyMzQ1AHNlY3JldGNvZGU LOGIN MTIzNDU= "
        "c2VjcmV0Y29kZQ== secretcode";
    EXPECT_EQ(masked_secrets(text, smtp_login_secrets({"12345", kCode})),
              "PLAIN ***== *** LOGIN MTIzNDU= ***== ***");
    EXPECT_TRUE(smtp_login_secrets({"12345", ""}).empty());
}

TEST_F(MailNotifierTest, EmptyRecipientIsARefusal) {
    test::SmtpPeer peer;
    MailSettings settings = good_;
    settings.recipient = "";
    const JournalEntry entry = alert(peer, settings, post_);
    EXPECT_TRUE(entry.record.starts_with("发送失败！")) << entry.record;
    EXPECT_FALSE(peer.saw("message_end")) << peer.record_text();
}

TEST_F(MailNotifierTest, ServerWithoutStarttlsNeverReceivesTheCode) {
    test::SmtpPeer peer({"--no-starttls"});
    expect_login_record(alert(peer, good_, post_), "登录邮箱失败！");
    EXPECT_TRUE(peer.saw("connect"));
    EXPECT_FALSE(peer.saw("auth"));
}

TEST_F(MailNotifierTest, UntrustedCertificateNeverReceivesTheCode) {
    test::SmtpPeer peer;
    RecordingJournal journal;
    SmtpEndpoint endpoint = endpoint_of(peer);
    endpoint.ca_file.clear();  // the system's store does not know the peer's certificate
    MailNotifier notifier([this] { return good_; }, endpoint, journal);
    notifier.send_alert(post_);
    ASSERT_EQ(journal.entries().size(), 1u);
    expect_login_record(journal.entries()[0], "登录邮箱失败！");
    EXPECT_TRUE(peer.saw("starttls"));
    EXPECT_FALSE(peer.saw("auth"));
}

TEST_F(MailNotifierTest, NoServerIsALoginFailure) {
    RecordingJournal journal;
    SmtpEndpoint endpoint{"127.0.0.1", 1, "", "@qq.com"};
    MailNotifier notifier([this] { return good_; }, endpoint, journal);
    notifier.send_alert(post_);
    ASSERT_EQ(journal.entries().size(), 1u);
    expect_login_record(journal.entries()[0], "登录邮箱失败！");
    EXPECT_TRUE(notifier.send_test().message == "连接发信服务器失败！");
}

// The page's test mail may still be under way when the program has ended: it holds nothing of
// the notifier or of where its settings came from.
TEST_F(MailNotifierTest, APreparedTestMailOutlivesTheNotifierAndItsSettings) {
    test::SmtpPeer peer;
    std::function<TestMailResult()> send;
    {
        RecordingJournal journal;
        const MailSettings settings = good_;
        const MailNotifier notifier([&settings] { return settings; }, endpoint_of(peer), journal);
        send = notifier.prepared_test();
    }
    EXPECT_TRUE(send().ok());
    EXPECT_EQ(peer.values("subject"), std::vector<std::string>{"测试邮件成功"});
}

TEST_F(MailNotifierTest, TestMailSucceedsWheneverTheLoginDoes) {
    test::SmtpPeer peer({"--refuse", "nobody@example.com"});
    RecordingJournal journal;
    MailSettings settings = good_;
    MailNotifier notifier([&settings] { return settings; }, endpoint_of(peer), journal);

    EXPECT_TRUE(notifier.send_test().ok());
    EXPECT_EQ(peer.values("subject"), std::vector<std::string>{"测试邮件成功"});
    EXPECT_EQ(peer.values("body"), std::vector<std::string>{"测试邮件成功"});

    settings.recipient = "nobody@example.com";  // the send's result is not examined
    EXPECT_TRUE(notifier.send_test().ok());

    settings.auth_code = "wrongcode";
    const TestMailResult failed = notifier.send_test();
    EXPECT_EQ(failed.message, "连接发信服务器失败！");
    EXPECT_EQ(failed.caption, "错误");
    EXPECT_TRUE(journal.entries().empty());
}

}  // namespace
}  // namespace yy
