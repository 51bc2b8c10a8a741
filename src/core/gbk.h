#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace yy {

// Internal text is UTF-8. GBK pages are decoded as GB18030 (a superset); a byte sequence that
// is not valid becomes U+FFFD, so nothing is silently dropped.
std::string gbk_to_utf8(std::string_view bytes);

// The bytes as UTF-8 with every invalid sequence replaced by U+FFFD.
std::string valid_utf8(std::string_view bytes);

bool is_valid_utf8(std::string_view bytes);

// Length of the text in GBK bytes: 1 for ASCII, 2 for every other character.
std::size_t gbk_byte_length(std::string_view utf8);

}  // namespace yy
