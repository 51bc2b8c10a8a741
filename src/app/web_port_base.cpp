#include "app/web_port_base.h"

#include "monitor/worker_launcher.h"
#include "store/settings_model.h"

namespace yy {

std::string LaunchedMonitorPort::forum_login() {
    return model_.forum_cookie().empty() ? "未登录" : "已登录";
}

MonitorPort::SendTest LaunchedMonitorPort::test_mail() {
    return [send = launcher_.mail().prepared_test()] { return send().message; };
}

MonitorPort::SendTest LaunchedMonitorPort::test_push(const std::string& channel) {
    return [send = launcher_.push().prepared_test(channel)]() -> std::string {
        const PushOutcome outcome = send();
        if (outcome.ok) {
            return {};
        }
        return outcome.reason.empty() ? "推送失败" : outcome.reason;
    };
}

}  // namespace yy
