// The web page's access rules against a client that tries them on purpose.
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "cli/setting_values.h"
#include "store/config_store.h"
#include "store/web_table.h"
#include "support/page_client.h"
#include "support/stand_in_monitor.h"
#include "support/temp_dir.h"
#include "web/web_init.h"
#include "webui/web_page.h"

namespace yy {
namespace {

using test::PageClient;

constexpr const char* kPassword = "correct horse battery";

class WebApiAttackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        init_web();
        ASSERT_TRUE(store_.openAtStart().ok);
        ASSERT_TRUE(store_value(store_, std::string(kWebPasswordField), kPassword).written);
        page_ = std::make_unique<WebPage>(WebPageSetup{.directory = dir_.path(),
                                                       .address = "127.0.0.1:0",
                                                       .monitor = monitor_,
                                                       .journal = &store_.journal()});
        ASSERT_EQ(page_->start(), "");
    }

    int port() const { return page_->address().port; }

    test::TempDir dir_;
    ConfigStore store_{dir_.path()};
    test::StandInMonitor monitor_;
    std::unique_ptr<WebPage> page_;
};

// Log-ins sent all at once from one address get no more tries than log-ins sent one by one:
// each password check takes a while, and every one begun before the fifth failure came back
// used to be checked too.
TEST_F(WebApiAttackTest, LogInsSentAtOnceGetNoMoreThanFiveTries) {
    const std::string wrong = nlohmann::json{{"password", "wrong"}}.dump();
    std::atomic<int> refused{0};
    std::atomic<int> locked{0};
    std::vector<std::thread> senders;
    for (int i = 0; i < 12; ++i) {
        senders.emplace_back([&] {
            const long status = PageClient(port()).send("POST", "/api/v1/login", wrong).status;
            refused += status == 401 ? 1 : 0;
            locked += status == 429 ? 1 : 0;
        });
    }
    for (std::thread& sender : senders) {
        sender.join();
    }
    EXPECT_EQ(refused, 5);
    EXPECT_EQ(locked, 7);
    const std::string right = nlohmann::json{{"password", kPassword}}.dump();
    EXPECT_EQ(PageClient(port()).send("POST", "/api/v1/login", right).status, 429);
}

// Sessions end after thirty days unused, so the browser must keep the cookie thirty days from
// the last use, not from the log-in: the page's every opening gives it a new lifetime.
TEST_F(WebApiAttackTest, OpeningThePageRenewsTheSessionCookiesLifetime) {
    PageClient client(port());
    const std::string right = nlohmann::json{{"password", kPassword}}.dump();
    ASSERT_EQ(client.send("POST", "/api/v1/login", right).status, 200);
    const std::string cookie = client.cookie();
    const test::WebAnswer opened = client.send("GET", "/api/v1/session");
    EXPECT_NE(opened.body.find("\"signed_in\":true"), std::string::npos) << opened.body;
    EXPECT_NE(opened.headers.find("Set-Cookie: " + cookie +
                                  "; HttpOnly; SameSite=Strict; Path=/; "
                                  "Max-Age=2592000"),
              std::string::npos)
        << opened.headers;
    client.forget_cookie();
    EXPECT_EQ(client.send("GET", "/api/v1/session").headers.find("Set-Cookie"), std::string::npos);
}

}  // namespace
}  // namespace yy
