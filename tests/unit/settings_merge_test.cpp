// The window's settings and a Config.edb another process wrote meet: what the window changed
// since it last loaded or saved wins, everything else takes the file's value.
#include "store/settings_merge.h"

#include <gtest/gtest.h>

#include <functional>

namespace yy {
namespace {

CustomSource custom(const std::string& name, const std::string& url) {
    CustomSource source;
    source.name = name;
    source.url = url;
    return source;
}

AppSettings base_settings() {
    AppSettings settings;
    settings.qq_number = "10001";
    settings.source(SourceId::a).interval = "10";
    settings.site_addresses["g地址"] = "https://g.example";
    settings.custom_sources = {custom("今日好价", "https://deals.example/feed"),
                               custom("晚间", "https://night.example/feed")};
    return settings;
}

std::vector<std::string> names(const std::vector<CustomSource>& sources) {
    std::vector<std::string> names;
    for (const CustomSource& source : sources) {
        names.push_back(source.name);
    }
    return names;
}

using Edit = std::function<void(AppSettings&)>;
using Check = std::function<void(const AppSettings&)>;

struct MergeCase {
    const char* what;
    Edit mine;
    Edit theirs;
    Check merged;
};

const Edit kNone = [](AppSettings&) {};

TEST(SettingsMerge, EachSettingTakesTheSideThatChangedIt) {
    const std::vector<MergeCase> cases = {
        {"untouched", kNone, kNone, [](const AppSettings& s) { EXPECT_EQ(s, base_settings()); }},
        {"changed only outside", kNone,
         [](AppSettings& s) {
             s.qq_number = "20002";
             s.theme_id = 2;
             s.source(SourceId::c).keywords = "显卡";
             s.source(SourceId::h).auto_start = true;
             s.remote_interval = "600";
         },
         [](const AppSettings& s) {
             EXPECT_EQ(s.qq_number, "20002");
             EXPECT_EQ(s.theme_id, 2);
             EXPECT_EQ(s.source(SourceId::c).keywords, "显卡");
             EXPECT_TRUE(s.source(SourceId::h).auto_start);
             EXPECT_EQ(s.remote_interval, "600");
         }},
        {"changed only in the window", [](AppSettings& s) { s.recipient = "me@example.com"; },
         kNone, [](const AppSettings& s) { EXPECT_EQ(s.recipient, "me@example.com"); }},
        {"different settings on each side",
         [](AppSettings& s) { s.source(SourceId::a).popup_alert = true; },
         [](AppSettings& s) { s.source(SourceId::a).interval = "45"; },
         [](const AppSettings& s) {
             EXPECT_TRUE(s.source(SourceId::a).popup_alert);
             EXPECT_EQ(s.source(SourceId::a).interval, "45");
         }},
        {"the same setting on both sides: the window wins",
         [](AppSettings& s) { s.source(SourceId::a).interval = "30"; },
         [](AppSettings& s) { s.source(SourceId::a).interval = "45"; },
         [](const AppSettings& s) { EXPECT_EQ(s.source(SourceId::a).interval, "30"); }},
        {"push table rows", [](AppSettings& s) { s.health_alert = true; },
         [](AppSettings& s) {
             s.source(SourceId::b).push_alert = true;
             s.merge_same_deals = false;
         },
         [](const AppSettings& s) {
             EXPECT_TRUE(s.health_alert);
             EXPECT_TRUE(s.source(SourceId::b).push_alert);
             EXPECT_FALSE(s.merge_same_deals);
         }},
        {"site addresses set and cleared", [](AppSettings& s) { s.site_addresses.erase("g地址"); },
         [](AppSettings& s) { s.site_addresses["h地址"] = "https://h.example"; },
         [](const AppSettings& s) {
             EXPECT_EQ(s.site_addresses, (SiteAddresses{{"h地址", "https://h.example"}}));
         }},
        {"custom source added and removed outside", kNone,
         [](AppSettings& s) {
             s.custom_sources.erase(s.custom_sources.begin() + 1);
             s.custom_sources.push_back(custom("导入", "https://import.example/feed"));
         },
         [](const AppSettings& s) {
             EXPECT_EQ(names(s.custom_sources), (std::vector<std::string>{"今日好价", "导入"}));
         }},
        {"custom source removed outside but changed in the window",
         [](AppSettings& s) { s.custom_sources[1].settings.keywords = "咖啡"; },
         [](AppSettings& s) { s.custom_sources.pop_back(); },
         [](const AppSettings& s) {
             ASSERT_EQ(s.custom_sources.size(), 2u);
             EXPECT_EQ(s.custom_sources[1].settings.keywords, "咖啡");
         }},
        {"custom source removed in the window, changed outside",
         [](AppSettings& s) { s.custom_sources.pop_back(); },
         [](AppSettings& s) { s.custom_sources[1].url = "https://night.example/new"; },
         [](const AppSettings& s) {
             EXPECT_EQ(names(s.custom_sources), (std::vector<std::string>{"今日好价"}));
         }},
        {"custom source changed on both sides, field by field",
         [](AppSettings& s) {
             s.custom_sources[0].settings.interval = "30";
             s.custom_sources[0].url = "https://deals.example/mine";
         },
         [](AppSettings& s) {
             s.custom_sources[0].settings.popup_alert = true;
             s.custom_sources[0].url = "https://deals.example/theirs";
         },
         [](const AppSettings& s) {
             const CustomSource& source = s.custom_sources[0];
             EXPECT_EQ(source.settings.interval, "30");
             EXPECT_TRUE(source.settings.popup_alert);
             EXPECT_EQ(source.url, "https://deals.example/mine");
         }},
        {"custom source added in the window",
         [](AppSettings& s) { s.custom_sources.push_back(custom("新的", "https://n.example")); },
         [](AppSettings& s) { s.custom_sources.push_back(custom("导入", "https://i.example")); },
         [](const AppSettings& s) {
             EXPECT_EQ(names(s.custom_sources),
                       (std::vector<std::string>{"今日好价", "晚间", "新的", "导入"}));
         }},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const AppSettings base = base_settings();
        AppSettings mine = base;
        c.mine(mine);
        AppSettings theirs = base;
        c.theirs(theirs);
        c.merged(merge_settings(base, mine, theirs));
    }
}

}  // namespace
}  // namespace yy
