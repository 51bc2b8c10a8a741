/*
 * Gets cookie text out of raw header text by plain searching and cutting. cookies_from_response()
 * picks the lines by name, and set_cookie_value() reduces each to its pair.
 */
#include "web/cookie_text.h"

#include "core/text_rules.h"
#include "web/text_cut.h"

namespace yy {
namespace {

constexpr std::string_view kCookiePrefix = "Cookie:";
constexpr std::string_view kSetCookie = "Set-Cookie:";

std::string remove_all(std::string_view text, std::string_view what, bool ignore_case) {
    std::string result;
    std::size_t from = 0;
    for (std::size_t at; (at = find_text(text, what, from, ignore_case)) != std::string::npos;) {
        result.append(text.substr(from, at - from));
        // The search goes on behind the match, so a prefix formed only by joining the remains is
        // not removed.
        from = at + what.size();
    }
    return result.append(text.substr(from));
}

std::string set_cookie_value(std::string_view line) {
    // The first ';' ends the pair and cuts off the attributes: "Set-Cookie: a=1; Path=/" gives
    // "a=1" once trimmed. Without one, the rest of the line is the pair.
    if (line.find(';') != std::string_view::npos) {
        return cut_between(line, kSetCookie, ";");
    }
    return remove_all(line, kSetCookie, false);
}

}  // namespace

std::string strip_cookie_prefix(std::string_view cookies) {
    return remove_all(cookies, kCookiePrefix, true);
}

std::string cookies_from_response(std::string_view response_headers) {
    std::string cookies;
    for (std::string_view line : split_text(response_headers, "\r\n")) {
        if (cut_before(line, ": ") == "Set-Cookie") {
            cookies.append(trim_blanks(set_cookie_value(line))).append("; ");
        }
    }
    // Takes off the last "; "; on an empty text the size less 2 would wrap around.
    if (!cookies.empty()) {
        cookies.resize(cookies.size() - 2);
    }
    return cookies;
}

}  // namespace yy
