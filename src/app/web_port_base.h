#pragma once
#include "webui/monitor_port.h"

namespace yy {

class SettingsModel;
class WorkerLauncher;

// What the window and the headless runner answer alike: the test mail and pushes go out through
// the launcher's own senders with the settings in use, the login is the model's.
class LaunchedMonitorPort : public MonitorPort {
  public:
    LaunchedMonitorPort(SettingsModel& model, WorkerLauncher& launcher)
        : model_(model), launcher_(launcher) {}

    std::string forum_login() override;
    SendTest test_mail() override;
    SendTest test_push(const std::string& channel) override;

  protected:
    SettingsModel& model_;

  private:
    WorkerLauncher& launcher_;
};

}  // namespace yy
