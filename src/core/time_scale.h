#pragma once
#include <cstdint>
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

LocalDateTime local_now();
std::int64_t now_ms();

}  // namespace yy
