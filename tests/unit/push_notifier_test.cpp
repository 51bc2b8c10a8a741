/*
 * Sends posts, notices and test pushes through the real notifier to a local peer that plays the
 * push services, then compares what the peer received with what the journal recorded. A delivered
 * push shows up in the peer and leaves the journal empty; a failed one leaves a journal record.
 * Calls on the bare notifier have finished when they return, so their results are read at once.
 * The queued tests hand pushes over and must wait, by polling or draining, before they look.
 * Settings decide which channels are on and where each one sends, and the peer's answer mode must
 * be set before the push it is meant for.
 */
#include "alerts/push_notifier.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <algorithm>
#include <set>

#include "alerts/push_channel.h"
#include "alerts/push_sign.h"
#include "alerts/queued_alerts.h"
#include "core/masked_secrets.h"
#include "core/run_log_time.h"
#include "support/poll.h"
#include "support/push_peer.h"
#include "support/recording_journal.h"
#include "web/web_init.h"

namespace yy {
namespace {

// The number goes into the title and the link, so a test can tell which post arrived. The fixed
// time lies in 2020, which also sets it apart from the time of sending.
PushPost post(int n) {
    return {"活动线报", "京东PLUS会员 5折 第" + std::to_string(n) + "帖", "2020-10-04 17:44",
            "https://example.com/t/" + std::to_string(n)};
}

std::vector<PushPost> posts(int count) {
    std::vector<PushPost> list;
    for (int i = 1; i <= count; ++i) {
        list.push_back(post(i));
    }
    return list;
}

// Repeats collapse in the set, so a test that wants one push per channel checks the number of
// pushes too.
std::set<std::string> channels_of(const std::vector<test::RecordedPush>& pushes) {
    std::set<std::string> names;
    for (const auto& p : pushes) {
        names.insert(p.channel);
    }
    return names;
}

class PushNotifierTest : public ::testing::Test {
  protected:
    // Runs once before the first test of this fixture. Tests outside the fixture that send
    // something have to call init_web() themselves.
    static void SetUpTestSuite() { init_web(); }

    void push(const std::vector<PushPost>& list, PushSettings settings) {
        // The lambda keeps its own copy of the settings. The notifier lives for this one call, so
        // its effects are read from peer_ and journal_.
        PushNotifier notifier([settings] { return settings; }, journal_);
        notifier.push_posts(list);
    }

