#include "service/home_bar_text.h"

#include <gtest/gtest.h>

namespace yy {
namespace {

TEST(HomeBarText, ClockShowsTheDateAndOnlyTheTimePartsThatAreNotZero) {
    EXPECT_EQ(clock_text({2024, 3, 9, 12, 0, 0}), "当前系统时间：2024年3月9日12时");
    EXPECT_EQ(clock_text({2024, 3, 9, 12, 30, 0}), "当前系统时间：2024年3月9日12时30分");
    EXPECT_EQ(clock_text({2024, 3, 9, 0, 0, 0}), "当前系统时间：2024年3月9日");
    EXPECT_EQ(clock_text({2024, 12, 31, 23, 59, 59}), "当前系统时间：2024年12月31日23时59分59秒");
}

TEST(HomeBarText, AnnouncementLine) {
    EXPECT_EQ(announcement_text("OV1.7O|今晚十点维护|"), "在线公告：今晚十点维护");
    EXPECT_EQ(announcement_text("OV1.7O|含有|竖线|"), "在线公告：含有");
    EXPECT_EQ(announcement_text("OV1.7O|单个竖线"), "在线公告：");
    EXPECT_EQ(announcement_text(""), "在线公告：");
}

}  // namespace
}  // namespace yy
