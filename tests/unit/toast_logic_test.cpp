/*
 * Exercises the parts of a toast that need no window: the caption text, the countdown driven by
 * ticks, and the table that hands out toast indexes. The countdown gets no real time; the tests
 * call tick() themselves, so they run at once and give the same result each time. The table is
 * also used from several threads together.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "alerts/toast_caption.h"
#include "alerts/toast_countdown.h"
#include "alerts/toast_table.h"

namespace yy {
namespace {

// The blanks are 55 minus one and a half times the title's GBK bytes, cut to a whole number and
// not below zero. Six Chinese characters are 12 bytes: 55 - 18 = 37. The digits of the seconds do
// not change the padding.
TEST(ToastCaption, FillsBlanksByTheTitlesGbkLength) {
    struct Case {
        std::string title;
        int seconds;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"有新线报啦！", 10, "有新线报啦！" + std::string(37, ' ') + "10秒关闭"},
        {"有新线报啦！", 0, "有新线报啦！" + std::string(37, ' ') + "0秒关闭"},
        {std::string(40, 'x'), 5, std::string(40, 'x') + "5秒关闭"},  // 55 - 60 < 0
        {"京东京东京东京东京东京东京东京东京东京东", 3,               // 40 bytes
         "京东京东京东京东京东京东京东京东京东京东3秒关闭"},
        {"a", 7, "a" + std::string(53, ' ') + "7秒关闭"},  // 53.5 truncated
        {"", 1, std::string(55, ' ') + "1秒关闭"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toast_caption(c.title, c.seconds), c.expected) << c.title;
    }
}

// Ticks until the countdown closes, with the captions shown on the way.
std::vector<int> run_until_close(ToastCountdown& countdown, int max_ticks, int* ticks) {
    std::vector<int> shown;
    // After a close *ticks is the number of the closing tick; when the limit runs out it is
    // max_ticks + 1, from the loop's last increment.
    for (*ticks = 1; *ticks <= max_ticks; ++*ticks) {
        const ToastTick step = countdown.tick(false);
        if (step == ToastTick::kClose) {
            return shown;
        }
        if (step == ToastTick::kRecaption) {
            shown.push_back(countdown.seconds_left());
        }
    }
    return shown;
}

TEST(ToastCountdown, CountsDownOncePerTenTicksAndClosesAtTheStay) {
    ToastCountdown countdown(10);
    EXPECT_EQ(countdown.seconds_left(), 10);
    int ticks = 0;
    const std::vector<int> shown = run_until_close(countdown, 1000, &ticks);
    // Ticks 10, 20 ... 90 show 9 down to 1; tick 100 closes the toast without showing a 0.
    EXPECT_EQ(shown, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(ticks, 100);
}

TEST(ToastCountdown, HoverHoldsTheCountAndLeavingResumesIt) {
    ToastCountdown countdown(2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(countdown.tick(false), ToastTick::kNone);
    }
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(countdown.tick(true), ToastTick::kNone);
    }
    int ticks = 0;
    EXPECT_EQ(run_until_close(countdown, 1000, &ticks), std::vector<int>{1});
    // 5 + 15 = 20 ticks make up the stay of 2 seconds; the 500 hover ticks add nothing.
    EXPECT_EQ(ticks, 15);  // the five ticks before the hover still count
}

TEST(ToastCountdown, StayZeroNeverCloses) {
    ToastCountdown countdown(0);
    int ticks = 0;
    EXPECT_TRUE(run_until_close(countdown, 100000, &ticks).empty());
    EXPECT_EQ(ticks, 100001);
    EXPECT_EQ(countdown.seconds_left(), 0);
}

// Hover holds back even a close that is already due, and the close comes at the first tick without
// it.
TEST(ToastCountdown, NegativeStayClosesAtTheFirstTickWithoutHover) {
    ToastCountdown countdown(-3);
    EXPECT_EQ(countdown.tick(true), ToastTick::kNone);
    EXPECT_EQ(countdown.tick(true), ToastTick::kNone);
    EXPECT_EQ(countdown.tick(false), ToastTick::kClose);
}

TEST(ToastCountdown, HugeStayDoesNotOverflow) {
    // Ten ticks per second times this stay would not fit in an int, so a total kept as int would
    // go wrong here.
    ToastCountdown countdown(2147483647);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NE(countdown.tick(false), ToastTick::kClose);
    }
    EXPECT_EQ(countdown.seconds_left(), 2147483646);
}

TEST(ToastTable, IndexesFromOneAndKeepsIndexesAfterReset) {
    ToastTable table;
    EXPECT_EQ(table.append({"a", 1, "l1", "l2", "https://a"}), 1u);
    EXPECT_EQ(table.append({"b", 2, "m1", "m2", "https://b"}), 2u);
    // A reset blanks the record but keeps its slot, so index 2 still finds its own record and the
    // next append gets 3, not 1. Reading index 0 or one past the end gives an empty record.
    table.reset(1);
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.record(1).title, "");
    EXPECT_EQ(table.record(1).link, "");
    EXPECT_EQ(table.record(2).link, "https://b");
    EXPECT_EQ(table.append({"c", 3, "", "", ""}), 3u);
    EXPECT_EQ(table.record(0).title, "");
    EXPECT_EQ(table.record(9).title, "");
    table.reset(9);  // unknown: nothing happens
}

TEST(ToastTable, AppendsNothingWhileSuppressedAndQueuesNothing) {
    ToastTable table;
    table.suppress();
    // A refused append uses up no index: the first one after resume() still gets 1.
    EXPECT_EQ(table.append({"a", 1, "", "", ""}), std::nullopt);
    table.resume();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.append({"b", 1, "", "", ""}), 1u);
}

TEST(ToastTable, ConcurrentRaisesGetDistinctIndexes) {
    ToastTable table;
    std::vector<std::thread> threads;
    // Sized before the threads start, and each thread fills only its own inner vector, so the test
    // itself needs no lock.
    std::vector<std::vector<std::size_t>> got(4);
    for (std::size_t t = 0; t < got.size(); ++t) {
        threads.emplace_back([&table, &got, t] {
            for (int i = 0; i < 200; ++i) {
                got[t].push_back(*table.append({"x", 1, "", "", ""}));
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::set<std::size_t> all;
    for (const auto& indexes : got) {
        all.insert(indexes.begin(), indexes.end());
    }
    // 4 x 200 distinct indexes with lowest 1 and highest 800 leave no room for a gap or a
    // duplicate.
    EXPECT_EQ(all.size(), 800u);
    EXPECT_EQ(*all.begin(), 1u);
    EXPECT_EQ(*all.rbegin(), 800u);
}

}  // namespace
}  // namespace yy