    // The test framework builds a new fixture for each test, so pushes and records do not carry
    // over from one test to the next.
    test::PushPeer peer_;
    test::RecordingJournal journal_;
};

const std::set<std::string> kAllTen = {"serverchan", "pushplus", "wxpusher", "bark", "wecom",
                                       "dingtalk",   "feishu",   "telegram", "ntfy", "webhook"};

TEST_F(PushNotifierTest, OnePostReachesEveryChannelWithItsFacts) {
    push({post(1)}, peer_.all_channels());
    const auto pushes = peer_.pushes();
    ASSERT_EQ(pushes.size(), 10u);
    // Ten pushes from ten different channels: each channel sent exactly one.
    EXPECT_EQ(channels_of(pushes), kAllTen);
    for (const auto& p : pushes) {
        SCOPED_TRACE(p.channel);
        // Services differ in which field carries what, so the title and the text are searched
        // together, and below the link and the text.
        EXPECT_NE((p.title + p.text).find("京东PLUS会员 5折 第1帖"), std::string::npos);
        EXPECT_NE((p.link + p.text).find("https://example.com/t/1"), std::string::npos);
    }
    EXPECT_TRUE(journal_.entries().empty());
}

TEST_F(PushNotifierTest, LinkGoesWhereThePhoneOpensIt) {
    push({post(7)}, peer_.all_channels());
    for (const auto& p : peer_.pushes()) {
        SCOPED_TRACE(p.channel);
        // These three have a link field of their own. Telegram gets an HTML anchor in the text,
        // and the last group a Markdown link.
        if (p.channel == "bark" || p.channel == "wxpusher" || p.channel == "ntfy") {
            EXPECT_EQ(p.link, "https://example.com/t/7");
        }
        if (p.channel == "telegram") {
            EXPECT_NE(p.text.find("<a href=\"https://example.com/t/7\">"), std::string::npos);
        }
        if (p.channel == "serverchan" || p.channel == "dingtalk" || p.channel == "wecom") {
            EXPECT_NE(p.text.find("](https://example.com/t/7)"), std::string::npos);
        }
    }
}

TEST_F(PushNotifierTest, FourPostsInAPassMakeOnePushListingFour) {
    push(posts(4), peer_.all_channels());
    const auto pushes = peer_.pushes();
    // Four posts are joined into one push for each channel, so ten in all; three posts still go
    // out one by one, as the next test shows.
    ASSERT_EQ(pushes.size(), 10u);
    for (const auto& p : pushes) {
        SCOPED_TRACE(p.channel);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_NE(p.text.find("第" + std::to_string(i) + "帖"), std::string::npos);
        }
    }
}

TEST_F(PushNotifierTest, ThreePostsInAPassMakeThreePushes) {
    push(posts(3), peer_.all_channels());
    // 3 posts times 10 channels.
    EXPECT_EQ(peer_.pushes().size(), 30u);
}

TEST_F(PushNotifierTest, SwitchedOffChannelsSendNothing) {
    PushSettings settings = peer_.all_channels();
    for (const PushChannelInfo& channel : push_channels()) {
        // Switches are stored as words: 真 is on, 假 is off. Starting from all on, everything but
        // Bark is turned off.
        if (channel.id != std::string_view("bark")) {
            settings.set(push_switch_field(channel.id), "假");
        }
    }
    push({post(1)}, settings);
    EXPECT_EQ(channels_of(peer_.pushes()), std::set<std::string>{"bark"});
}

TEST_F(PushNotifierTest, ServerChanSc3KeyGoesToItsNumberedHost) {
    PushSettings settings = peer_.all_channels();
    // A key that starts with "sctp", digits and "t" takes another route: the channel is still
    // switched on as "serverchan", but the peer records the push as "sc3".
    test::PushPeer sc3_peer("sctp4821tAbC");
    settings = sc3_peer.all_channels();
    for (const PushChannelInfo& channel : push_channels()) {
        settings.set(push_switch_field(channel.id), channel.id == "serverchan" ? "真" : "假");
    }
    push({post(1)}, settings);
    const auto pushes = sc3_peer.pushes();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].channel, "sc3");
    // size() counts bytes. A title of 32 characters at three bytes each, as Chinese takes in
    // UTF-8, is 96.
    EXPECT_LE(pushes[0].title.size(), 32u * 3);
}

// Every channel refused, then every connection closed unanswered: one record per channel,
// naming it, never showing a secret.
TEST_F(PushNotifierTest, FailuresAreOneRecordPerChannelWithoutSecrets) {
    for (const std::string mode : {"error", "close"}) {
        SCOPED_TRACE(mode);
        // A journal for each mode, so that the records of the first round are not counted in the
        // second.
        test::RecordingJournal journal;
        peer_.answer_with(mode);
        const PushSettings settings = peer_.all_channels();
        PushNotifier notifier([settings] { return settings; }, journal);
        notifier.push_posts({post(1)});
        const auto entries = journal.entries();
        ASSERT_EQ(entries.size(), 10u);
        std::set<std::string> captions;
        for (const JournalEntry& e : entries) {
            // rfind with position 0 can match only at the start, so this is a test for the prefix.
            EXPECT_EQ(e.record.rfind("推送失败！", 0), 0u) << e.record;
            EXPECT_EQ(e.record.find(peer_.secret()), std::string::npos) << e.record;
            EXPECT_EQ(e.type, "推送提醒");
            EXPECT_EQ(e.remark, "发送线报推送");
            captions.insert(e.record);
        }
        // Ten different texts among ten records: no channel is reported twice at the cost of
        // another.
        EXPECT_EQ(captions.size(), 10u);
    }
}

// A service that echoes the request back shows no secret in the run log: neither a key nor the
// prefix a cut would leave of one, nor the webhook's path and query; with the request line
// ("echo") the service's words are left out, without it ("echo-headers": headers and body) they
// are masked before they are cut.
TEST(PushSecrets, AnEchoedRequestShowsNoSecretWholeOrCut) {
    init_web();
    const std::string token = "123456:TGSECRETTOKENabcdefghij";
    test::PushPeer peer(token);
    PushSettings settings = peer.all_channels();
    // The webhook has no key field; its secrets sit in the address, so recognisable words are put
    // into the path and the query.
    settings.set("webhook.url", peer.base_url() + "/hook/SECRETPATH?token=HOOKTOKEN99&x=1");
    for (const std::string mode : {"echo", "echo-headers"}) {
        SCOPED_TRACE(mode);
        peer.answer_with(mode);
        test::RecordingJournal journal;
        PushNotifier notifier([settings] { return settings; }, journal);
        notifier.push_posts({post(1)});
        const auto entries = journal.entries();
        ASSERT_EQ(entries.size(), 10u);
        for (const JournalEntry& e : entries) {
            EXPECT_TRUE(e.record.find("：HTTP状态400") != std::string::npos) << e.record;
            // The first ten characters, "123456:TGS", are what a cut through the token might
            // leave. The other words catch a middle part of the token and the two parts of the
            // webhook address.
            for (const std::string& shown : {token.substr(0, 10), std::string("TGSECRET"),
                                             std::string("SECRETPATH"), std::string("HOOKTOKEN")}) {
                EXPECT_EQ(e.record.find(shown), std::string::npos) << e.record;
            }
        }
    }
}

