#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace yy {

// The whole number a text begins with after leading blanks (a sign allowed), else 0.
// Values beyond the 32-bit range saturate.
int leading_integer(std::string_view text);

// A number of seconds kept as text (an interval, a stay), in milliseconds; none below 0.
std::chrono::milliseconds seconds_text_ms(std::string_view text);

// Flags are stored as "真" or "假"; only "真" reads as yes.
bool flag_from_text(std::string_view text);
std::string flag_text(bool flag);

// An ASCII control character: C0 (the tab and line breaks too) or DEL.
bool is_control_character(char c);
bool has_control_character(std::string_view text);

// The text without leading and trailing blanks (spaces and tabs).
std::string_view trim_blanks(std::string_view text);

// The text without leading and trailing ASCII white space (blank, tab, CR, LF, FF, VT).
std::string_view trim_white_space(std::string_view text);

}  // namespace yy
