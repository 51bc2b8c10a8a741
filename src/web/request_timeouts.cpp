#include "web/request_timeouts.h"

#include <algorithm>

namespace yy {

RequestTimeouts request_timeouts(std::optional<int> timeout_s) {
    if (timeout_s == -1) {
        return {60'000, 30};
    }
    // Capped so the milliseconds fit a 32-bit long.
    const long seconds = timeout_s.value_or(0) >= 1 ? std::min(*timeout_s, 2'000'000) : 15;
    return {seconds * 1000, seconds};
}

}  // namespace yy
