#pragma once
#include <string>
#include <string_view>

namespace yy {

// The cookie text with every "Cookie:" (any letter case) removed; the blank after it stays.
std::string strip_cookie_prefix(std::string_view cookies);

// The cookie text of an answer: the "name=value" part of every line whose name is exactly
// "Set-Cookie", joined with "; ". Lines of `response_headers` are separated by CR LF.
std::string cookies_from_response(std::string_view response_headers);

}  // namespace yy
