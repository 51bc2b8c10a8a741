#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace yy {

// Who serves the program's global hotkeys.
enum class HotkeyService { portal, x11, none };

// What the desktop session gives the program.
struct SessionFacts {
    bool wayland_session = false;
    // The window runs on Qt's Wayland platform rather than through XWayland.
    bool native_wayland = false;
    HotkeyService hotkeys = HotkeyService::x11;
    // The window manager honours always-on-top (false natively on Wayland, and under a window
    // manager that does not list it, as Weston's XWayland one).
    bool keeps_on_top = true;
    // A notification area to put the tray icon in.
    bool tray_host = true;
};

// A desktop feature the session cannot give: a short code, and the plain words for the user,
// with what to do instead.
struct DesktopLimit {
    std::string code;
    std::string text;
};

// The limits of the session, in a fixed order. The keys and the tray are only judged in a
// Wayland session: elsewhere the keys are the X server's own and a missing tray is the
// desktop's known choice.
std::vector<DesktopLimit> desktop_limits(const SessionFacts& facts);

// The limits as one text, a line each; "" when there are none.
std::string limits_text(const std::vector<DesktopLimit>& limits);

// The codes of the limits, comma-separated.
std::string limit_codes(const std::vector<DesktopLimit>& limits);

// Whether every limit was among those shown before (`seen`: codes, comma-separated, as the
// setting of the limits already shown keeps them); a limit the session did not have before is
// news.
bool limits_seen(const std::vector<DesktopLimit>& limits, std::string_view seen);
// The setting once the limits have been shown too: the codes seen before and theirs.
std::string seen_with(const std::vector<DesktopLimit>& limits, std::string_view seen);

}  // namespace yy
