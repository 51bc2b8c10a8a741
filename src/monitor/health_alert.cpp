#include "health_alert.h"

namespace yy {

HealthAlert health_alert(std::function<bool()> enabled, MailSender& mail, PushSender* push) {
    return [enabled = std::move(enabled), &mail, push](const SourceNotice& n) {
        if (!enabled()) {
            return;
        }
        mail.send_notice(n);
        if (push != nullptr) {
            push->push_notice(n);
        }
    };
}

}  // namespace yy
