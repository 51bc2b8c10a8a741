#pragma once
#include <optional>
#include <string_view>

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

// A list page comes whole within its deadline or the fetch counts as a time-out: a server that
// drips (two bytes a second pass the stall check) would otherwise silence its source for ever.
inline constexpr int kLongestListFetchSeconds = 60;
// The deadline of a source with that interval (seconds, as text): four intervals, at least a
// request's own time-out, at most kLongestListFetchSeconds.
int list_fetch_deadline_s(std::string_view interval);

}  // namespace yy
