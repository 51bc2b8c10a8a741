#include "web/request_timeouts.h"

#include <algorithm>

namespace yy {

namespace {

// A request without a time-out of its own gives up after this many seconds.
constexpr long kDefaultSeconds = 15;
// The client's usual limits, kept by a time-out of exactly -1.
constexpr RequestTimeouts kUsualTimeouts{60'000, 30};
// So that the milliseconds fit a 32-bit long.
constexpr int kLongestSeconds = 2'000'000;

}  // namespace

RequestTimeouts request_timeouts(std::optional<int> timeout_s) {
    if (timeout_s == -1) {
        return kUsualTimeouts;
    }
    const long seconds =
        timeout_s.value_or(0) >= 1 ? std::min(*timeout_s, kLongestSeconds) : kDefaultSeconds;
    return {seconds * 1000, seconds};
}

}  // namespace yy
