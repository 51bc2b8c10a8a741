/*
 * Works out which desktop features the session lacks and remembers which of them the user has been
 * told about. desktop_limits() turns the session facts into codes with texts; limits_seen()
 * compares the codes with the stored setting, and seen_with() gives the setting to store after
 * showing them. Only codes are stored, so a text can be reworded without being shown again, while
 * a renamed code counts as new.
 */
#include "desktop/desktop_limits.h"

#include <algorithm>
#include <sstream>

namespace yy {

namespace {

constexpr std::string_view kKeysInWindow =
    "老板键和快捷关闭键只在本程序的窗口有焦点时有效（XWayland 下的限制）。要在其他程序前台时使用，"
    "请在桌面的键盘设置中添加自定义快捷键，命令为 yingyan --toggle（隐藏或显示窗口）和 "
    "yingyan --quit（保存并退出）；提供全局快捷键门户（GlobalShortcuts，如 KDE Plasma）的桌面上，"
    "程序会自动通过门户注册这两个按键。";
constexpr std::string_view kNoKeys =
    "老板键和快捷关闭键在此会话中无效（原生 Wayland 下没有全局热键）。请在桌面的键盘设置中添加"
    "自定义快捷键，命令为 yingyan --toggle 和 yingyan --quit，或不设置 QT_QPA_PLATFORM=wayland，"
    "让程序经 XWayland 运行。";
constexpr std::string_view kNoOnTopNative =
    "窗口置顶不被此桌面遵守（原生 Wayland）。不设置 QT_QPA_PLATFORM=wayland，让程序经 XWayland "
    "运行，或使用桌面窗口菜单（Alt+空格）中的置顶。";
constexpr std::string_view kNoOnTop =
    "窗口置顶不被此桌面的窗口管理器遵守。可使用桌面窗口菜单（Alt+空格）中的置顶，如果桌面提供。";
constexpr std::string_view kNoTray =
    "此桌面没有系统托盘：点 × 时窗口最小化，而不是收进托盘。GNOME 可安装托盘扩展"
    "（如 gnome-shell-extension-appindicator）后重新启动程序。";

// Empty pieces are dropped, so an empty setting gives no codes rather than one empty code. A code
// must not contain a comma, or it would be split here and never match.
std::vector<std::string> codes_of(std::string_view seen) {
    std::vector<std::string> codes;
    std::stringstream list{std::string(seen)};
    for (std::string code; std::getline(list, code, ',');) {
        if (!code.empty()) {
            codes.push_back(code);
        }
    }
    return codes;
}

}  // namespace

std::vector<DesktopLimit> desktop_limits(const SessionFacts& facts) {
    std::vector<DesktopLimit> limits;
    // The two key limits exclude each other, and hotkeys served by the portal give neither.
    if (facts.wayland_session && facts.hotkeys == HotkeyService::x11) {
        limits.push_back({"keys-in-window", std::string(kKeysInWindow)});
    }
    if (facts.wayland_session && facts.hotkeys == HotkeyService::none) {
        limits.push_back({"no-keys", std::string(kNoKeys)});
    }
    // Unlike the keys and the tray, this is judged in every session, because an X11 window manager
    // may ignore always-on-top too.
    if (!facts.keeps_on_top) {
        limits.push_back(
            {"no-on-top", std::string(facts.native_wayland ? kNoOnTopNative : kNoOnTop)});
    }
    if (facts.wayland_session && !facts.tray_host) {
        limits.push_back({"no-tray", std::string(kNoTray)});
    }
    return limits;
}

std::string limits_text(const std::vector<DesktopLimit>& limits) {
    std::string text;
    for (const DesktopLimit& limit : limits) {
        text += (text.empty() ? "" : "\n") + ("● " + limit.text);
    }
    return text;
}

std::string limit_codes(const std::vector<DesktopLimit>& limits) {
    std::string codes;
    for (const DesktopLimit& limit : limits) {
        codes += (codes.empty() ? "" : ",") + limit.code;
    }
    return codes;
}

bool limits_seen(const std::vector<DesktopLimit>& limits, std::string_view seen) {
    const std::vector<std::string> known = codes_of(seen);
    // Whole codes are compared, not substrings. With no limits the answer is true, so there is
    // nothing to show.
    return std::ranges::all_of(limits, [&](const DesktopLimit& limit) {
        return std::ranges::find(known, limit.code) != known.end();
    });
}

// Codes the present session does not have are kept, so moving between two desktops does not bring
// old notices back. Seen "no-tray" with the limits "no-keys" and "no-tray" gives
// "no-tray,no-keys".
std::string seen_with(const std::vector<DesktopLimit>& limits, std::string_view seen) {
    std::vector<std::string> known = codes_of(seen);
    std::string joined;
    for (const DesktopLimit& limit : limits) {
        if (std::ranges::find(known, limit.code) == known.end()) {
            known.push_back(limit.code);
        }
    }
    for (const std::string& code : known) {
        joined += (joined.empty() ? "" : ",") + code;
    }
    return joined;
}

}  // namespace yy
