#include "store/settings_model.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace yy {
namespace {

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
