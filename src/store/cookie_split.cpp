#include "cookie_split.h"

#include "core/gbk.h"

namespace yy {

CookieParts split_cookie(std::string_view cookie) {
    // Byte by byte: a continuation byte counts 0, so the cut always falls before a character.
    std::size_t cut = 0;
    std::size_t gbk_bytes = 0;
    for (; cut < cookie.size(); ++cut) {
        gbk_bytes += gbk_byte_length(cookie.substr(cut, 1));
        if (gbk_bytes > kCookieFirstPartBytes) {
            break;
        }
    }
    return CookieParts{std::string(cookie.substr(0, cut)), std::string(cookie.substr(cut))};
}

std::string join_cookie(std::string_view first, std::string_view second) {
    return std::string(first) + std::string(second);
}

}  // namespace yy
