#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace yy {

// One cookie as the embedded browser holds it.
struct BrowserCookie {
    std::string name;
    std::string value;
    std::string domain;  // ".example.com" also covers subdomains; "example.com" only that host
    std::string path;
    bool http_only = false;
};

// The cookie text the browser holds for the host's root page: the cookies visible to scripts
// merged with all of them (HTTP-only included), the latter first, in the browser's order. The
// text is read whole, however long.
std::string browser_cookies(const std::vector<BrowserCookie>& jar, std::string_view host);

}  // namespace yy
