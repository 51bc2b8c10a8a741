#include "web/request_timeouts.h"

#include <algorithm>

#include "core/text_rules.h"

namespace yy {

namespace {

// A request without a time-out of its own gives up after this many seconds.
constexpr long kDefaultSeconds = 15;
// The client's usual limits, kept by a time-out of exactly -1.
constexpr RequestTimeouts kUsualTimeouts{60'000, 30};
// So that the milliseconds fit a 32-bit long.
constexpr int kLongestSeconds = 2'000'000;

constexpr long long kIntervalsPerFetch = 4;

}  // namespace

RequestTimeouts request_timeouts(std::optional<int> timeout_s) {
    if (timeout_s == -1) {
        return kUsualTimeouts;
    }
    const long seconds =
        timeout_s.value_or(0) >= 1 ? std::min(*timeout_s, kLongestSeconds) : kDefaultSeconds;
    return {seconds * 1000, seconds};
}

int list_fetch_deadline_s(std::string_view interval) {
    const long long seconds = seconds_text_ms(interval).count() / 1000;
    return static_cast<int>(std::clamp(kIntervalsPerFetch * seconds,
                                       static_cast<long long>(kDefaultSeconds),
                                       static_cast<long long>(kLongestListFetchSeconds)));
}

}  // namespace yy