TEST(PushSecrets, EveryPartOfASecretAddressIsMasked) {
    PushSettings settings;
    settings.set("webhook.url", "https://u:pw@hooks.example/hook/SECRET%2FPATH?token=T0K3N&x=1");
    // Holds the secrets in several forms: path and query as sent, user and password, the path with
    // %2F decoded to a slash, and the query value alone.
    const std::string text =
        "POST /hook/SECRET%2FPATH?token=T0K3N&x=1 from u:pw; path /hook/SECRET/PATH; T0K3N; 1";
    // Path and query must go as one piece. Were T0K3N replaced first, the longer text would no
    // longer match and "/hook/SECRET%2FPATH?token=" would stay readable. The final 1, the value of
    // x, is left as it is.
    EXPECT_EQ(masked_secrets(text, push_secrets("webhook", settings)),
              "POST *** from ***:***; path ***; ***; 1");
}

// A refusal keeps what the service said, whatever status it came with.
TEST_F(PushNotifierTest, AFailureKeepsTheServicesOwnMessage) {
    peer_.answer_with("error");
    push({post(1)}, peer_.all_channels());
    std::set<std::string> records;
    for (const JournalEntry& e : journal_.entries()) {
        records.insert(e.record);
    }
    // Five of the ten records are spelled out. PushPlus is reported by the code in its answer
    // instead of the HTTP status, and the webhook by its status alone.
    for (const char* expected :
         {"推送失败！Telegram：HTTP状态400，Bad Request: can't parse entities",
          "推送失败！Bark：HTTP状态400，failed to get device token",
          "推送失败！ntfy：HTTP状态500，error", "推送失败！PushPlus：code=999，服务端验证错误",
          "推送失败！Webhook：HTTP状态500"}) {
        EXPECT_TRUE(records.contains(expected)) << expected;
    }
}

// An answer nested far deeper than any service writes is not read; the push thread survives it.
// (ntfy and the webhook are judged by their status alone.)
TEST_F(PushNotifierTest, ADeeplyNestedAnswerIsUnrecognisedNotACrash) {
    peer_.answer_with("deep");
    push({post(1)}, peer_.all_channels());
    const auto entries = journal_.entries();
    // Ten channels less the two that do not look at the answer's body.
    EXPECT_EQ(entries.size(), 8u);
    for (const JournalEntry& e : entries) {
        EXPECT_TRUE(e.record.ends_with("：应答无法识别")) << e.record;
    }
}

// The webhook's `time` is when the push went out, for one post, a list and a notice alike; each
// post keeps its own time in `posts`, and a notice names its source.
TEST_F(PushNotifierTest, TheWebhookFieldsMeanTheSameForOnePostAListAndANotice) {
    PushSettings settings;
    // Only the webhook is on, so the peer's pushes stand in the order of the three calls below.
    settings.set("webhook.on", "真");
    settings.set("webhook.url", peer_.base_url() + "/webhook");
    // The posts are dated 2020, so a `time` copied from a post would not start with the current
    // year.
    const std::string year = run_log_time_now().substr(0, 4);
    PushNotifier notifier([settings] { return settings; }, journal_);
    notifier.push_posts({post(1)});
    // Over the limit of three, so this call adds one push and not four.
    notifier.push_posts(posts(4));
    notifier.push_notice({"科学刀", "鹰眼速递来源状态：科学刀抓取失败", "连续3次抓取失败"});
    const auto pushes = peer_.pushes();
    ASSERT_EQ(pushes.size(), 3u);
    std::vector<nlohmann::json> bodies;
    for (const auto& p : pushes) {
        // For the webhook the peer keeps the JSON body as the push's text.
        bodies.push_back(nlohmann::json::parse(p.text));
        EXPECT_TRUE(bodies.back()["time"].get<std::string>().starts_with(year)) << p.text;
    }
    EXPECT_EQ(bodies[0]["title"], post(1).title);
    EXPECT_EQ(bodies[0]["link"], post(1).link);
    ASSERT_EQ(bodies[0]["posts"].size(), 1u);
    EXPECT_EQ(bodies[0]["posts"][0]["time"], post(1).time);
    // The title of a list is made from the source and the number of posts.
    EXPECT_EQ(bodies[1]["title"], "【活动线报】4条新线报");
    ASSERT_EQ(bodies[1]["posts"].size(), 4u);
    EXPECT_EQ(bodies[1]["posts"][3]["time"], post(4).time);
    EXPECT_EQ(bodies[2]["source"], "科学刀");
    EXPECT_EQ(bodies[2]["text"], "连续3次抓取失败");
}

