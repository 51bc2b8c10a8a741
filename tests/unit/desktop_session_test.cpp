// Which window system the program asks for, from the session's environment.
#include <gtest/gtest.h>

#include "desktop/desktop_session.h"

namespace yy {
namespace {

// The environment is positional: Wayland display, X display, session type, and the platform the
// user named. In each of them nullptr means unset, which the cases keep apart from an empty
// string.
struct Case {
    const char* what;
    SessionEnvironment environment;
    bool wayland;
    const char* chosen;  // nullptr: Qt's own choice
};

TEST(DesktopSession, ChoosesX11InAWaylandSessionUnlessTheUserNamedAPlatform) {
    // xcb is expected only when three things hold: the session is Wayland, an X display is named,
    // and the user named no platform. An empty value counts as unset for all of these.
    const Case cases[] = {
        {"plain X11 session", {nullptr, ":0", "x11", nullptr}, false, nullptr},
        {"Wayland display named", {"wayland-0", ":0", nullptr, nullptr}, true, "xcb"},
        {"session type only", {nullptr, ":1", "wayland", nullptr}, true, "xcb"},
        {"empty Wayland display, X11 session", {"", ":0", "x11", nullptr}, false, nullptr},
        {"user asked for Wayland", {"wayland-0", ":0", "wayland", "wayland"}, true, nullptr},
        {"user asked for offscreen", {"wayland-0", ":0", "wayland", "offscreen"}, true, nullptr},
        {"empty platform counts as not set", {"wayland-0", ":0", nullptr, ""}, true, "xcb"},
        {"no XWayland beside the session",
         {"wayland-0", nullptr, "wayland", nullptr},
         true,
         nullptr},
        {"no XWayland, empty display", {"wayland-0", "", "wayland", nullptr}, true, nullptr},
        {"nothing at all", {}, false, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_wayland_session(c.environment), c.wayland) << c.what;
        const auto chosen = chosen_platform(c.environment);
        EXPECT_EQ(chosen.has_value(), c.chosen != nullptr) << c.what;
        // A mismatch is already reported above; this guard keeps an empty optional or a null
        // expectation from being dereferenced.
        if (chosen && c.chosen != nullptr) {
            EXPECT_EQ(*chosen, c.chosen) << c.what;
        }
    }
}

}  // namespace
}  // namespace yy
