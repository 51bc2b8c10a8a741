/*
 * Checks how a browser's cookie list is turned into the text of one Cookie header for a given
 * host. Cookies are filtered by domain, path and value, keep the order of the list and are joined
 * with a semicolon and a blank; an empty list gives an empty text.
 */
#include "account/browser_cookies.h"

#include <gtest/gtest.h>

namespace yy {
namespace {

// A domain with a leading dot also covers hosts below it, one without a dot just that host, which
// is why the shorter host gets "visible" alone. An empty path counts as the root. The value
// "deleted" marks a removed cookie, and "lookalike" matches the host's last letters but not a
// whole domain label.
TEST(BrowserCookies, TheHostsRootCookiesHttpOnlyIncludedInTheBrowsersOrder) {
    const std::vector<BrowserCookie> jar = {
        {"sid", "s1", "www.zuanke8.com", "/", true},
        {"other", "o", "www.example.com", "/", false},
        {"visible", "v1", ".zuanke8.com", "/", false},
        {"deep", "d", "www.zuanke8.com", "/forum", false},
        {"gone", "deleted", "www.zuanke8.com", "/", false},
        {"auth", "a1", "www.zuanke8.com", "", true},
        {"sub", "x", "bbs.www.zuanke8.com", "/", false},
        {"lookalike", "l", ".ke8.com", "/", false},
    };
    EXPECT_EQ(browser_cookies(jar, "www.zuanke8.com"), "sid=s1; visible=v1; auth=a1");
    EXPECT_EQ(browser_cookies(jar, "zuanke8.com"), "visible=v1");
    EXPECT_EQ(browser_cookies({}, "www.zuanke8.com"), "");
}

// A long login is read whole: no buffer limit turns it into no cookie.
TEST(BrowserCookies, LongTextsAreReadWhole) {
    const std::vector<BrowserCookie> jar = {{"auth", std::string(4000, 'a'), "h", "/", true},
                                            {"v", std::string(3500, 'b'), "h", "/", false}};
    EXPECT_EQ(browser_cookies(jar, "h"),
              "auth=" + std::string(4000, 'a') + "; v=" + std::string(3500, 'b'));
}

}  // namespace
}  // namespace yy
