/*
 * Reads the session's environment variables and decides from them whether to ask Qt for the X11
 * platform.
 */
#include "desktop/desktop_session.h"

#include <cstdlib>
#include <string_view>

namespace yy {

namespace {

// A variable set to an empty text counts as unset.
bool named(const char* value) {
    return value != nullptr && *value != '\0';
}

}  // namespace

// The pointers refer to the process environment, so changing these variables later may invalidate
// them.
SessionEnvironment SessionEnvironment::of_process() {
    return {std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"), std::getenv("XDG_SESSION_TYPE"),
            std::getenv("QT_QPA_PLATFORM")};
}

bool is_wayland_session(const SessionEnvironment& environment) {
    return named(environment.wayland_display) ||
           (environment.session_type != nullptr &&
            std::string_view(environment.session_type) == "wayland");
}

std::optional<std::string> chosen_platform(const SessionEnvironment& environment) {
    // Nothing returned leaves the choice to Qt or to the user's own QT_QPA_PLATFORM.
    if (named(environment.qt_platform) || !named(environment.x_display) ||
        !is_wayland_session(environment)) {
        return std::nullopt;
    }
    return "xcb";
}

}  // namespace yy
