#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "cli/config_rules.h"
#include "cli/setting_values.h"
#include "monitor/custom_definition.h"
#include "store/config_store.h"
#include "store/web_table.h"
#include "support/event_stream_reader.h"
#include "support/page_client.h"
#include "support/poll.h"
#include "support/stand_in_monitor.h"
#include "support/temp_dir.h"
#include "web/web_init.h"
#include "webui/monitor_port.h"
#include "webui/web_page.h"

namespace yy {
namespace {

using test::PageClient;
using test::StandInMonitor;
using test::WebAnswer;

constexpr const char* kPassword = "correct horse battery";

// A test has to call serve() before it uses client_, log_in() or origin(), because the client does
// not exist until the page has a port. Settings may be written before or after that.
class WebApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        init_web();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a store
        // that did not open.
        ASSERT_TRUE(store_.openAtStart().ok);
    }

    // Port 0 lets the system choose a free port, so tests running side by side do not collide. The
    // client can be built only after start(), when the page's address holds the port it really
    // got. An empty string from start() means success.
    void serve(const std::string& address = "127.0.0.1:0") {
        page_ = std::make_unique<WebPage>(WebPageSetup{.directory = dir_.path(),
                                                       .address = address,
                                                       .monitor = monitor_,
                                                       .journal = &store_.journal()});
        ASSERT_EQ(page_->start(), "");
        client_ = std::make_unique<PageClient>(page_->address().port);
    }

    // Writes straight to the store and not through the page, so it needs neither session nor
    // token. The rules are asked first, which keeps a test from resting on a value that a user
    // could not have set.
    void set(const std::string& field, const std::string& value) {
        ASSERT_EQ(refusal(store_, field, value), "") << field;
        ASSERT_TRUE(store_value(store_, field, value).written) << field;
    }

    // Logs in; the CSRF token.
    std::string log_in() {
        // Works only after kPassword has been stored as the web password. The client keeps the
        // session cookie from this answer, so later requests are signed in, while the token has to
        // be passed on by hand in a header.
        const WebAnswer answer =
            client_->send("POST", "/api/v1/login", nlohmann::json{{"password", kPassword}}.dump());
        EXPECT_EQ(answer.status, 200) << answer.body;
        // An answer without a token gives an empty string, which the caller can test for.
        return nlohmann::json::parse(answer.body, nullptr, false).value("token", "");
    }

    std::string origin() const { return client_->base(); }

    // The order matters. The store is opened in the directory, and the page is handed the monitor
    // and a pointer to the store's journal. Members are destroyed in reverse, so the client and
    // the page go before the things they use.
    test::TempDir dir_;
    ConfigStore store_{dir_.path()};
    StandInMonitor monitor_;
    std::unique_ptr<WebPage> page_;
    std::unique_ptr<PageClient> client_;
};

struct Endpoint {
    std::string method;
    std::string path;
    // Valid JSON by default, so that a refusal comes from the access rules and not from a body
    // that cannot be read.
    std::string body = "{}";
};

// Every endpoint that needs a session, with a body each would take.
std::vector<Endpoint> guarded_endpoints() {
    // The name is the same as in the custom source paths below. It stands as plain text in the
    // JSON but has to be escaped in a path.
    const std::string definition = R"({"name":"新来源","url":"http://127.0.0.1:9/","kind":"feed"})";
    // The last entry names no endpoint. It belongs here because a client without a session must
    // get 401 there too, not a 404 that tells which paths exist.
    return {
        {"GET", "/api/v1/sources"},
        {"POST", "/api/v1/sources/" + test::escaped("活动资讯网") + "/start"},
        {"POST", "/api/v1/sources/" + test::escaped("活动资讯网") + "/stop"},
        {"GET", "/api/v1/posts?after=0"},
        {"GET", "/api/v1/events"},
        {"GET", "/api/v1/settings"},
        {"GET", "/api/v1/settings/" + test::escaped("a监控间隔")},
        {"PUT", "/api/v1/settings/" + test::escaped("a监控间隔"), R"({"value":"30"})"},
        {"DELETE", "/api/v1/settings/" + test::escaped("g地址")},
        {"GET", "/api/v1/tokens"},
        {"POST", "/api/v1/tokens"},
        {"DELETE", "/api/v1/tokens/api"},
        {"GET", "/api/v1/journal?q=&kind=&before="},
        {"GET", "/api/v1/custom"},
        {"GET", "/api/v1/custom/" + test::escaped("新来源")},
        {"PUT", "/api/v1/custom/" + test::escaped("新来源"), definition},
        {"DELETE", "/api/v1/custom/" + test::escaped("新来源")},
        {"POST", "/api/v1/custom/try", definition},
        {"POST", "/api/v1/custom/import", "[" + definition + "]"},
        {"GET", "/api/v1/custom/export"},
        {"GET", "/api/v1/qr?text=http%3A%2F%2Fexample.com%2F"},
        {"POST", "/api/v1/mail/test"},
        {"POST", "/api/v1/push/test", R"({"channel":"bark"})"},
        {"GET", "/api/v1/no-such-thing"},
    };
}

