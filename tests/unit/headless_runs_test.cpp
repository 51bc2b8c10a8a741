// The headless runner's sources after each read of Config.edb: only a source whose start changed
// is started, stopped or restarted, and the forum is asked only while a forum board is ticked.
#include <gtest/gtest.h>

#include <map>

#include "monitor/headless_runs.h"
#include "store/settings_model.h"

namespace yy {
namespace {

struct Journal : JournalSink {
    void append(const JournalEntry&) override {}
};

struct Launches : RunLauncher {
    std::map<SourceId, int> launched;
    std::map<std::string, int> custom_launched;
    std::shared_ptr<StopFlag> launch(SourceId id, std::int64_t) override {
        ++launched[id];
        return std::make_shared<StopFlag>();
    }
    std::shared_ptr<StopFlag> launch_custom(const std::string& name) override {
        ++custom_launched[name];
        return std::make_shared<StopFlag>();
    }
};

class HeadlessRunsTest : public ::testing::Test {
  protected:
    SettingsModel model;
    Journal journal;
    Launches launches;
    SourceStarts starts{model, journal, launches};
    std::vector<std::string> asked, said;
    HeadlessRuns runs{model, starts,
                      [this](const std::string& stored) {
                          asked.push_back(stored);
                          return stored == "good" ? std::string("cookie") : std::string();
                      },
                      [this](std::string_view who, std::string_view reason) {
                          said.push_back(std::string(who) + "|" + std::string(reason));
                      }};

    static AppSettings ticked(std::initializer_list<SourceId> ids) {
        AppSettings settings;
        for (SourceId id : ids) {
            settings.source(id).auto_start = true;
        }
        return settings;
    }
};

TEST_F(HeadlessRunsTest, OnlySourcesWhoseStartChangedAreStartedStoppedOrRestarted) {
    AppSettings settings = ticked({SourceId::g, SourceId::h});
    runs.apply(settings, "");
    EXPECT_TRUE(runs.any_running());

    settings.source(SourceId::h).keywords = "京东";
    settings.source(SourceId::h).interval = "60";
    settings.push.set("bark.on", "真");
    runs.apply(settings, "");
    EXPECT_EQ(model.source(SourceId::h).interval, "60");
    EXPECT_EQ(launches.launched[SourceId::g], 1);
    EXPECT_EQ(launches.launched[SourceId::h], 1);

    settings.source(SourceId::g).auto_start = false;
    settings.source(SourceId::i).auto_start = true;
    settings.site_addresses["h地址"] = "http://h.example";
    runs.apply(settings, "");
    EXPECT_FALSE(starts.running(SourceId::g));
    EXPECT_TRUE(starts.running(SourceId::i));
    EXPECT_EQ(launches.launched[SourceId::h], 2);
    EXPECT_EQ(launches.launched[SourceId::i], 1);

    runs.apply(AppSettings(), "");
    EXPECT_FALSE(runs.any_running());
}

TEST_F(HeadlessRunsTest, AStartIntervalBelowTheFloorStaysRaisedAfterARead) {
    AppSettings settings = ticked({SourceId::g});
    settings.source(SourceId::g).interval = "";
    runs.apply(settings, "");
    runs.apply(settings, "");
    EXPECT_EQ(model.source(SourceId::g).interval, "10");
    EXPECT_EQ(launches.launched[SourceId::g], 1);
}

TEST_F(HeadlessRunsTest, TheForumIsAskedOnlyWhileABoardIsTickedAndAgainOnlyForANewLogin) {
    runs.apply(ticked({SourceId::h}), "good");
    EXPECT_TRUE(asked.empty());

    runs.apply(ticked({SourceId::h, SourceId::a}), "good");
    runs.apply(ticked({SourceId::h, SourceId::a, SourceId::b}), "good");
    EXPECT_EQ(asked, std::vector<std::string>{"good"});
    EXPECT_TRUE(starts.running(SourceId::a));
    EXPECT_EQ(model.forum_cookie(), "cookie");

    runs.apply(ticked({SourceId::h, SourceId::a}), "stale");
    EXPECT_EQ(asked, (std::vector<std::string>{"good", "stale"}));
    EXPECT_FALSE(starts.running(SourceId::a));
    runs.apply(ticked({SourceId::h, SourceId::a}), "stale");
    EXPECT_EQ(said, std::vector<std::string>{"赚客大家谈|赚客吧账号未登录，不监控"});
}

TEST_F(HeadlessRunsTest, ACustomSourceRestartsOnlyForAnotherDefinition) {
    AppSettings settings;
    CustomSource custom;
    custom.name = "甲";
    custom.url = "http://a.example/feed";
    custom.settings.auto_start = true;
    settings.custom_sources.push_back(custom);
    runs.apply(settings, "");
    settings.custom_sources[0].settings.keywords = "京东";
    runs.apply(settings, "");
    EXPECT_EQ(launches.custom_launched["甲"], 1);

    settings.custom_sources[0].url = "http://a.example/other";
    runs.apply(settings, "");
    EXPECT_EQ(launches.custom_launched["甲"], 2);

    settings.custom_sources.clear();
    runs.apply(settings, "");
    EXPECT_FALSE(starts.custom_running("甲"));
}

}  // namespace
}  // namespace yy
