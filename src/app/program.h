#pragma once
#include <QObject>
#include <QPointer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "alerts/mail_settings.h"
#include "app/maker_services.h"
#include "build_settings.h"
#include "core/source.h"
#include "monitor/health_board.h"
#include "monitor/source_starts.h"
#include "monitor/worker_launcher.h"
#include "store/config_store.h"
#include "store/settings_model.h"
#include "ui/monitor/monitor_controller.h"
#include "webui/post_feed.h"

namespace yy {

class AccountFlow;
class AlertSound;
class ConfigFollow;
class CustomBoards;
class CustomController;
class CustomListSinks;
class CustomSourcesWindow;
class DesktopShell;
class GlobalHotkeys;
class SystemStart;
class TrayIcon;
class WindowOptions;
class MainWindow;
class RunLogOpener;
class SettingsBinder;
class ThemeSwitcher;
class ToastManager;
class UiPostSink;
class WebPage;
class WindowWebPort;

// Where the program finds its files and its peers. Tests point these at a temporary directory
// and local servers.
struct ProgramSetup {
    std::filesystem::path directory;         // holds Config.edb and Journal.edb
    std::function<Source(SourceId)> source;  // empty: the catalog at the user's addresses
    SmtpEndpoint smtp;
    // None: the 论坛地址 setting (the build's forum host unless the user changed it); empty: the
    // forum is never asked.
    std::optional<std::string> forum;
    bool login_browser = true;  // false: page 4 shows no browser (tests)
    std::chrono::milliseconds pause = MonitorController::kPause;
    MakerSetup maker;  // no update check unless a primary server is set
    // Start with the system; the desktop's own when empty.
    std::shared_ptr<SystemStart> system_start;
};

// The assembled program: the store, the settings model, the main window with its controller
// and the workers with their real alerts. The forum login and the desktop side are pieces of
// their own (AccountFlow, DesktopShell) that the program wires in.
class Program : public QObject {
    Q_OBJECT

  public:
    // The workers, and the mails and pushes of posts already found, get this long in all at the
    // end, so the program ends within a second.
    static constexpr std::chrono::milliseconds kEndGrace{800};

    explicit Program(ProgramSetup setup);
    ~Program() override;

    // Without an update server, opens the main window at once (see open_main); otherwise starts
    // the update check, whose outcome opens the main window, offers the update or ends the
    // program (`finished`). False when the program must end now.
    bool start();
    // Opens the files (a failure is shown in a message box; the program must then end), builds
    // and shows the main window, loads the configuration into it and starts the monitors.
    bool open_main();

    // The configuration save; false when it was refused (its message has been shown). Both
    // hotkeys are released first, whatever the outcome.
    bool save();
    // A save that no load follows: the hotkeys are registered again after it, so the boss key
    // keeps working while the window is in the tray.
    bool save_and_keep_hotkeys();
    // The program is ending: stops every worker and gives them up to a second to end, then the
    // mails and pushes already handed in a little longer to go out. Returns whether all ended.
    bool stop_workers();

    MainWindow& window() const { return *window_; }
    SettingsModel& settings() { return model_; }
    MonitorController& controller() const { return *controller_; }
    CustomBoards& custom_boards() const { return *custom_boards_; }
    CustomController& custom_controller() const { return *custom_controller_; }
    // The 自定义来源 window, opened or brought to the front.
    CustomSourcesWindow& open_custom_sources_window();
    ConfigStore& store() { return store_; }
    ToastManager& toasts() const { return *toasts_; }
    const HealthBoard& health() const { return *health_; }
    MakerServices& maker() const { return *maker_; }
    GlobalHotkeys& hotkeys() const;
    TrayIcon& tray() const;
    WindowOptions& window_options() const;

    // The boss key: hides the window and the tray icon, or shows both again; with
    // 老板键不弹窗 the toasts are closed and held back while hidden.
    void toggle_boss_key();
    // Quick close and the tray menu's 退出程序: the program ends without a question.
    void quick_close();
    // Another start on the same data folder: the window comes forward, out of the tray.
    void bring_forward();

  signals:
    // The configuration load, with its automatic starts, and the start of 拾贝阁 are done.
    void started();
    // The program has ended: saved, out of the tray, a second after the window went.
    void finished();

  private:
    void build_window();
    // The custom sources' menu group, boards and start buttons, and their window.
    void build_custom_sources();
    void wire_address_page();
    void wire_actions();
    void wire_push_page();
    // Runs `then` once the load, its account check and its automatic starts are done.
    void load_configuration_into_window(std::function<void()> then);
    void wire_account();
    void save_with_confirmation();
    void save_remote();
    void exit_with_confirmation();
    void end_after_save();
    void build_desktop();
    // Says, on the settings page and once in a message, what this desktop session cannot give.
    void tell_desktop_limits();
    // Another process changed Config.edb: its theme and hotkeys take effect at once.
    void apply_outside_change(const AppSettings& before, const AppSettings& after);
    void end_program();
    // Serves the web page when web.on is set; "" when it is served or off, else why not.
    std::string serve_web();
    // 网页访问 on the 程序设置 page: its controls show the stored settings, 保存 stores them
    // with the checks of `yingyan config` and serves the page anew.
    void wire_web_access();
    void show_web_access();
    void save_web_access();

    ProgramSetup setup_;
    ConfigStore store_;
    SettingsModel model_;
    std::unique_ptr<MakerServices> maker_;  // before the window, which uses it until it goes
    std::shared_ptr<HealthBoard> health_ = std::make_shared<HealthBoard>();
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<RunLogOpener> run_log_;
    std::unique_ptr<UiPostSink> sink_;
    std::unique_ptr<CustomListSinks> custom_sinks_;
    CustomBoards* custom_boards_ = nullptr;
    CustomController* custom_controller_ = nullptr;
    QPointer<CustomSourcesWindow> custom_window_;
    std::unique_ptr<ToastManager> toasts_;
    std::unique_ptr<AlertSound> sound_;
    SettingsBinder* binder_ = nullptr;
    MonitorController* controller_ = nullptr;
    ThemeSwitcher* theme_ = nullptr;
    ConfigFollow* follow_ = nullptr;
    AccountFlow* account_ = nullptr;
    DesktopShell* shell_ = nullptr;
    bool ending_ = false;
    PostRelay web_posts_;
    // Last members: destroyed first, so the workers end before what they use goes away.
    std::unique_ptr<WorkerLauncher> launcher_;
    std::unique_ptr<SourceStarts> starts_;
    // Before the workers and the windows it reads from end, the page ends.
    std::unique_ptr<WindowWebPort> web_port_;
    std::unique_ptr<WebPage> web_;
};

}  // namespace yy
