/*
 * Puts date-times on one millisecond scale, so that a post's time text and the present moment can
 * be compared. Post text goes through read_date_time(), which splits and checks it, and then
 * time_scale_ms(); the present goes from the system clock through local_date_time() into the same
 * function. The scale counts wall-clock fields and knows no time zone, so both sides must be in
 * the same local time to compare.
 */
#include "time_scale.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace yy {

namespace {

constexpr std::int64_t kOffsetSeconds = 8 * 3600;

bool is_valid(const LocalDateTime& t) {
    using namespace std::chrono;
    // Negative parts need no test because read_number() accepts no sign. With 100 as the lowest
    // year, no readable text can fall before kUnreadableTimeMs.
    if (t.year < 100 || t.year > 9999 || t.hour > 23 || t.minute > 59 || t.second > 59) {
        return false;
    }
    return year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                          day{static_cast<unsigned>(t.day)}}
        .ok();
}

bool starts_with_at(std::string_view text, std::size_t pos, std::string_view what) {
    return text.substr(pos, what.size()) == what;
}

// Reads 1..max_digits digits at pos.
std::optional<int> read_number(std::string_view text, std::size_t& pos, int max_digits) {
    int value = 0;
    int digits = 0;
    // The digit limit also splits parts written without separators: "20240105" gives 2024, 1 and
    // 5.
    while (digits < max_digits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    return value;
}

// Skips one optional separator after a part: one of - . / : or the part's own suffixes.
void skip_separator(std::string_view text, std::size_t& pos,
                    std::initializer_list<std::string_view> suffixes) {
    if (pos >= text.size()) {
        return;
    }
    // Just one separator is skipped, so in "2024--1-5" the month finds no digit and the whole text
    // is refused.
    for (char c : {'-', '.', '/', ':'}) {
        if (text[pos] == c) {
            ++pos;
            return;
        }
    }
    for (std::string_view s : suffixes) {
        if (starts_with_at(text, pos, s)) {
            pos += s.size();
            return;
        }
    }
}

std::optional<LocalDateTime> read_date_time(std::string_view text) {
    LocalDateTime t;
    t.month = 0;
    t.day = 0;
    int* parts[] = {&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second};
    const int max_digits[] = {4, 2, 2, 2, 2, 2};
    const std::initializer_list<std::string_view> suffixes[] = {{"年"}, {"月"}, {" ", "日"},
                                                                {"时"}, {"分"}, {}};
    std::size_t pos = 0;
    for (int i = 0; i < 6; ++i) {
        auto value = read_number(text, pos, max_digits[i]);
        if (!value) {
            if (i < 3) {
                return std::nullopt;  // a date needs year, month and day
            }
            // The time may stop early and the parts not reached stay 0: "2024-1-5 9" is 09:00:00.
            break;
        }
        *parts[i] = *value;
        if (i < 5) {
            skip_separator(text, pos, suffixes[i]);
        }
    }
    // Leftover text means the format was not understood. The exception is "秒", and whatever
    // follows it is ignored.
    if (pos < text.size() && !starts_with_at(text, pos, "秒")) {
        return std::nullopt;
    }
    if (!is_valid(t)) {
        return std::nullopt;
    }
    return t;
}

}  // namespace

// The date must exist, as the conversion to days does not check it; read_date_time() does so for
// post texts.
std::int64_t time_scale_ms(const LocalDateTime& t) {
    using namespace std::chrono;
    const sys_days date{year{t.year} / month{static_cast<unsigned>(t.month)} /
                        day{static_cast<unsigned>(t.day)}};
    // Days are widened to 64 bits before the multiplication, since seconds since 1970 outgrow 32
    // bits in 2038. For 1970-01-02 00:00:00 this is 86400 - 28800 = 57600 seconds.
    const std::int64_t seconds = std::int64_t{date.time_since_epoch().count()} * 86400 +
                                 t.hour * 3600 + t.minute * 60 + t.second - kOffsetSeconds;
    return seconds * 1000 + t.millisecond;
}

std::int64_t post_time_ms(std::string_view text) {
    auto t = read_date_time(text);
    if (!t) {
        return kUnreadableTimeMs;
    }
    return time_scale_ms(*t);
}

LocalDateTime local_date_time(std::time_t seconds) {
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &seconds);
#else
    localtime_r(&seconds, &tm);
#endif
    // std::tm counts years from 1900 and months from 0.
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                         tm.tm_min,         tm.tm_sec,     0};
}

LocalDateTime local_now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    LocalDateTime local = local_date_time(system_clock::to_time_t(now));
    // Taken from the same clock reading as the seconds, so the two parts belong to one moment.
    local.millisecond =
        static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return local;
}

// Equals Unix milliseconds only where local time is UTC+8; on a machine set to UTC it is 28800000
// lower.
std::int64_t now_ms() {
    return time_scale_ms(local_now());
}

}  // namespace yy
