// The one start path of a source: the raised interval, the run-log records, the forum baseline and
// the home source that leaves no trace.
#include <gtest/gtest.h>

#include <map>

#include "core/time_scale.h"
#include "monitor/source_starts.h"
#include "store/settings_model.h"

namespace yy {
namespace {

struct Journal : JournalSink {
    std::vector<JournalEntry> entries;
    void append(const JournalEntry& entry) override { entries.push_back(entry); }
};

struct Launches : RunLauncher {
    std::map<SourceId, std::int64_t> baselines;
    std::map<SourceId, std::shared_ptr<StopFlag>> stops;
    std::shared_ptr<StopFlag> launch(SourceId id, std::int64_t baseline_ms) override {
        baselines[id] = baseline_ms;
        return stops[id] = std::make_shared<StopFlag>();
    }
    std::map<std::string, std::shared_ptr<StopFlag>> custom_stops;
    std::shared_ptr<StopFlag> launch_custom(const std::string& name) override {
        return custom_stops[name] = std::make_shared<StopFlag>();
    }
};

class SourceStartsTest : public ::testing::Test {
  protected:
    SettingsModel model;
    Journal journal;
    Launches launches;
    SourceStarts starts{model, journal, launches};

    void set_interval(SourceId id, std::string text) {
        model.update([&](AppSettings& s) { s.source(id).interval = text; });
    }
};

TEST_F(SourceStartsTest, AnIntervalBelowTheMinimumIsRaisedInTheSettings) {
    const struct {
        SourceId id;
        const char* typed;
        const char* started_with;
    } cases[] = {{SourceId::b, "3", "10"}, {SourceId::b, "5", "5"},    {SourceId::j, "5", "10"},
                 {SourceId::g, "", "10"},  {SourceId::k, "abc", "10"}, {SourceId::h, " 7x", " 7x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        set_interval(c.id, c.typed);
        starts.start(c.id);
        EXPECT_EQ(model.source(c.id).interval, c.started_with);
        starts.stop(c.id);
    }
}

TEST_F(SourceStartsTest, StartAndStopAreRecordedAndTheForumBoardsGetABaseline) {
    const std::int64_t before = now_ms();
    starts.start(SourceId::a);
    starts.start(SourceId::m);
    EXPECT_GE(launches.baselines[SourceId::a], before);
    EXPECT_LE(launches.baselines[SourceId::a], now_ms());
    EXPECT_EQ(launches.baselines[SourceId::m], 0);
    EXPECT_TRUE(starts.running(SourceId::a));
    starts.stop(SourceId::a);
    EXPECT_TRUE(launches.stops[SourceId::a]->stop_requested());
    EXPECT_FALSE(starts.running(SourceId::a));
    EXPECT_TRUE(starts.running(SourceId::m));
    ASSERT_EQ(journal.entries.size(), 3u);
    EXPECT_EQ(journal.entries[0].record, "赚客大家谈开始监控");
    EXPECT_EQ(journal.entries[0].type, "开始监控");
    EXPECT_EQ(journal.entries[1].record, "券妈妈开始监控");
    EXPECT_EQ(journal.entries[2].record, "赚客大家谈停止监控");
    EXPECT_EQ(journal.entries[2].type, "停止监控");
    EXPECT_TRUE(journal.entries[2].remark.empty());
}

TEST_F(SourceStartsTest, TheHomeSourceLeavesNoTraceAndEveryRunStopsAtTheEnd) {
    starts.start_home();
    starts.start(SourceId::g);
    EXPECT_EQ(launches.baselines.count(SourceId::sbg), 1u);
    EXPECT_EQ(journal.entries.size(), 1u);
    starts.stop_every_run();
    EXPECT_TRUE(launches.stops[SourceId::sbg]->stop_requested());
    EXPECT_TRUE(launches.stops[SourceId::g]->stop_requested());
    EXPECT_FALSE(starts.running(SourceId::g));
    EXPECT_EQ(journal.entries.size(), 1u);
}

TEST_F(SourceStartsTest, ACustomSourceStartsAndStopsByItsName) {
    CustomSource custom;
    custom.name = "今日好价";
    custom.settings.interval = "3";
    model.update([&](AppSettings& s) { s.custom_sources = {custom}; });
    starts.start_custom("今日好价");
    EXPECT_TRUE(starts.custom_running("今日好价"));
    EXPECT_EQ(model.custom_source("今日好价")->settings.interval, "10");
    starts.stop_custom("今日好价");
    EXPECT_TRUE(launches.custom_stops["今日好价"]->stop_requested());
    EXPECT_FALSE(starts.custom_running("今日好价"));
    starts.start_custom("今日好价");
    starts.stop_every_run();
    EXPECT_TRUE(launches.custom_stops["今日好价"]->stop_requested());
    std::vector<std::string> records;
    for (const JournalEntry& entry : journal.entries) {
        records.push_back(entry.record);
    }
    EXPECT_EQ(records, (std::vector<std::string>{"今日好价开始监控", "今日好价停止监控",
                                                 "今日好价开始监控"}));
}

}  // namespace
}  // namespace yy
