#pragma once
#include <string>
#include <string_view>

namespace yy {

// The address a page's relative links resolve against: its first <base> element that has an
// href, resolved against the page's own address, as a browser takes it; the page's address
// when it has none before the <body> tag (where bases belong), or when the base is no http or
// https address.
std::string html_page_base(std::string_view page_url, std::string_view html);

}  // namespace yy