TEST_F(WebApiTest, EveryEndpointWithoutASessionIsRefusedWith401) {
    set(std::string(kWebPasswordField), kPassword);
    serve();
    // The client has not logged in, so these requests carry no session cookie.
    for (const Endpoint& endpoint : guarded_endpoints()) {
        const WebAnswer answer = client_->send(endpoint.method, endpoint.path, endpoint.body);
        EXPECT_EQ(answer.status, 401) << endpoint.method << " " << endpoint.path;
    }
    // The status alone would not show that a refused request left the monitor untouched.
    EXPECT_FALSE(monitor_.running("活动资讯网"));
    // The cookie has the right name but a value that no log-in handed out, so having a cookie is
    // not enough.
    const WebAnswer forged =
        client_->send("GET", "/api/v1/sources", "", {"Cookie: yy_session=" + std::string(64, 'a')});
    EXPECT_EQ(forged.status, 401);
}

TEST_F(WebApiTest, AChangeWithoutTheTokenOrFromAForeignOriginIsRefusedWith403) {
    set(std::string(kWebPasswordField), kPassword);
    serve();
    // The session is valid from here on, so the refusals below are 403 and not 401: the client is
    // known, but the change is not accepted.
    const std::string token = log_in();
    ASSERT_FALSE(token.empty());
    for (const Endpoint& endpoint : guarded_endpoints()) {
        // Reading needs no token, so GET requests would not be refused here.
        if (endpoint.method == "GET") {
            continue;
        }
        // Three tries for each change: no token, a wrong token, and the right token with a foreign
        // origin. The third shows that a correct token does not make up for the origin.
        const WebAnswer bare = client_->send(endpoint.method, endpoint.path, endpoint.body);
        EXPECT_EQ(bare.status, 403) << endpoint.method << " " << endpoint.path;
        const WebAnswer wrong = client_->send(endpoint.method, endpoint.path, endpoint.body,
                                              {"X-CSRF-Token: " + std::string(64, '0')});
        EXPECT_EQ(wrong.status, 403) << endpoint.method << " " << endpoint.path;
        const WebAnswer foreign =
            client_->send(endpoint.method, endpoint.path, endpoint.body,
                          {"X-CSRF-Token: " + token, "Origin: http://evil.example"});
        EXPECT_EQ(foreign.status, 403) << endpoint.method << " " << endpoint.path;
    }
    EXPECT_FALSE(monitor_.running("活动资讯网"));
    // The counterpart to the refusals: the same session with the right token and the page's own
    // origin gets through, and the source really starts.
    const WebAnswer start =
        client_->send("POST", "/api/v1/sources/" + test::escaped("活动资讯网") + "/start", "",
                      {"X-CSRF-Token: " + token, "Origin: " + origin()});
    EXPECT_EQ(start.status, 200) << start.body;
    EXPECT_TRUE(monitor_.running("活动资讯网"));
}

