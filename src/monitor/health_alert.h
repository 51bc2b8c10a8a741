#pragma once
#include <functional>
#include <vector>

#include "health_watch.h"

namespace yy {

// The health alert of the program: every channel (mail, push) tells of the change, but only
// while `enabled` says the user wants health alerts; it is asked at each change.
HealthAlert health_alert(std::function<bool()> enabled, std::vector<HealthAlert> channels);

}  // namespace yy
