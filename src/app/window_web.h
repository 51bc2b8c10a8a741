#pragma once
#include <QObject>
#include <chrono>
#include <functional>

#include "app/web_port_base.h"

namespace yy {

class CustomController;
class HealthBoard;
class MonitorController;

// The window as the web page sees it: every question and every start or stop is handed to the
// window's thread and waited for briefly on the page's own thread, so the page never holds the
// window up, and a start goes through the same buttons' path as a click.
class WindowWebPort : public LaunchedMonitorPort {
  public:
    struct Window {
        QObject& context;  // calls run on its thread, and are dropped once it has gone
        const HealthBoard& health;
        MonitorController& sites;
        CustomController& custom;
        std::function<void()> take_up_file;  // merges what Config.edb holds now
    };

    WindowWebPort(SettingsModel& model, WorkerLauncher& launcher, Window window);

    std::vector<SourceRow> sources() override;
    std::string start(const std::string& name) override;
    std::string stop(const std::string& name) override;
    NameValues working_settings() override;
    void settings_written() override;

  private:
    // Runs `task` on the window's thread; false when it did not run within the patience.
    bool on_window(std::function<void()> task);
    std::string set_running(const std::string& name, bool run);

    Window window_;
};

}  // namespace yy
