#pragma once
#include <string>
#include <string_view>

namespace yy {

// The forum cookie is stored in two fields: CookieA holds its first 500 bytes (counted as GBK
// bytes, never cutting a character), CookieB the rest, however long.
struct CookieParts {
    std::string first;   // CookieA
    std::string second;  // CookieB
};

inline constexpr std::size_t kCookieFirstPartBytes = 500;

CookieParts split_cookie(std::string_view cookie);
std::string join_cookie(std::string_view first, std::string_view second);

}  // namespace yy
