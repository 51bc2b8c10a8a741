#include "store/settings_model.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "monitor/catalog.h"
#include "store/config_layout.h"

namespace yy {
namespace {

// The designed contents of the interval, stay and keyword boxes live in the catalog only: the
// settings before a load and a freshly created file take them from there.
TEST(AppSettings, InitialSourceSettingsAreTheCatalogs) {
    const AppSettings settings;
    for (SourceId id : kAllSources) {
        const Source& source = catalog_entry(id);
        const SourceSettings& s = settings.source(id);
        EXPECT_EQ(s.interval, source.default_interval) << source.name;
        EXPECT_EQ(s.popup_stay, source.default_stay) << source.name;
        EXPECT_EQ(s.keywords, source.keyword_box_text) << source.name;
        EXPECT_FALSE(s.sound_alert || s.popup_alert || s.mail_alert || s.auto_start);
        const auto stored = [&](std::string_view setting) {
            const ConfigField* field = find_config_field(source_field(id, setting));
            return field ? std::get<std::string>(field->default_value) : "(none)";
        };
        EXPECT_EQ(stored(kSettingInterval), source.default_interval) << source.name;
        EXPECT_EQ(stored(kSettingPopupStay), source.default_stay) << source.name;
    }
}

TEST(SettingsModel, ReadersOnOtherThreadsSeeOnlyWholeEdits) {
    const auto set_all = [](AppSettings& s, const std::string& value) {
        s.qq_number = value;
        for (SourceSettings& src : s.sources) {
            src.interval = value;
            src.popup_stay = value;
        }
    };
    AppSettings initial;
    set_all(initial, "start");
    SettingsModel model(initial);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::vector<std::jthread> readers;
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&] {
            while (!done) {
                const AppSettings s = model.snapshot();
                for (SourceId id : kAllSources) {
                    if (s.source(id).interval != s.qq_number) {
                        ++torn;
                    }
                }
                const SourceSettings one = model.source(SourceId::g);
                if (one.interval != one.popup_stay) {
                    ++torn;
                }
            }
        });
    }
    for (int n = 0; n < 2000; ++n) {
        const std::string value = std::to_string(n);
        model.update([&](AppSettings& s) { set_all(s, value); });
    }
    done = true;
    readers.clear();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(model.source(SourceId::m).interval, "1999");
}

TEST(SettingsModel, ListenersHearEachRealChangeUntilTheyUnsubscribe) {
    SettingsModel model;
    std::vector<std::string> heard;
    const int id = model.subscribe([&](const AppSettings& s) {
        heard.push_back(s.source(SourceId::b).keywords + "|" + model.source(SourceId::b).keywords);
    });

    SourceSettings b = model.source(SourceId::b);
    b.keywords = "京东*淘宝";
    model.set_source(SourceId::b, b);
    model.set_source(SourceId::b, b);  // same value: nothing to hear
    model.update([](AppSettings& s) { s.forum_cookie = "c=1"; });
    EXPECT_EQ(model.forum_cookie(), "c=1");
    model.unsubscribe(id);
    model.replace(AppSettings());

    EXPECT_EQ(heard, (std::vector<std::string>{"京东*淘宝|京东*淘宝", "京东*淘宝|京东*淘宝"}));
    EXPECT_EQ(model.snapshot(), AppSettings());
}

}  // namespace
}  // namespace yy
