#pragma once
#include <string>
#include <string_view>

namespace yy {

// The reference resolved against an absolute base address as RFC 3986 section 5.2 says:
// absolute, protocol-relative ("//host/p"), root-relative ("/p"), relative ("p", "../p"),
// query-only ("?q") and fragment-only ("#f") references. Blanks around the reference are
// ignored. Empty when the base is not absolute.
std::string resolve_url(std::string_view base, std::string_view reference);

// The base address and the path with exactly one "/" between them, whether or not the base ends
// in "/" or the path begins with one: "https://a.example/" and "/post/6.html" give
// "https://a.example/post/6.html". A query or fragment ("?page=2") is put on as it is. An empty
// path leaves the base as it is; an empty base gives an empty address (nothing is set up).
std::string join_url_path(std::string_view base, std::string_view path);

// The address as the URL standard reads one a page wrote: ASCII tabs and line breaks anywhere
// removed, C0 controls and blanks at either end cut off.
std::string written_url(std::string_view text);

// Whether the text is an http or https address with a host and nothing that may not travel in a
// request line (blanks, control characters).
bool is_web_address(std::string_view text);

}  // namespace yy
