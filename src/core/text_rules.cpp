/*
 * Turns settings kept as text into numbers, flags and trimmed pieces, without any state. Malformed
 * numbers never raise an error: leading_integer() falls back to 0 or saturates, and
 * seconds_text_ms() builds on it. The trim functions return views into the caller's text, which
 * must outlive them.
 */
#include "text_rules.h"

#include <algorithm>
#include <limits>

namespace yy {

int leading_integer(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    constexpr std::int64_t kLimit = std::numeric_limits<int>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit) {
            // One past the limit marks an overflow and further digits keep it there, so the 64-bit
            // value cannot overflow itself. Negated it is exactly the lowest int, -2147483648; a
            // positive one is cut to 2147483647 below.
            value = kLimit + 1;
        }
    }
    if (negative) {
        return static_cast<int>(-value);
    }
    return static_cast<int>(value > kLimit ? kLimit : value);
}

bool flag_from_text(std::string_view text) {
    return text == "真";
}

std::string flag_text(bool flag) {
    return flag ? "真" : "假";
}

bool is_control_character(char c) {
    // Where char is signed, the bytes of UTF-8 Chinese text are negative and would count as below
    // 0x20 without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool has_control_character(std::string_view text) {
    return std::ranges::any_of(text, is_control_character);
}

std::string_view trim_blanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // A text of blanks alone has to leave here, since substr(npos) would throw.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string_view trim_white_space(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::chrono::milliseconds seconds_text_ms(std::string_view text) {
    return std::chrono::seconds{std::max(0, leading_integer(text))};
}

}  // namespace yy
