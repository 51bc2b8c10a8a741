#pragma once
#include <QObject>
#include <functional>
#include <memory>

#include "desktop/autostart_switch.h"
#include "desktop/desktop_limits.h"

namespace yy {

class GlobalHotkeys;
class MainWindow;
class SettingsModel;
class ToastManager;
class TrayIcon;
class WindowOptions;

// The program on the desktop: the boss and quick-close keys, the tray icon, closing the window
// to the tray, the window options and the start with the system.
class DesktopShell : public QObject {
    Q_OBJECT

  public:
    struct Ports {
        // The configuration save; false when it was refused.
        std::function<bool()> save;
        // Writes the stored 开机自启 flag, and the source selections when asked to.
        std::function<bool(const AutostartSwitch::Finish&)> store_autostart;
        // Quick close and the tray menu's 退出程序.
        std::function<void()> quick_close;
        // Whether the program is ending: the window is then not brought back.
        std::function<bool()> ending;
    };

    DesktopShell(MainWindow& window, SettingsModel& model, ToastManager& toasts,
                 std::shared_ptr<SystemStart> system_start, Ports ports);
    ~DesktopShell() override;

    GlobalHotkeys& hotkeys() const { return *hotkeys_; }
    TrayIcon& tray() const { return *tray_; }
    WindowOptions& window_options() const { return *window_options_; }

    // Registers the two keys as the settings hold them.
    void register_hotkeys();
    // A save that no load follows: the keys are registered again after it.
    bool save_and_keep_hotkeys();
    // The boss key: hides the window and the tray icon, or shows both again; with
    // 老板键不弹窗 the toasts are closed and held back while hidden.
    void toggle_boss_key();
    // Another start on the same data folder: the window comes forward, out of the tray.
    void bring_forward();
    // The close box: the window goes to the tray (or is minimised without one), saved.
    void close_window();
    // What of the keys, always-on-top and the tray this desktop session cannot give.
    std::vector<DesktopLimit> desktop_limits() const;

  private:
    void show_from_tray();
    void show_after_tray_loss();

    MainWindow& window_;
    SettingsModel& model_;
    ToastManager& toasts_;
    Ports ports_;
    std::shared_ptr<SystemStart> system_start_;
    std::unique_ptr<GlobalHotkeys> hotkeys_;
    TrayIcon* tray_;
    WindowOptions* window_options_ = nullptr;
};

}  // namespace yy