TEST_F(PushNotifierTest, WrongSigningSecretIsRefusedByTheRobots) {
    PushSettings settings = peer_.all_channels();
    // Only these two channels have a signing secret changed. The peer refuses their signatures and
    // records no push, while the other eight go through and leave no record.
    settings.set("dingtalk.secret", "other");
    settings.set("feishu.secret", "other");
    push({post(1)}, settings);
    const auto entries = journal_.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(channels_of(peer_.pushes()).count("dingtalk"), 0u);
    EXPECT_EQ(channels_of(peer_.pushes()).count("feishu"), 0u);
}

TEST_F(PushNotifierTest, MissingKeyAndBadAddressAreFailures) {
    PushSettings settings = peer_.all_channels();
    settings.set("bark.key", "");
    settings.set("webhook.url", "file:///etc/passwd");
    push({post(1)}, settings);
    std::vector<std::string> records;
    for (const JournalEntry& e : journal_.entries()) {
        records.push_back(e.record);
    }
    // The order in which channels report does not matter here. Comparing the whole sorted list
    // also shows that the other eight added nothing.
    std::sort(records.begin(), records.end());
    EXPECT_EQ(records,
              (std::vector<std::string>{"推送失败！Bark：未填写Key", "推送失败！Webhook：无应答"}));
}

TEST_F(PushNotifierTest, NoticeAndTestPush) {
    const PushSettings settings = peer_.all_channels();
    PushNotifier notifier([settings] { return settings; }, journal_);
    notifier.push_notice({"科学刀", "【科学刀】监控异常", "连续5次未取得列表页"});
    EXPECT_EQ(peer_.pushes().size(), 10u);
    // A test push goes to the one channel named and returns its outcome to the caller, with the
    // service's own code in the reason when it is refused.
    EXPECT_TRUE(notifier.send_test("ntfy").ok);
    peer_.answer_with("error");
    const PushOutcome refused = notifier.send_test("pushplus");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.reason.find("999"), std::string::npos);
}

// The page's test push may still be under way when the program has ended: it holds nothing of
// the notifier or of where its settings came from.
TEST_F(PushNotifierTest, APreparedTestPushOutlivesTheNotifierAndItsSettings) {
    std::function<PushOutcome()> send;
    {
        const PushSettings settings = peer_.all_channels();
        // Captured by reference on purpose: the settings and the notifier are gone when send()
        // runs, so prepared_test() must have taken all it needs before it returned.
        const PushNotifier notifier([&settings] { return settings; }, journal_);
        send = notifier.prepared_test("ntfy");
    }
    EXPECT_TRUE(send().ok);
    EXPECT_EQ(peer_.pushes().size(), 1u);
}

