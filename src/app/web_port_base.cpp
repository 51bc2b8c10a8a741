#include "app/web_port_base.h"

#include "monitor/worker_launcher.h"
#include "store/settings_model.h"

namespace yy {

std::string LaunchedMonitorPort::forum_login() {
    return model_.forum_cookie().empty() ? "未登录" : "已登录";
}

std::string LaunchedMonitorPort::test_mail() {
    return launcher_.mail().send_test().message;
}

std::string LaunchedMonitorPort::test_push(const std::string& channel) {
    const PushOutcome outcome = launcher_.push().send_test(channel);
    if (outcome.ok) {
        return {};
    }
    return outcome.reason.empty() ? "推送失败" : outcome.reason;
}

}  // namespace yy
