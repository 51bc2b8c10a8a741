/*
 * Finds the address a page's relative links start from without parsing the page: a scan goes from
 * one '<' to the next, opens_tag tells whether a wanted tag begins there, and attribute_value
 * reads the href from the tag's text. Views into the page are used until the href is decoded.
 * Every way out of the scan without a usable base gives the page's own address.
 */
#include "monitor/html_base.h"

#include <optional>

#include "monitor/html_text.h"
#include "web/text_cut.h"
#include "web/url_resolve.h"

namespace yy {

namespace {

constexpr std::string_view kBaseTag = "<base";
constexpr std::string_view kBodyTag = "<body";

bool is_tag_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Needs one character past the name, so that "<basefont" is not taken for "<base": its next
// character is 'f'.
bool opens_tag(std::string_view html, std::size_t lt, std::string_view tag) {
    const std::string_view rest = html.substr(lt);
    if (rest.size() <= tag.size() || !equals_ignore_case(rest.substr(0, tag.size()), tag)) {
        return false;
    }
    const char after = rest[tag.size()];
    return is_tag_blank(after) || after == '/' || after == '>';
}

// The value of the attribute among a tag's attributes (the text after its name), as written.
std::optional<std::string_view> attribute_value(std::string_view attributes,
                                                std::string_view name) {
    std::size_t at = 0;
    const auto skip = [&](auto is_skipped) {
        while (at < attributes.size() && is_skipped(attributes[at])) {
            ++at;
        }
    };
    // Each turn reads one attribute. A stray '=' leaves the name empty but is consumed by the
    // value branch, so the scan moves on at every turn and the loop ends.
    while (at < attributes.size()) {
        skip([](char c) { return is_tag_blank(c) || c == '/'; });
        const std::size_t name_begin = at;
        skip([](char c) { return !is_tag_blank(c) && c != '=' && c != '/'; });
        const std::string_view found = attributes.substr(name_begin, at - name_begin);
        skip(is_tag_blank);
        std::string_view value;
        if (at < attributes.size() && attributes[at] == '=') {
            ++at;
            skip(is_tag_blank);
            const char quote = at < attributes.size() ? attributes[at] : '\0';
            const bool quoted = quote == '"' || quote == '\'';
            // A quoted value runs to the same quote, blanks included, an unquoted one to the next
            // blank; without that end it takes the rest. In "href='a b' x" the value is "a b" and
            // the scan goes on after the closing quote.
            const std::size_t begin = quoted ? at + 1 : at;
            const std::size_t end = quoted ? attributes.find(quote, begin)
                                           : attributes.find_first_of(" \t\r\n\f", begin);
            value = attributes.substr(begin, end == std::string_view::npos ? end : end - begin);
            at = end == std::string_view::npos ? attributes.size() : end + (quoted ? 1 : 0);
        }
        if (!found.empty() && equals_ignore_case(found, name)) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string html_page_base(std::string_view page_url, std::string_view html) {
    for (auto lt = html.find('<'); lt != std::string_view::npos; lt = html.find('<', lt + 1)) {
        // Most tags are passed over at their first letter. A base belongs in the head: the
        // search ends where the body begins, which spares reading the whole of a long list.
        if (lt + 1 >= html.size() || (html[lt + 1] | 0x20) != 'b') {
            continue;
        }
        if (opens_tag(html, lt, kBodyTag)) {
            break;
        }
        if (!opens_tag(html, lt, kBaseTag)) {
            continue;
        }
        const std::size_t begin = lt + kBaseTag.size();
        const std::size_t end = html.find('>', begin);
        const auto href = attribute_value(
            html.substr(begin, end == std::string_view::npos ? end : end - begin), "href");
        if (!href) {
            continue;
        }
        // Decoded before it is resolved, so "&amp;" in the href counts as a plain '&'.
        std::string base = resolve_url(page_url, written_url(decode_html_entities(*href)));
        return is_web_address(base) ? base : std::string(page_url);
    }
    return std::string(page_url);
}

}  // namespace yy
