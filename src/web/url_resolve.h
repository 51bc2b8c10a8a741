#pragma once
#include <string>
#include <string_view>

namespace yy {

// The reference resolved against an absolute base address as RFC 3986 section 5.2 says:
// absolute, protocol-relative ("//host/p"), root-relative ("/p"), relative ("p", "../p"),
// query-only ("?q") and fragment-only ("#f") references. Blanks around the reference are
// ignored. Empty when the base is not absolute.
std::string resolve_url(std::string_view base, std::string_view reference);

// Whether the text is an http or https address with a host and nothing that may not travel in a
// request line (blanks, control characters).
bool is_web_address(std::string_view text);

}  // namespace yy