TEST_F(WebApiTest, AForeignHostIsRefusedAndTheListedHostsAreServed) {
    set(std::string(kWebHostsField), "monitor.example, other.example");
    serve();
    // Two of these names contain an allowed one, so a match on the beginning or on a part of the
    // name would let them in. The paths include the start page and the session query, which need
    // no log-in, to show that the host is checked there as well.
    for (const std::string host : {"evil.example", "127.0.0.1.evil.example", "localhost.evil"}) {
        for (const std::string path : {"/", "/api/v1/session", "/api/v1/sources"}) {
            EXPECT_EQ(client_->send("GET", path, "", {"Host: " + host}).status, 421)
                << host << path;
        }
    }
    for (const std::string host :
         {"127.0.0.1:1", "localhost", "LOCALHOST:8866", "monitor.example", "other.example:443"}) {
        EXPECT_EQ(client_->send("GET", "/api/v1/sources", "", {"Host: " + host}).status, 200)
            << host;
    }
}

TEST_F(WebApiTest, TheSixthFailedLogInFromAnAddressIsLockedOut) {
    set(std::string(kWebPasswordField), kPassword);
    serve();
    const std::string wrong = nlohmann::json{{"password", "wrong"}}.dump();
    // The first five failures are still answered as wrong passwords. The lock shows from the sixth
    // request on.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        EXPECT_EQ(client_->send("POST", "/api/v1/login", wrong).status, 401) << attempt;
    }
    const WebAnswer locked = client_->send("POST", "/api/v1/login", wrong);
    EXPECT_EQ(locked.status, 429);
    // The message has to tell the user how long the lock lasts, here ten minutes.
    EXPECT_NE(locked.body.find("10分钟"), std::string::npos) << locked.body;
    // Locked out even with the right password.
    EXPECT_EQ(client_->send("POST", "/api/v1/login", nlohmann::json{{"password", kPassword}}.dump())
                  .status,
              429);
}

