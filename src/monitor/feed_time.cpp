#include "monitor/feed_time.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <optional>

#include "core/time_scale.h"
#include "web/text_cut.h"

namespace yy {

namespace {

struct FeedTime {
    LocalDateTime wall;
    bool has_time = false;
    std::optional<int> offset_minutes;  // none: the time is local already
};

// A cursor over the text; each reader moves it only past what it took.
struct Reading {
    std::string_view text;
    std::size_t pos = 0;

    bool done() const { return pos >= text.size(); }
    bool digit_next() const { return !done() && text[pos] >= '0' && text[pos] <= '9'; }
    bool take(std::string_view what) {
        if (text.substr(pos, what.size()) != what) {
            return false;
        }
        pos += what.size();
        return true;
    }
    bool take_one_of(std::initializer_list<std::string_view> options) {
        for (std::string_view option : options) {
            if (take(option)) {
                return true;
            }
        }
        return false;
    }
    void skip_blanks() {
        while (!done() && (text[pos] == ' ' || text[pos] == '\t')) {
            ++pos;
        }
    }
    // min_digits to max_digits decimal digits.
    std::optional<int> number(std::size_t min_digits, std::size_t max_digits) {
        const std::size_t from = pos;
        int value = 0;
        while (pos - from < max_digits && digit_next()) {
            value = value * 10 + (text[pos++] - '0');
        }
        if (pos - from < min_digits) {
            pos = from;
            return std::nullopt;
        }
        return value;
    }
    std::string_view letters() {
        const std::size_t from = pos;
        while (!done() &&
               ((text[pos] >= 'A' && text[pos] <= 'Z') || (text[pos] >= 'a' && text[pos] <= 'z'))) {
            ++pos;
        }
        return text.substr(from, pos - from);
    }
};

// "May", "Sep", "Sept", "September": the first three letters name the month.
std::optional<int> month_of(std::string_view name) {
    static constexpr std::array<std::string_view, 12> kMonths = {
        "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    if (name.size() < 3) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        if (equals_ignore_case(name.substr(0, 3), kMonths[i])) {
            return static_cast<int>(i) + 1;
        }
    }
    return std::nullopt;
}

// The zone names of RFC 822. CST is China Standard Time here, as Chinese feeds mean it, not
// the US Central time RFC 822 gives it.
std::optional<int> named_zone_minutes(std::string_view name) {
    struct Zone {
        std::string_view name;
        int minutes;
    };
    static constexpr std::array<Zone, 12> kZones = {{{"UT", 0},
                                                     {"UTC", 0},
                                                     {"GMT", 0},
                                                     {"Z", 0},
                                                     {"CST", 8 * 60},
                                                     {"EST", -5 * 60},
                                                     {"EDT", -4 * 60},
                                                     {"CDT", -5 * 60},
                                                     {"MST", -7 * 60},
                                                     {"MDT", -6 * 60},
                                                     {"PST", -8 * 60},
                                                     {"PDT", -7 * 60}}};
    for (const Zone& zone : kZones) {
        if (equals_ignore_case(name, zone.name)) {
            return zone.minutes;
        }
    }
    return std::nullopt;
}

// "+0800", "+08:00", "+08", "Z", "GMT"; nothing at all is a local time. False for a zone that
// cannot be read.
bool read_zone(Reading& r, std::optional<int>& minutes) {
    r.skip_blanks();
    const bool east = r.take("+");
    if (east || r.take("-")) {
        const auto hours = r.number(2, 2);
        r.take(":");
        const int mins = r.number(2, 2).value_or(0);
        if (!hours || *hours > 23 || mins > 59) {
            return false;
        }
        minutes = (east ? 1 : -1) * (*hours * 60 + mins);
        return true;
    }
    const std::string_view name = r.letters();
    if (name.empty()) {
        return true;
    }
    minutes = named_zone_minutes(name);
    return minutes.has_value();
}

// "10:20", "10:20:30", "10:20:30.250", "10时20分", "10时20分30秒".
bool read_clock(Reading& r, FeedTime& t) {
    const auto hour = r.number(1, 2);
    if (!hour || !r.take_one_of({":", "时"})) {
        return false;
    }
    const auto minute = r.number(1, 2);
    if (!minute) {
        return false;
    }
    const bool chinese = r.take("分");
    std::optional<int> second;
    if (r.take(":") || (chinese && r.digit_next())) {
        second = r.number(1, 2);
        if (!second) {
            return false;
        }
        r.take("秒");
        if (r.take_one_of({".", ","}) && !r.number(1, 9)) {
            return false;
        }
        while (r.digit_next()) {
            ++r.pos;  // fractions finer than nanoseconds
        }
    }
    t.wall.hour = *hour;
    t.wall.minute = *minute;
    t.wall.second = second.value_or(0) == 60 ? 59 : second.value_or(0);  // a leap second
    t.has_time = true;
    return true;
}

// The rest may hold a comment, as in "+0800 (CST)", and nothing else.
bool ends_here(Reading& r) {
    r.skip_blanks();
    if (r.take("(")) {
        r.pos = r.text.find(')', r.pos);
        if (r.pos == std::string_view::npos) {
            return false;
        }
        ++r.pos;
        r.skip_blanks();
    }
    return r.done();
}

// RFC 822/1123: "Mon, 20 May 2024 10:20:00 +0800", the day name and the seconds optional, the
// year of two digits as RFC 2822 reads it.
std::optional<FeedTime> read_mail_form(std::string_view text) {
    Reading r{text};
    FeedTime t;
    r.skip_blanks();
    if (!r.letters().empty() && !r.take(",")) {
        return std::nullopt;
    }
    r.skip_blanks();
    const auto day = r.number(1, 2);
    r.skip_blanks();
    const auto month = month_of(r.letters());
    r.skip_blanks();
    const std::size_t year_at = r.pos;
    const auto year = r.number(2, 4);
    if (!day || !month || !year) {
        return std::nullopt;
    }
    const std::size_t year_digits = r.pos - year_at;
    t.wall.year =
        year_digits == 4 ? *year : *year + (year_digits == 3 || *year >= 50 ? 1900 : 2000);
    t.wall.month = *month;
    t.wall.day = *day;
    r.skip_blanks();
    if (!read_clock(r, t) || !read_zone(r, t.offset_minutes) || !ends_here(r)) {
        return std::nullopt;
    }
    return t;
}

// What feeds made by Java's Date.toString() carry: "Mon May 20 10:20:00 CST 2024".
std::optional<FeedTime> read_java_form(std::string_view text) {
    Reading r{text};
    FeedTime t;
    r.skip_blanks();
    if (r.letters().empty()) {
        return std::nullopt;
    }
    r.skip_blanks();
    const auto month = month_of(r.letters());
    r.skip_blanks();
    const auto day = r.number(1, 2);
    r.skip_blanks();
    if (!month || !day || !read_clock(r, t) || !read_zone(r, t.offset_minutes)) {
        return std::nullopt;
    }
    r.skip_blanks();
    const auto year = r.number(4, 4);
    if (!year || !ends_here(r)) {
        return std::nullopt;
    }
    t.wall.year = *year;
    t.wall.month = *month;
    t.wall.day = *day;
    return t;
}

// RFC 3339 and the numeric forms of Chinese feeds: "2024-05-20T10:20:00+08:00",
// "2024/5/20 10:20", "2024年5月20日 10时20分", "2024-05-20".
std::optional<FeedTime> read_numeric_form(std::string_view text) {
    Reading r{text};
    FeedTime t;
    r.skip_blanks();
    const auto year = r.number(4, 4);
    const bool year_ends = r.take_one_of({"-", "/", ".", "年"});
    const auto month = r.number(1, 2);
    const bool month_ends = r.take_one_of({"-", "/", ".", "月"});
    const auto day = r.number(1, 2);
    if (!year || !year_ends || !month || !month_ends || !day) {
        return std::nullopt;
    }
    r.take("日");
    t.wall.year = *year;
    t.wall.month = *month;
    t.wall.day = *day;
    const bool clock_follows = r.take_one_of({"T", "t"});
    r.skip_blanks();
    if ((clock_follows || r.digit_next()) && !read_clock(r, t)) {
        return std::nullopt;
    }
    if ((t.has_time && !read_zone(r, t.offset_minutes)) || !ends_here(r)) {
        return std::nullopt;
    }
    return t;
}

bool is_valid(const LocalDateTime& t) {
    using namespace std::chrono;
    return t.year >= 100 && t.year <= 9999 && t.hour <= 23 && t.minute <= 59 &&
           year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                          day{static_cast<unsigned>(t.day)}}
               .ok();
}

LocalDateTime local_wall_time(const FeedTime& t) {
    if (!t.offset_minutes) {
        return t.wall;
    }
    using namespace std::chrono;
    const sys_days date{year{t.wall.year} / month{static_cast<unsigned>(t.wall.month)} /
                        day{static_cast<unsigned>(t.wall.day)}};
    const std::int64_t seconds = std::int64_t{date.time_since_epoch().count()} * 86400 +
                                 t.wall.hour * 3600 + t.wall.minute * 60 + t.wall.second -
                                 *t.offset_minutes * 60;
    return local_date_time(static_cast<std::time_t>(seconds));
}

std::string shown(const FeedTime& t) {
    const LocalDateTime local = local_wall_time(t);
    char text[32];
    if (t.has_time) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local.year, local.month,
                      local.day, local.hour, local.minute);
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.year, local.month, local.day);
    }
    return text;
}

}  // namespace

std::string feed_time_text(std::string_view raw) {
    std::optional<FeedTime> read = read_numeric_form(raw);
    if (!read) {
        read = read_mail_form(raw);
    }
    if (!read) {
        read = read_java_form(raw);
    }
    if (!read || !is_valid(read->wall)) {
        return std::string(raw);
    }
    return shown(*read);
}

}  // namespace yy
