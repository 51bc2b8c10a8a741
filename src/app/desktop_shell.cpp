#include "app/desktop_shell.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>

#include "desktop/desktop_session.h"
#include "platform/global_hotkeys.h"
#include "platform/on_top_support.h"
#include "platform/xdg_autostart.h"
#include "store/settings_model.h"
#include "ui/frame/main_window.h"
#include "ui/frame/tray_icon.h"
#include "ui/frame/window_options.h"
#include "ui/settings/autostart_action.h"
#include "ui/settings/autostart_settings_page.h"
#include "ui/settings/hotkey_capture_box.h"
#include "ui/settings/program_settings_page.h"
#include "ui/settings/settings_page.h"
#include "ui/toast/toast_manager.h"

namespace yy {

DesktopShell::DesktopShell(MainWindow& window, SettingsModel& model, ToastManager& toasts,
                           std::shared_ptr<SystemStart> system_start, Ports ports)
    : QObject(&window),
      window_(window),
      model_(model),
      toasts_(toasts),
      ports_(std::move(ports)),
      system_start_(system_start ? std::move(system_start) : std::make_shared<XdgAutostart>()),
      hotkeys_(GlobalHotkeys::create()),
      tray_(new TrayIcon(&window, window.theme())) {
    tray_->put_in_place();
    connect(tray_, &TrayIcon::show_requested, this, &DesktopShell::show_from_tray);
    connect(tray_, &TrayIcon::exit_requested, this, [this] { ports_.quick_close(); });
    connect(tray_, &TrayIcon::host_lost, this, &DesktopShell::show_after_tray_loss);
    ProgramSettingsPage* page = window_.settings()->program();
    attach_capture(page->boss_key_box());
    attach_capture(page->quick_close_box());
    window_options_ = new WindowOptions(&window_, page->always_on_top_box(), page->edge_hide_box());
    AutostartSettingsPage* autostart = window_.settings()->autostart();
    new AutostartAction(
        autostart->system_start_button(), autostart->group(),
        {.system = system_start_.get(),
         .executable = QCoreApplication::applicationFilePath().toStdString(),
         .store = ports_.store_autostart,
         .registered = [this] { return model_.snapshot().program_auto_start; },
         .show_registered =
             [this](bool registered) {
                 model_.update([registered](AppSettings& s) { s.program_auto_start = registered; });
             }});
}

DesktopShell::~DesktopShell() = default;

void DesktopShell::register_hotkeys() {
    const AppSettings settings = model_.snapshot();
    Hotkey boss;
    Hotkey::parse(settings.boss_key, boss);
    const int boss_id = hotkeys_->register_hotkey(boss, {"boss-key", "老板键：隐藏或显示鹰眼速递"},
                                                  [this] { toggle_boss_key(); });
    hotkeys_->table().boss_key_ids().push_back(boss_id);
    Hotkey quick;
    Hotkey::parse(settings.quick_close_key, quick);
    const int quick_id =
        hotkeys_->register_hotkey(quick, {"quick-close", "快捷关闭：保存设置并退出鹰眼速递"},
                                  [this] { ports_.quick_close(); });
    hotkeys_->table().quick_close_ids().push_back(quick_id);
}

bool DesktopShell::save_and_keep_hotkeys() {
    const bool saved = ports_.save();
    register_hotkeys();
    return saved;
}

// A minimised window counts as hidden: without a notification area the close box minimises,
// and the key must bring the window back from there too.
void DesktopShell::toggle_boss_key() {
    const bool silent = model_.snapshot().boss_key_no_popup;
    if (window_.isVisible() && !window_.isMinimized()) {
        if (silent) {
            toasts_.close_all();
        }
        window_.hide_keeping_place();
        tray_->remove();
    } else {
        if (silent) {
            toasts_.resume();
        }
        window_.bring_back();
        tray_->put_in_place();
    }
}

void DesktopShell::show_from_tray() {
    window_.bring_back();
    tray_->put_in_place();
}

void DesktopShell::bring_forward() {
    if (!ports_.ending()) {
        if (!window_.isVisible() && model_.snapshot().boss_key_no_popup) {
            toasts_.resume();
        }
        show_from_tray();
    }
}

// A window in the tray of a host that quit could not be reached any more but by the boss key.
void DesktopShell::show_after_tray_loss() {
    if (!window_.isVisible() && !ports_.ending()) {
        window_.bring_back();
    }
}

// Without a notification area the window is minimised instead of hidden, so that it can
// always be brought back.
void DesktopShell::close_window() {
    if (TrayIcon::available()) {
        window_.hide_keeping_place();
    } else {
        window_.showMinimized();
    }
    save_and_keep_hotkeys();
    tray_->put_in_place();
}

std::vector<DesktopLimit> DesktopShell::desktop_limits() const {
    return yy::desktop_limits(
        {.wayland_session = is_wayland_session(SessionEnvironment::of_process()),
         .native_wayland = QGuiApplication::platformName().startsWith(QStringLiteral("wayland")),
         .hotkeys = hotkeys_->service(),
         .keeps_on_top = desktop_keeps_on_top(),
         .tray_host = TrayIcon::available()});
}

}  // namespace yy