TEST_F(WebApiTest, ACrawlOfEveryGetShowsNoSecret) {
    set("授权码", "mail-code-8812");
    set("CookieA", "forum-cookie-a-5531");
    set("CookieB", "forum-cookie-b-5532");
    set("bark.key", "bark-key-7741");
    set("telegram.token", "123456:telegram-secret-9913");
    set(std::string(kWebPasswordField), kPassword);
    // What the store holds for the password is read back and must stay hidden as well, not just
    // the password as typed.
    const std::string hash = web_value(store_.read_web(), kWebPasswordField);
    // The token in clear text is given out by this one call. The store's own value for it is read
    // separately below, and both join the list of secrets.
    const std::string api_token =
        store_value(store_, std::string(kWebTokenField), "new").shown_once;
    const std::string digest = web_value(store_.read_web(), kWebTokenField);
    // The slash in the name checks that an escaped slash in a path stays part of the name and does
    // not split it.
    CustomSource custom =
        parse_definitions(R"({"name":"我的/来源","url":"http://127.0.0.1:9/list","kind":"feed"})")
            .sources.at(0);
    // The cookie is set on the parsed source directly, so the test does not depend on the
    // definition format carrying one.
    custom.cookie = "custom-cookie-6650";
    ASSERT_TRUE(store_.write_custom_sources({custom}));
    const std::vector<std::string> secrets = {"mail-code-8812",
                                              "forum-cookie-a-5531",
                                              "forum-cookie-b-5532",
                                              "bark-key-7741",
                                              "telegram-secret-9913",
                                              kPassword,
                                              hash,
                                              api_token,
                                              digest,
                                              "custom-cookie-6650"};
    serve();
    // With a password set, the API paths would answer 401 without this log-in, and the crawl would
    // see nothing.
    log_in();

    std::vector<std::string> paths = {"/",
                                      "/index.html",
                                      "/api/v1/session",
                                      "/api/v1/sources",
                                      "/api/v1/posts",
                                      "/api/v1/settings",
                                      "/api/v1/tokens",
                                      "/api/v1/journal",
                                      "/api/v1/custom",
                                      "/api/v1/custom/" + test::escaped("我的/来源"),
                                      "/api/v1/custom/export"};
    // Each setting is also asked for by itself, since a single setting could show more than the
    // list does.
    for (const std::string& field : every_setting()) {
        paths.push_back("/api/v1/settings/" + test::escaped(field));
    }
    std::string everything;
    for (const std::string& path : paths) {
        const WebAnswer answer = client_->send("GET", path);
        // Without this check a refused or failed request would pass the search below simply by
        // having little to show.
        EXPECT_EQ(answer.status, 200) << path << " " << answer.body;
        // Headers are searched along with the bodies.
        everything += answer.headers + answer.body;
    }
    for (const std::string& secret : secrets) {
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
    }
    // Shows that the crawl did reach a secret setting: the answer says that it is set, without its
    // value. If secrets were just left out of the answers, the search above would prove little.
    EXPECT_NE(everything.find(R"("field":"授权码","kind":"secret","set":true)"), std::string::npos);
}

TEST_F(WebApiTest, EveryAnswerCarriesTheSafetyHeaders) {
    serve();
    // The start page, an API answer, an unknown API path and an unknown file: error answers must
    // carry the headers too.
    for (const std::string path : {"/", "/api/v1/sources", "/api/v1/missing", "/missing.js"}) {
        const WebAnswer answer = client_->send("GET", path);
        // Only the beginning of the policy is compared, so directives after script-src can change
        // without breaking this test.
        EXPECT_NE(
            answer.headers.find("Content-Security-Policy: default-src 'self'; script-src 'self'"),
            std::string::npos)
            << path;
        EXPECT_NE(answer.headers.find("X-Frame-Options: DENY"), std::string::npos) << path;
        EXPECT_NE(answer.headers.find("X-Content-Type-Options: nosniff"), std::string::npos);
        EXPECT_NE(answer.headers.find("Referrer-Policy: no-referrer"), std::string::npos);
    }
}

TEST_F(WebApiTest, OnLoopbackWithoutAPasswordThePageIsOpenAndSaysSo) {
    serve();
    const WebAnswer session = client_->send("GET", "/api/v1/session");
    const nlohmann::json said = nlohmann::json::parse(session.body);
    // No log-in took place, yet this answer already carries the token that the change below needs.
    EXPECT_FALSE(said["password_required"].get<bool>());
    EXPECT_EQ(client_->send("GET", "/api/v1/sources").status, 200);
    // Changes still need the page's token, which only a page of this origin can read.
    const std::string path = "/api/v1/settings/" + test::escaped("a监控间隔");
    // The same change is sent twice, first without and then with the token, so the token alone
    // makes the difference between 403 and 200.
    EXPECT_EQ(client_->send("PUT", path, R"({"value":"30"})").status, 403);
    EXPECT_EQ(client_
                  ->send("PUT", path, R"({"value":"30"})",
                         {"X-CSRF-Token: " + said["token"].get<std::string>()})
                  .status,
              200);
}

// Declared or not, a proxy may serve any network.
TEST_F(WebApiTest, ThroughAProxyTheLoopbackPageIsNotOpen) {
    serve();
    // The setting is switched while the page runs. Both values, 假 for no and 真 for yes, must lead
    // to the same refusal.
    for (const std::string proxy : {"假", "真"}) {
        set(std::string(kWebProxyField), proxy);
        // Each header is sent alone, since a single sign of forwarding is enough to end the open
        // access from loopback.
        for (const std::string header : {"X-Forwarded-For: 203.0.113.9", "X-Forwarded-Proto: https",
                                         "Forwarded: for=203.0.113.9"}) {
            EXPECT_EQ(client_->send("GET", "/api/v1/sources", "", {header}).status, 401)
                << proxy << header;
            // The session query is still answered, so that a browser can learn that it has to log
            // in. The token is held back, because it would otherwise reach a client that has not
            // signed in.
            const nlohmann::json said =
                nlohmann::json::parse(client_->send("GET", "/api/v1/session", "", {header}).body);
            EXPECT_TRUE(said["password_required"].get<bool>()) << proxy << header;
            EXPECT_FALSE(said.contains("token")) << proxy << header;
        }
    }
}

// Without web.proxy another user of this machine could name a new client with each try.
TEST_F(WebApiTest, WithoutADeclaredProxyAForwardedClientDoesNotDodgeTheLockOut) {
    set(std::string(kWebPasswordField), kPassword);
    serve();
    const std::string wrong = nlohmann::json{{"password", "wrong"}}.dump();
    for (int attempt = 1; attempt <= 5; ++attempt) {
        const std::string client = "X-Forwarded-For: 203.0.113." + std::to_string(attempt);
        EXPECT_EQ(client_->send("POST", "/api/v1/login", wrong, {client}).status, 401) << attempt;
    }
    // The right password from yet another named client is refused too: the five failures were
    // counted for the address that really connected.
    EXPECT_EQ(client_
                  ->send("POST", "/api/v1/login", nlohmann::json{{"password", kPassword}}.dump(),
                         {"X-Forwarded-For: 198.51.100.7"})
                  .status,
              429);
}

TEST_F(WebApiTest, BehindADeclaredProxyOnThisMachineLockOutsCountTheForwardedClient) {
    set(std::string(kWebPasswordField), kPassword);
    set(std::string(kWebProxyField), "真");
    serve();
    const std::string wrong = nlohmann::json{{"password", "wrong"}}.dump();
    // Six failures pass the limit of five. Their answers are not looked at here, because the lock
    // is checked by the request that follows.
    for (int attempt = 1; attempt <= 6; ++attempt) {
        client_->send("POST", "/api/v1/login", wrong, {"X-Forwarded-For: 203.0.113.9"});
    }
    EXPECT_EQ(
        client_->send("POST", "/api/v1/login", wrong, {"X-Forwarded-For: 203.0.113.9"}).status,
        429);
    const WebAnswer other =
        client_->send("POST", "/api/v1/login", nlohmann::json{{"password", kPassword}}.dump(),
                      {"X-Forwarded-For: 198.51.100.7, 203.0.113.10", "X-Forwarded-Proto: https"});
    EXPECT_EQ(other.status, 200) << other.body;
    // The lifetime is in seconds: 2592000 is 30 days of 86400. Secure is there because the
    // declared proxy reports https.
    EXPECT_NE(other.headers.find("; HttpOnly; SameSite=Strict; Path=/; Max-Age=2592000; Secure"),
              std::string::npos)
        << other.headers;
}

TEST_F(WebApiTest, TheCookieIsSecureOnlyWhenADeclaredProxySaysHttps) {
    // The headers go out with the log-in, and secure tells whether the cookie in its answer must
    // be marked so.
    struct Case {
        std::string proxy;
        std::vector<std::string> headers;
        bool secure;
    };
    // The second and the last row send the same headers and differ only in the setting, so the
    // header is believed only from a declared proxy. Without a protocol header the cookie stays
    // unmarked, even behind a declared proxy.
    const std::vector<Case> cases = {
        {"假", {"X-Forwarded-Proto: https"}, false},
        {"假", {"X-Forwarded-For: 203.0.113.9", "X-Forwarded-Proto: https"}, false},
        {"真", {"X-Forwarded-For: 203.0.113.9", "X-Forwarded-Proto: http"}, false},
        {"真", {"X-Forwarded-For: 203.0.113.9"}, false},
        {"真", {"X-Forwarded-Proto: https"}, true},
        {"真", {"X-Forwarded-For: 203.0.113.9", "X-Forwarded-Proto: https"}, true},
    };
    set(std::string(kWebPasswordField), kPassword);
    serve();
    for (const Case& each : cases) {
        set(std::string(kWebProxyField), each.proxy);
        const WebAnswer answer = client_->send(
            "POST", "/api/v1/login", nlohmann::json{{"password", kPassword}}.dump(), each.headers);
        // The log-in must succeed first: a refused one might set no cookie, and the rows that
        // expect no Secure mark would then pass for the wrong reason.
        ASSERT_EQ(answer.status, 200) << answer.body;
        EXPECT_EQ(answer.headers.find("; Secure") != std::string::npos, each.secure)
            << each.proxy << " " << each.headers.back() << "\n"
            << answer.headers;
    }
}

TEST_F(WebApiTest, AnAddressBeyondThisMachineNeedsAPassword) {
    WebPage page({.directory = dir_.path(), .address = "0.0.0.0:0", .monitor = monitor_});
    const std::string refused = page.start();
    // The refusal has to name the setting that the user must fill in.
    EXPECT_NE(refused.find("web.password"), std::string::npos) << refused;
    set(std::string(kWebPasswordField), kPassword);
    // The same object can be started again after a refusal, and it sees the password that was
    // stored in the meantime.
    EXPECT_EQ(page.start(), "");
}

TEST_F(WebApiTest, ASettingIsRefusedWithTheTerminalsWordsAndStoredWhenAllowed) {
    serve();
    // No password is set, so the token can be had from the session query without a log-in.
    const std::string token =
        nlohmann::json::parse(client_->send("GET", "/api/v1/session").body)["token"];
    const std::string path = "/api/v1/settings/" + test::escaped("j监控间隔");
    const WebAnswer refused =
        client_->send("PUT", path, R"({"value":"3"})", {"X-CSRF-Token: " + token});
    EXPECT_EQ(refused.status, 400);
    // The error must be word for word what refusal() gives for the same field and value, so the
    // page and the terminal cannot drift apart.
    EXPECT_EQ(nlohmann::json::parse(refused.body)["error"], refusal(store_, "j监控间隔", "3"));
    const WebAnswer stored =
        client_->send("PUT", path, R"({"value":"45"})", {"X-CSRF-Token: " + token});
    EXPECT_EQ(stored.status, 200) << stored.body;
    // Read from the store and not from the answer, to show that the value was really saved.
    EXPECT_EQ(store_.read_text("j监控间隔"), "45");
    // An unknown setting is a missing resource and gives 404, while a known setting with a bad
    // value gives 400.
    EXPECT_EQ(
        client_
            ->send("PUT", "/api/v1/settings/nope", R"({"value":"1"})", {"X-CSRF-Token: " + token})
            .status,
        404);
}

TEST_F(WebApiTest, ACopyOfACustomSourceKeepsItsCookieAndChoices) {
    // The original is written straight to the store with a cookie and choices that the request
    // below does not mention.
    CustomSource original =
        parse_definitions(R"({"name":"原来源","url":"http://127.0.0.1:9/list","kind":"feed"})")
            .sources.at(0);
    original.cookie = "uid=7; token=kept";
    original.settings.popup_stay = "33";
    original.settings.mail_alert = true;
    ASSERT_TRUE(store_.write_custom_sources({original}));
    serve();
    const std::string token =
        nlohmann::json::parse(client_->send("GET", "/api/v1/session").body)["token"];
    // The body brings only name, address, kind and copy_of. The browser does not send the cookie,
    // so the page has to take it from the stored original.
    const WebAnswer copied = client_->send(
        "PUT", "/api/v1/custom/" + test::escaped("原来源（副本）"),
        R"({"name":"原来源（副本）","url":"http://127.0.0.1:9/list","kind":"feed","copy_of":"原来源"})",
        {"X-CSRF-Token: " + token});
    ASSERT_EQ(copied.status, 200) << copied.body;
    const std::vector<CustomSource> stored = store_.read_custom_sources();
    // The original keeps its place and the copy follows it. The checks below rely on that order.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].name, "原来源（副本）");
    EXPECT_EQ(stored[1].cookie, "uid=7; token=kept");
    EXPECT_EQ(stored[1].settings.popup_stay, "33");
    EXPECT_TRUE(stored[1].settings.mail_alert);
    // The cookie is copied and not moved, so the original must still have it.
    EXPECT_EQ(stored[0].cookie, "uid=7; token=kept");
}

TEST_F(WebApiTest, ABearerTokenHasTheRightsOfASessionUntilRevoked) {
    set(std::string(kWebPasswordField), kPassword);
    // The clear token is available only from this call, so it is kept for the requests below.
    const std::string token = store_value(store_, std::string(kWebTokenField), "new").shown_once;
    serve();
    const std::string bearer = "Authorization: Bearer " + token;
    EXPECT_EQ(client_->send("GET", "/api/v1/sources", "", {bearer}).status, 200);
    // A change with a bearer token needs no CSRF header, unlike one made with a session cookie.
    const WebAnswer start = client_->send(
        "POST", "/api/v1/sources/" + test::escaped("活动资讯网") + "/start", "", {bearer});
    EXPECT_EQ(start.status, 200) << start.body;
    // One character too many in front of the token is enough for a refusal.
    EXPECT_EQ(
        client_->send("GET", "/api/v1/sources", "", {"Authorization: Bearer x" + token}).status,
        401);
    set(std::string(kWebTokenField), "off");
    // The running page must notice that the token was withdrawn, without a restart.
    EXPECT_EQ(client_->send("GET", "/api/v1/sources", "", {bearer}).status, 401);
}

TEST_F(WebApiTest, APasswordChangeEndsEverySessionAndLogOutEndsOne) {
    set(std::string(kWebPasswordField), kPassword);
    serve();
    log_in();
    EXPECT_EQ(client_->send("GET", "/api/v1/sources").status, 200);
    set(std::string(kWebPasswordField), "another password");
    // The client still sends the cookie of its log-in, but the session behind it ended with the
    // old password.
    EXPECT_EQ(client_->send("GET", "/api/v1/sources").status, 401);
    set(std::string(kWebPasswordField), kPassword);
    log_in();
    // Kept aside because the client may lose its cookie when it logs out. Sending it by hand
    // afterwards shows that the page itself has ended the session, not just that the browser
    // forgot it.
    const std::string cookie = client_->cookie();
    EXPECT_EQ(client_->send("POST", "/api/v1/logout").status, 200);
    EXPECT_EQ(client_->send("GET", "/api/v1/sources", "", {"Cookie: " + cookie}).status, 401);
}

TEST_F(WebApiTest, OversizedBodiesAndHeadersAreCutOff) {
    serve();
    // The shift binds before the "or", so this is 1048576 | 1 = 1048577 bytes, one more than 1
    // MiB.
    const std::string big(std::size_t{1} << 20 | 1, 'x');
    // The request has no token either, yet the answer is 413 and not 403: the size is judged
    // first.
    EXPECT_EQ(client_->send("PUT", "/api/v1/settings/x", big).status, 413);
    // 17 << 10 makes a header value of 17408 bytes.
    EXPECT_EQ(client_->send("GET", "/", "", {"X-Filler: " + std::string(17 << 10, 'y')}).status,
              431);
    // Cutting off a request must not stop the page from serving the next one.
    EXPECT_EQ(client_->send("GET", "/").status, 200);
}

TEST_F(WebApiTest, ANewPostReachesAnOpenEventStreamAndThePostList) {
    serve();
    {
        // The reader lives only in this block, so the stream is closed before the post list is
        // asked for.
        test::EventStreamReader reader(client_->base() + "/api/v1/events");
        // The greeting shows that the stream is open. A post made before that might be missed by
        // this reader.
        ASSERT_TRUE(reader.wait_for("已连接", std::chrono::seconds(5)));
        page_->feed().new_post(
            {"活动资讯网", "京东 满100减50", "2027-01-03 20:00", "https://example.com/1"});
        // The first post gets id 1. The id is sent as a field of the event, in the line after its
        // type.
        EXPECT_TRUE(reader.wait_for("event: post\nid: 1\ndata: {", std::chrono::seconds(5)));
        EXPECT_TRUE(reader.wait_for("京东 满100减50", std::chrono::seconds(5)));
        page_->feed().new_post({"活动资讯网", "second", "", "https://example.com/2"});
    }
    // after=1 asks for posts with an id above 1, so of the two only the second comes back. That is
    // how a page catches up on what it missed.
    const nlohmann::json posts =
        nlohmann::json::parse(client_->send("GET", "/api/v1/posts?after=1").body);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["title"], "second");
    EXPECT_EQ(posts[0]["id"], 2);
    // A negative id is refused, not treated as 0.
    EXPECT_EQ(client_->send("GET", "/api/v1/posts?after=-1").status, 400);
}

}  // namespace
}  // namespace yy
