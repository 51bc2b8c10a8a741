#pragma once
#include <optional>

namespace yy {

// How long one request may take: connecting (name resolution included) and stalling while
// sending or receiving (less than 1 byte a second).
struct RequestTimeouts {
    long connect_ms;
    long stall_s;
};

// The time-outs for `timeout_s` seconds: at least 1 is taken as given; not given, 0 or negative
// gives 15 s; exactly -1 keeps the client's usual limits (connect 60 s, stall 30 s).
RequestTimeouts request_timeouts(std::optional<int> timeout_s);

}  // namespace yy
