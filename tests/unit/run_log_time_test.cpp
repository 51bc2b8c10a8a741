#include "core/run_log_time.h"

#include <gtest/gtest.h>

namespace yy {
namespace {

TEST(RunLogTimeText, LeavesOutTrailingZeroParts) {
    struct Case {
        LocalDateTime t;
        const char* expected;
    };
    const Case cases[] = {
        {{2020, 10, 4, 17, 44, 50}, "2020年10月4日17时44分50秒"},
        {{2020, 10, 4, 9, 5, 0}, "2020年10月4日9时5分"},
        {{2020, 10, 4, 0, 0, 0}, "2020年10月4日"},
        {{2020, 10, 4, 9, 0, 0}, "2020年10月4日9时"},
        {{2020, 10, 4, 0, 0, 7}, "2020年10月4日0时0分7秒"},
        {{2023, 5, 12, 10, 20, 30}, "2023年5月12日10时20分30秒"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run_log_time_text(c.t), c.expected);
    }
}

}  // namespace
}  // namespace yy
