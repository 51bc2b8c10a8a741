/*
 * Finds out which encoding a fetched page is written in, and reads single values out of an
 * answer's header text. detect_charset asks its clues in a fixed order and takes the first that
 * leads to a known encoding: the first bytes, the Content-Type, a declaration in the page, and
 * last a test of the bytes themselves. A clue that says nothing, or names an unknown label, comes
 * back as a null pointer, and control falls to the next one. The functions keep no state and work
 * on views of the caller's text.
 */
#include "web/page_charset.h"

#include "core/gbk.h"
#include "core/text_rules.h"
#include "web/text_cut.h"

namespace yy {

namespace {

// Declarations sit in the head; a page that hides one further down is read by the next clue.
constexpr std::size_t kDeclarationWindow = 4096;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The value after `key` = in a text such as `text/html; charset="gbk"`, quotes removed.
std::string_view parameter_value(std::string_view text, std::string_view key) {
    // A hit without "=" behind it is passed over, and the search goes on one byte further. For
    // `text/html; charset="gbk"` the hit is at 11, "=" at 18, and the value runs from 20 up to 23.
    for (std::size_t at = find_text(text, key, 0, true); at != std::string_view::npos;
         at = find_text(text, key, at + 1, true)) {
        std::size_t i = at + key.size();
        while (i < text.size() && is_blank(text[i])) {
            ++i;
        }
        if (i >= text.size() || text[i] != '=') {
            continue;
        }
        ++i;
        while (i < text.size() && is_blank(text[i])) {
            ++i;
        }
        const bool quoted = i < text.size() && (text[i] == '"' || text[i] == '\'');
        const std::size_t begin = quoted ? i + 1 : i;
        std::size_t end = begin;
        // Either quote ends the value, even one that was not opened here: in content="text/html;
        // charset=gbk" the value stops at the quote that closes the attribute.
        while (end < text.size() && text[end] != ';' && text[end] != '>' && text[end] != '"' &&
               text[end] != '\'' && !is_blank(text[end])) {
            ++end;
        }
        return text.substr(begin, end - begin);
    }
    return {};
}

// What a declaration in the page means: it was read as ASCII, so it is no UTF-16 text, and
// x-user-defined there means windows-1252.
const TextEncoding* as_declared(const TextEncoding* encoding) {
    if (encoding == nullptr) {
        return nullptr;
    }
    if (encoding->name.starts_with("UTF-16")) {
        return &kUtf8Encoding;
    }
    return encoding->decoder == Decoder::x_user_defined ? encoding_for_label("windows-1252")
                                                        : encoding;
}

const TextEncoding* declared_in_document(std::string_view body) {
    const std::string_view head = body.substr(0, kDeclarationWindow);
    if (head.starts_with("<?xml")) {
        const std::string_view declaration = head.substr(0, head.find("?>"));
        if (const auto* encoding =
                as_declared(encoding_for_label(parameter_value(declaration, "encoding")))) {
            return encoding;
        }
    }
    for (std::size_t at = find_text(head, "<meta", 0, true); at != std::string_view::npos;
         at = find_text(head, "<meta", at + 1, true)) {
        // When no ">" follows, substr clamps the length and the tag runs to the end of the window.
        const std::string_view tag = head.substr(at, head.find('>', at) - at);
        if (const auto* encoding =
                as_declared(encoding_for_label(parameter_value(tag, "charset")))) {
            return encoding;
        }
    }
    return nullptr;
}

// A byte order mark, or an XML declaration in UTF-16 without one.
const TextEncoding* sniffed_unicode(std::string_view body) {
    using namespace std::string_view_literals;
    if (body.starts_with(kUtf8Bom)) {
        return &kUtf8Encoding;
    }
    // The sv suffix keeps the zero bytes: a plain literal would end at the first one, and this
    // test would then accept any page that starts with "<".
    if (body.starts_with("\xFF\xFE"sv) || body.starts_with("<\0?\0x\0m\0l\0"sv)) {
        return encoding_for_label("utf-16le");
    }
    if (body.starts_with("\xFE\xFF"sv) || body.starts_with("\0<\0?\0x\0m\0l"sv)) {
        return encoding_for_label("utf-16be");
    }
    return nullptr;
}

}  // namespace

PageCharset detect_charset(std::string_view body, std::string_view content_type) {
    // A byte order mark outweighs a header, as in browsers: servers label pages by their type.
    if (const auto* encoding = sniffed_unicode(body)) {
        return {*encoding, CharsetClue::document};
    }
    if (const auto* encoding = encoding_for_label(parameter_value(content_type, "charset"))) {
        return {*encoding, CharsetClue::http_header};
    }
    if (const auto* encoding = declared_in_document(body)) {
        return {*encoding, CharsetClue::document};
    }
    // Plain ASCII is valid UTF-8 as well, so GBK is guessed only for a page with bytes that break
    // UTF-8.
    return {is_valid_utf8(body) ? kUtf8Encoding : kGbkEncoding, CharsetClue::guessed};
}

std::string_view charset_clue_words(CharsetClue clue) {
    switch (clue) {
        case CharsetClue::fixed:
            return "来源设定";
        case CharsetClue::http_header:
            return "HTTP 头";
        case CharsetClue::document:
            return "页面声明";
        case CharsetClue::guessed:
            break;
    }
    return "按内容判断";
}

std::string_view header_value(std::string_view headers, std::string_view name) {
    std::string_view found;
    for (std::string_view line : split_text(headers, "\r\n")) {
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos &&
            equals_ignore_case(trim_white_space(line.substr(0, colon)), name)) {
            // There is no break, so a later line of the same name overrides an earlier one. A
            // missing header and an empty one both give empty text.
            found = trim_white_space(line.substr(colon + 1));
        }
    }
    return found;
}

}  // namespace yy