TEST(PushSign, KnownHmacSha256) {
    // RFC 4231 test case 2.
    EXPECT_EQ(hmac_sha256_base64("Jefe", "what do ya want for nothing?"),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
}

// A local port that takes connections and never answers; `closed` gives one nobody listens on.
class SilentPort {
  public:
    explicit SilentPort(bool listening = true) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port was left at 0, so the system picks a free one; getsockname() then tells which,
        // and ntohs() turns it into host byte order for url().
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        if (listening) {
            // The system completes connections for a listening socket by itself. Since nothing
            // calls accept() or writes, a client connects and then waits.
            listen(fd_, 16);
        } else {
            close(fd_);
            // Marks the descriptor as closed, so the destructor does not close it a second time.
            fd_ = -1;
        }
    }
    ~SilentPort() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// Bark answered by the peer, ntfy at a port that never answers.
PushSettings bark_and_silent_ntfy(const test::PushPeer& peer, const SilentPort& silent) {
    // Starts from empty settings, not from all_channels(), so no other channel sends and the tests
    // can count Bark's pushes exactly.
    PushSettings settings;
    settings.set("bark.on", "真");
    settings.set("bark.key", peer.secret());
    settings.set("bark.server", peer.base_url() + "/bark");
    settings.set("ntfy.on", "真");
    settings.set("ntfy.topic", "yingyan");
    settings.set("ntfy.server", silent.url());
    return settings;
}

TEST_F(PushNotifierTest, ASilentChannelDelaysOnlyItsOwnPushesAndGivesUpAfterTenSeconds) {
    const SilentPort silent;
    const PushSettings settings = bark_and_silent_ntfy(peer_, silent);
    PushNotifier notifier([settings] { return settings; }, journal_);
    QueuedPush queued(notifier, journal_);
    const auto handed = std::chrono::steady_clock::now();
    queued.push_posts({post(1)});
    queued.push_posts({post(2)});
    // Handing over must not wait for sending: ntfy alone would hold a direct call for ten seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - handed, std::chrono::seconds(1));
    const auto arrived = [&] { return peer_.pushes().size() == 2; };
    // Eight seconds is below ntfy's ten-second time-out, so pushes that arrive in this time cannot
    // have waited for ntfy to give up.
    while (!arrived() && std::chrono::steady_clock::now() - handed < std::chrono::seconds(8)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Both Bark pushes are through while ntfy still waits for its first answer.
    EXPECT_TRUE(arrived());
    EXPECT_TRUE(journal_.entries().empty());
    ASSERT_TRUE(queued.drain(std::chrono::seconds(60)));
    const auto took = std::chrono::steady_clock::now() - handed;
    // ntfy's two pushes run one after the other, about 20 seconds together; one second is left as
    // a margin for timing.
    EXPECT_GE(took, std::chrono::seconds(19));  // two pushes of ten seconds each
    const auto entries = journal_.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].record, "推送失败！ntfy：超时");
}

// At the end a channel that cannot send says once how many pushes it leaves unsent, the one under
// way counted; a channel that sent everything says nothing.
TEST_F(PushNotifierTest, AtTheEndAHungChannelCountsWhatItLeavesUnsent) {
    // Held by pointer so that it can be closed before `queued` is destroyed. Left to the normal
    // order, it would outlive the queue, which would still have a request waiting on it.
    auto silent = std::make_unique<SilentPort>();
    const PushSettings settings = bark_and_silent_ntfy(peer_, *silent);
    PushNotifier notifier([settings] { return settings; }, journal_);
    QueuedPush queued(notifier, journal_);
    for (int n = 1; n <= 3; ++n) {
        queued.push_posts({post(n)});
    }
    // All three Bark pushes are through, so whatever is unsent from here on belongs to ntfy.
    ASSERT_TRUE(
        test::poll_until([&] { return peer_.pushes().size() == 3; }, std::chrono::seconds(8)));
    // Returns false because ntfy's first request is still waiting after 50 ms.
    EXPECT_FALSE(queued.drain(std::chrono::milliseconds(50)));
    queued.abandon();
    const auto entries = journal_.entries();
    ASSERT_EQ(entries.size(), 1u);
    // 3 is the one under way plus two still queued. Bark has nothing left and adds no record.
    EXPECT_EQ(entries[0].record, "推送失败！ntfy：程序结束，未发送 3 条");
    EXPECT_EQ(entries[0].type, "推送提醒");
    // Closed with the request still waiting, the port ends it at once, so the queue can close.
    silent.reset();
}

TEST_F(PushNotifierTest, RefusedConnectionsAndUnknownHostsAreToldApart) {
    // The port number was free a moment ago and nobody listens on it, so the connection is refused
    // at once instead of timing out.
    const SilentPort closed(false);
    PushSettings settings;
    settings.set("ntfy.on", "真");
    settings.set("ntfy.topic", "yingyan");
    settings.set("ntfy.server", closed.url());
    settings.set("webhook.on", "真");
    // The .invalid domain is reserved and never resolves, so the failure comes from the name
    // lookup, before any connection.
    settings.set("webhook.url", "http://no-such-host.invalid/hook");
    push({post(1)}, settings);
    std::set<std::string> records;
    for (const JournalEntry& e : journal_.entries()) {
        records.insert(e.record);
    }
    EXPECT_EQ(records, (std::set<std::string>{"推送失败！ntfy：连接被拒绝",
                                              "推送失败！Webhook：找不到主机"}));
}

}  // namespace
}  // namespace yy
