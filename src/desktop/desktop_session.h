#pragma once
#include <optional>
#include <string>

namespace yy {

// What the environment says about the desktop session the program was started in.
struct SessionEnvironment {
    const char* wayland_display = nullptr;  // WAYLAND_DISPLAY
    const char* x_display = nullptr;        // DISPLAY (XWayland's, in a Wayland session)
    const char* session_type = nullptr;     // XDG_SESSION_TYPE
    const char* qt_platform = nullptr;      // QT_QPA_PLATFORM

    static SessionEnvironment of_process();
};

// A Wayland session: a Wayland display is named, or the session says it is one.
bool is_wayland_session(const SessionEnvironment& environment);

// The window system platform the program should ask Qt for, when it should choose one: in a
// Wayland session the program runs as an X11 client (through XWayland), where window places,
// toasts, shadows and always-on-top behave as on X11, unless the user named a platform or the
// session has no X server beside it.
std::optional<std::string> chosen_platform(const SessionEnvironment& environment);

}  // namespace yy
