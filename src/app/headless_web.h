#pragma once
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "app/main_tasks.h"
#include "app/web_port_base.h"
#include "monitor/health_board.h"

namespace yy {

class HeadlessRuns;
class SettingsModel;
class SourceStarts;
class WorkerLauncher;

// The headless runner as the web page sees it: the rows read on the page's threads from the
// settings model, the health board and a copy of which sources run; starts and stops handed to
// the main thread, as a start by hand that holds whatever 自启设置 says.
class HeadlessWebPort : public LaunchedMonitorPort {
  public:
    HeadlessWebPort(SettingsModel& model, std::shared_ptr<const HealthBoard> health,
                    MainTasks& tasks, HeadlessRuns& runs, const SourceStarts& starts,
                    WorkerLauncher& launcher);

    std::vector<SourceRow> sources() override;
    std::string start(const std::string& name) override;
    std::string stop(const std::string& name) override;

    // On the main thread, after anything may have started or stopped.
    void note_runs();

  private:
    std::string by_hand(const std::string& name, bool start);

    std::shared_ptr<const HealthBoard> health_;
    MainTasks& tasks_;
    HeadlessRuns& runs_;
    const SourceStarts& starts_;
    std::mutex mutex_;
    std::set<std::string, std::less<>> running_;
};

}  // namespace yy
