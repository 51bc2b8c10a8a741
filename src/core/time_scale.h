#pragma once
#include <cstdint>
#include <ctime>
#include <string_view>

namespace yy {

struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The monitors' time scale: milliseconds from the local date-time 1970-01-01 08:00:00.
std::int64_t time_scale_ms(const LocalDateTime& t);

// A post's time text on the time scale; a text that cannot be read stands for 100-01-01 00:00:00.
std::int64_t post_time_ms(std::string_view text);
inline constexpr std::int64_t kUnreadableTimeMs = -59011488000000;

// The local date-time of a moment in seconds since 1970-01-01 00:00:00 UTC, whole seconds.
LocalDateTime local_date_time(std::time_t seconds);
LocalDateTime local_now();
std::int64_t now_ms();

}  // namespace yy
