#pragma once
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

#include "core/time_scale.h"
#include "service/update_check.h"
#include "ui/home/link_buttons.h"

namespace yy {

class Announcement;
class MainWindow;
class ToastManager;
class UpdateWindow;

// The maker's side of the program: what it is told by the build settings (tests point it at
// local servers).
struct MakerSetup {
    UpdateServers update_servers{};  // an empty primary: no update check
    std::chrono::milliseconds update_period = std::chrono::hours{3};
    std::string qq_group{};
    std::string feedback{};
    std::string maker_site{};
    DonationLinks donation{};
    std::function<LocalDateTime()> clock = local_now;
};

// The build settings' addresses.
MakerSetup maker_setup_from_build();

// The update check at start and every three hours, the update window, the announcement, the
// clock and the link buttons. The checks run off the user-interface thread; their results are
// applied on it.
class MakerServices : public QObject {
    Q_OBJECT

  public:
    explicit MakerServices(MakerSetup setup);
    ~MakerServices() override;

    bool check_enabled() const { return check_.enabled(); }
    // Runs the first check; its outcome is one of the signals below.
    void check_at_start();
    // The three-hourly check, run now; one already under way is not doubled.
    void check_again();

    // The main window exists: the clock, the links and the donation window.
    void attach(MainWindow& window, ToastManager& toasts);
    // The configuration is loaded and 拾贝阁 started: the announcement and the periodic check.
    void window_loaded();

    UpdateWindow& update_window() const { return *update_window_; }
    const MakerLinks& links() const { return links_; }

  signals:
    // The start's check named the program's own version: open the databases and the window.
    void open_main_requested();
    // The program must end; with the main window open, after saving the configuration.
    void end_requested();

  private:
    void apply(const UpdateResult& result);
    void offer_update(const std::string& notes);
    void update_now();

    MakerSetup setup_;
    UpdateCheck check_;
    MakerLinks links_;
    std::unique_ptr<UpdateWindow> update_window_;
    QFutureWatcher<UpdateResult> watcher_;
    QTimer period_;
    MainWindow* window_ = nullptr;
    ToastManager* toasts_ = nullptr;
    Announcement* announcement_ = nullptr;
};

}  // namespace yy
