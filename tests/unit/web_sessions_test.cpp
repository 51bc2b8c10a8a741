#include "webui/web_sessions.h"

#include <gtest/gtest.h>

namespace yy {
namespace {

using namespace std::chrono_literals;

// Sessions on a clock the test moves.
class WebSessionsTest : public ::testing::Test {
  protected:
    WebSessions::Clock::time_point now_ = WebSessions::Clock::time_point{} + 1000h;
    WebSessions sessions_{SessionTiming{}, [this] { return now_; }};
};

TEST_F(WebSessionsTest, ASessionEndsAfterThirtyDaysUnusedAndUseKeepsItAlive) {
    const WebSessions::Opened kept = sessions_.open("hash");
    const WebSessions::Opened idle = sessions_.open("hash");
    EXPECT_EQ(sessions_.find(kept.id, "hash"), kept.csrf);
    for (int day = 0; day < 40; day += 10) {
        now_ += 24h * 10;
        EXPECT_EQ(sessions_.find(kept.id, "hash"), kept.csrf) << day;
    }
    EXPECT_EQ(sessions_.find(idle.id, "hash"), std::nullopt);
    now_ += 24h * 30;
    EXPECT_EQ(sessions_.find(kept.id, "hash"), std::nullopt);
}

TEST_F(WebSessionsTest, APasswordChangeEndsEverySessionAndLogOutEndsOne) {
    const WebSessions::Opened a = sessions_.open("old");
    const WebSessions::Opened b = sessions_.open("old");
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a.csrf, b.csrf);
    EXPECT_EQ(a.id.size(), 64u);  // 256 bits
    sessions_.close(a.id);
    EXPECT_EQ(sessions_.find(a.id, "old"), std::nullopt);
    EXPECT_EQ(sessions_.find(b.id, "old"), b.csrf);
    EXPECT_EQ(sessions_.find(b.id, "new"), std::nullopt);
    EXPECT_EQ(sessions_.find(b.id, "old"), std::nullopt);
    EXPECT_EQ(sessions_.find("", "old"), std::nullopt);
}

TEST_F(WebSessionsTest, FiveFailuresLockAnAddressForTenMinutesAndOnlyThatAddress) {
    for (int failure = 1; failure <= 5; ++failure) {
        EXPECT_TRUE(sessions_.attempt("192.0.2.1")) << failure;  // each fails: no success follows
    }
    EXPECT_FALSE(sessions_.attempt("192.0.2.1"));
    EXPECT_TRUE(sessions_.attempt("192.0.2.2"));
    now_ += 9min;
    EXPECT_FALSE(sessions_.attempt("192.0.2.1"));
    now_ += 1min;
    EXPECT_TRUE(sessions_.attempt("192.0.2.1"));
    sessions_.succeeded("192.0.2.1");
    for (int failure = 1; failure <= 5; ++failure) {
        EXPECT_TRUE(sessions_.attempt("192.0.2.1")) << failure;
    }
}

}  // namespace
}  // namespace yy
