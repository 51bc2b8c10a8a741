#include "account/browser_cookies.h"

#include "web/cookie_merge.h"

namespace yy {

namespace {

bool sent_to(const BrowserCookie& cookie, std::string_view host) {
    if (cookie.path != "/" && !cookie.path.empty()) {
        return false;
    }
    std::string_view domain = cookie.domain;
    if (!domain.starts_with('.')) {
        return domain == host;
    }
    domain.remove_prefix(1);
    return host == domain || (host.size() > domain.size() && host.ends_with(domain) &&
                              host[host.size() - domain.size() - 1] == '.');
}

std::string cookie_text(const std::vector<BrowserCookie>& jar, std::string_view host,
                        bool with_http_only) {
    std::string text;
    for (const BrowserCookie& cookie : jar) {
        if (sent_to(cookie, host) && (with_http_only || !cookie.http_only)) {
            text += (text.empty() ? "" : "; ") + cookie.name + "=" + cookie.value;
        }
    }
    return text;
}

}  // namespace

std::string browser_cookies(const std::vector<BrowserCookie>& jar, std::string_view host) {
    return merge(cookie_text(jar, host, false), cookie_text(jar, host, true));
}

}  // namespace yy
