#include "health_alert.h"

namespace yy {

HealthAlert health_alert(std::function<bool()> enabled, std::vector<HealthAlert> channels) {
    return [enabled = std::move(enabled), channels = std::move(channels)](const HealthNotice& n) {
        if (!enabled()) {
            return;
        }
        for (const HealthAlert& channel : channels) {
            channel(n);
        }
    };
}

}  // namespace yy
