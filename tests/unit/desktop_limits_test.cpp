// What a desktop session cannot give, said once.
#include <gtest/gtest.h>

#include "desktop/desktop_limits.h"

namespace yy {
namespace {

// Joins the limits into their comma-separated codes, so a case fails on a changed order as well as
// on a missing or extra limit.
std::string codes(const SessionFacts& facts) {
    return limit_codes(desktop_limits(facts));
}

TEST(DesktopLimits, ByTheSessionsFacts) {
    using enum HotkeyService;
    struct Case {
        const char* what;
        SessionFacts facts;
        const char* codes;
    };
    // The facts are positional: Wayland session, native Wayland window, hotkey service, on-top
    // support, tray. The same fact can count differently by session: x11 hotkeys are complete in
    // an X11 session but reach only the own window under XWayland, and a missing tray is a limit
    // only in a Wayland session.
    const Case cases[] = {
        {"X11 session with everything", {false, false, x11, true, true}, ""},
        {"X11 session without a tray: the desktop's choice", {false, false, x11, true, false}, ""},
        {"X11 session, manager without on-top", {false, false, x11, false, true}, "no-on-top"},
        {"XWayland, no portal, no tray (GNOME)",
         {true, false, x11, true, false},
         "keys-in-window,no-tray"},
        {"XWayland with the portal and a tray (KDE)", {true, false, portal, true, true}, ""},
        {"XWayland under Weston",
         {true, false, x11, false, false},
         "keys-in-window,no-on-top,no-tray"},
        {"native Wayland", {true, true, none, false, true}, "no-keys,no-on-top"},
        {"native Wayland with the portal", {true, true, portal, false, true}, "no-on-top"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codes(c.facts), c.codes) << c.what;
    }
}

TEST(DesktopLimits, SayWhatToDoInstead) {
    // These facts give all three limits at once, so one text can be searched for the advice on
    // keys, on-top and tray.
    const auto limits = desktop_limits({true, false, HotkeyService::x11, false, false});
    const std::string text = limits_text(limits);
    EXPECT_NE(text.find("只在本程序的窗口有焦点时有效"), std::string::npos);
    EXPECT_NE(text.find("yingyan --toggle"), std::string::npos);
    EXPECT_NE(text.find("yingyan --quit"), std::string::npos);
    EXPECT_NE(text.find("GlobalShortcuts"), std::string::npos);
    EXPECT_NE(text.find("窗口置顶不被"), std::string::npos);
    EXPECT_NE(text.find("点 × 时窗口最小化"), std::string::npos);
    EXPECT_NE(text.find("托盘扩展"), std::string::npos);
    // Three limits make three lines, with a break between them and none after the last.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_NE(limits_text(desktop_limits({true, true, HotkeyService::none, false, true}))
                  .find("QT_QPA_PLATFORM=wayland"),
              std::string::npos);
    EXPECT_EQ(limits_text({}), "");
}

TEST(DesktopLimits, SeenOnceUnlessANewOneComes) {
    const auto gnome = desktop_limits({true, false, HotkeyService::x11, true, false});
    EXPECT_FALSE(limits_seen(gnome, ""));
    EXPECT_TRUE(limits_seen(gnome, limit_codes(gnome)));
    // The stored codes lack no-tray, and one unseen limit is enough to show the notice again.
    EXPECT_FALSE(limits_seen(gnome, "keys-in-window"));
    // Fewer limits than before (a tray extension installed): nothing new to say.
    EXPECT_TRUE(limits_seen(desktop_limits({true, false, HotkeyService::x11, true, true}),
                            "keys-in-window,no-tray"));
    EXPECT_TRUE(limits_seen({}, ""));
    EXPECT_EQ(seen_with(gnome, ""), "keys-in-window,no-tray");
    // Stored codes keep their place and only unseen ones are appended: no-tray is already there,
    // so just keys-in-window is added.
    EXPECT_EQ(seen_with(gnome, "no-on-top,no-tray"), "no-on-top,no-tray,keys-in-window");
    // A limit that is gone now stays stored, so the stored codes never shrink here.
    EXPECT_EQ(seen_with({}, "no-tray"), "no-tray");
}

}  // namespace
}  // namespace yy
