#include <gtest/gtest.h>

#include "web/cookie_merge.h"
#include "web/cookie_text.h"

namespace yy {
namespace {

TEST(CookieMerge, Cases) {
    const struct {
        std::string old_cookies, new_cookies, expected;
    } cases[] = {
        {"a=1; b=2; c=3", "b=9; c=deleted", "b=9; a=1"},
        {"a=1; b=2;", "", "a=1; b=2"},                // a final ";" leaves no empty pair
        {"  a=1; b=2  ", "  c=3 ", "c=3; a=1; b=2"},  // texts are trimmed
        {"", "", ""},
        {"a=1", "A=2", "A=2; a=1"},            // names compare case-sensitively
        {" a =1", "a=2", "a=2"},               // names are trimmed
        {"a=1; a=1; b", "b; a=1", "b; a=1"},   // a pair without "=" is its own name
        {"x=deleted", "y=1", "y=1"},           // an old deleted pair goes too
        {"a=1; ; b=2", "", "a=1; ; b=2"},      // inner empty pieces stay
        {"a=1; b=2", "b=3; b=3", "b=3; a=1"},  // exact duplicates kept once
        {"a=1;b=2", "c=3", "c=3; a=1;b=2"},    // only "; " separates
    };
    for (const auto& c : cases) {
        EXPECT_EQ(merge(c.old_cookies, c.new_cookies), c.expected)
            << c.old_cookies << " + " << c.new_cookies;
    }
}

TEST(CookiesFromResponse, TakesTheValueOfEverySetCookieLine) {
    const std::string headers =
        "Content-Type: text/html\r\n"
        "Set-Cookie: sid=abc; path=/; HttpOnly\r\n"
        "Set-Cookie: plain=1 \r\n"
        "set-cookie: lower=1; path=/\r\n"  // the name must be exactly "Set-Cookie"
        "X-Note: Set-Cookie: fake=1\r\n"
        "Set-Cookie: gone=deleted; expires=Thu, 01 Jan 1970 00:00:00 GMT";
    EXPECT_EQ(cookies_from_response(headers), "sid=abc; plain=1; gone=deleted");
    EXPECT_EQ(cookies_from_response(""), "");
    EXPECT_EQ(cookies_from_response("Server: x"), "");
}

TEST(StripCookiePrefix, RemovesEveryCookieColonInAnyCase) {
    EXPECT_EQ(strip_cookie_prefix("Cookie: a=1; b=2"), " a=1; b=2");
    EXPECT_EQ(strip_cookie_prefix("a=1; COOKIE:b=2; cookie:"), "a=1; b=2; ");
    EXPECT_EQ(strip_cookie_prefix("a=1"), "a=1");
}

}  // namespace
}  // namespace yy
