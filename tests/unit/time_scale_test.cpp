/*
 * Checks the conversion of written post times and of the clock to one millisecond scale.
 * Unreadable text yields a fixed sentinel on that scale, not an error.
 */
#include "core/time_scale.h"

#include <gtest/gtest.h>

namespace yy {
namespace {

struct TimeCase {
    const char* text;
    std::int64_t expected;
};

TEST(PostTimeMs, ReadsTheAcceptedFormsAndRejectsTheRest) {
    // The scale counts from 1970-01-01 08:00 as written, so midnight of that day is -8 h =
    // -28800000. The first case lies 10 h 20 min = 37200000 ms after the third.
    const TimeCase cases[] = {
        {"2023-5-12 10:20", 1683858000000},
        {"2023年5月12日10时20分", 1683858000000},
        {"2023-5-12", 1683820800000},
        {"20230512", 1683820800000},
        {"2023/05/12 10:20:30", 1683858030000},
        {"2023.5.12 10:20:30秒 and more", 1683858030000},
        {"1970-01-01 08:00:00", 0},
        {"1970-01-01", -28800000},
        {"2024-2-29", 1709136000000},
        {"2023-13-01", kUnreadableTimeMs},
        {"2023-2-30", kUnreadableTimeMs},
        {"3 分钟前", kUnreadableTimeMs},
        {"12:30", kUnreadableTimeMs},
        {"", kUnreadableTimeMs},
        {"2023-5-12 24:00", kUnreadableTimeMs},
        {"2023-5-12 10:60", kUnreadableTimeMs},
        {"99-1-1", kUnreadableTimeMs},
        {"2023-5-12 10:20 昨天", kUnreadableTimeMs},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(post_time_ms(c.text), c.expected) << c.text;
    }
}

TEST(PostTimeMs, UnreadableTextStandsForTheYear100) {
    // The sentinel is also a real time's value, so the two cannot be told apart.
    EXPECT_EQ(post_time_ms("0100-01-01 00:00:00"), kUnreadableTimeMs);
    EXPECT_EQ(kUnreadableTimeMs, -59011488000000);
}

TEST(TimeScale, CarriesMilliseconds) {
    EXPECT_EQ(time_scale_ms({2023, 5, 12, 10, 20, 30, 250}), 1683858030250);
}

TEST(TimeScale, NowIsOnTheSameScaleAsAReadTime) {
    // Read before now_ms() and compared with zero milliseconds, so the later reading cannot be
    // smaller unless the clock is set back.
    const LocalDateTime t = local_now();
    const std::int64_t now = now_ms();
    EXPECT_GE(now, time_scale_ms({t.year, t.month, t.day, t.hour, t.minute, t.second, 0}));
}

}  // namespace
}  // namespace yy
