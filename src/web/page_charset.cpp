/*
 * Settles how the bytes of a web page are to be decoded by asking clues in a fixed order and
 * stopping at the first that names a known charset. A header or page declaration is handled in two
 * steps: parameter_value cuts the raw value out of the text, then charset_from_label turns it into
 * a Charset or into nothing, which passes the question on. The last step judges the bytes
 * themselves and gives an answer for whatever is left, so detection has no failure result. Reading
 * one value out of a block of answer headers is separate from this and keeps no state either.
 */
#include "web/page_charset.h"

#include <algorithm>
#include <array>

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
    // A hit not followed by "=" is passed over and the search resumes one character later. In
    // `name=charset content="a; charset=gbk"` the first hit is followed by a blank and "c", so the
    // second one supplies "gbk".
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
        // Only an opening quote is skipped, but either quote ends the value. That also covers
        // `content="text/html; charset=gbk"`, where the quote after "gbk" closes the outer
        // attribute.
        const bool quoted = i < text.size() && (text[i] == '"' || text[i] == '\'');
        const std::size_t begin = quoted ? i + 1 : i;
        std::size_t end = begin;
        while (end < text.size() && text[end] != ';' && text[end] != '>' && text[end] != '"' &&
               text[end] != '\'' && !is_blank(text[end])) {
            ++end;
        }
        // The first key with an "=" settles the result, even when its value is empty.
        return text.substr(begin, end - begin);
    }
    return {};
}

std::optional<Charset> declared_in_document(std::string_view body) {
    const std::string_view head = body.substr(0, kDeclarationWindow);
    if (head.starts_with("<?xml")) {
        // Without a closing "?>" find gives npos, and substr then takes the whole window.
        const std::string_view declaration = head.substr(0, head.find("?>"));
        if (auto charset = charset_from_label(parameter_value(declaration, "encoding"))) {
            return charset;
        }
    }
    for (std::size_t at = find_text(head, "<meta", 0, true); at != std::string_view::npos;
         at = find_text(head, "<meta", at + 1, true)) {
        // A tag cut off by the window has no ">"; npos - at still exceeds what is left, so the tag
        // runs to the end of the window.
        const std::string_view tag = head.substr(at, head.find('>', at) - at);
        // Tags without a usable charset, such as a viewport tag, give no label and the loop moves
        // on to the next one.
        if (auto charset = charset_from_label(parameter_value(tag, "charset"))) {
            return charset;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Charset> charset_from_label(std::string_view label) {
    static constexpr std::array kUtf8 = {"utf-8", "utf8"};
    static constexpr std::array kGbk = {"gbk",   "gb2312", "gb18030",     "x-gbk",
                                        "cp936", "ms936",  "windows-936", "euc-cn"};
    label = trim_white_space(label);
    const auto named = [label](const char* known) { return equals_ignore_case(label, known); };
    if (std::ranges::any_of(kUtf8, named)) {
        return Charset::utf8;
    }
    // The whole GB family shares one Charset, so "GB2312" and "gb18030" both give gbk, while a
    // label outside both lists, such as "big5", gives nothing.
    if (std::ranges::any_of(kGbk, named)) {
        return Charset::gbk;
    }
    return std::nullopt;
}

PageCharset detect_charset(std::string_view body, std::string_view content_type) {
    // A byte order mark outweighs a header, as in browsers: servers label pages by their type.
    if (body.starts_with(kUtf8Bom)) {
        return {Charset::utf8, CharsetClue::document};
    }
    if (auto charset = charset_from_label(parameter_value(content_type, "charset"))) {
        return {*charset, CharsetClue::http_header};
    }
    if (auto charset = declared_in_document(body)) {
        return {*charset, CharsetClue::document};
    }
    // Plain ASCII is valid UTF-8, so an undeclared ASCII page is reported as UTF-8.
    return {is_valid_utf8(body) ? Charset::utf8 : Charset::gbk, CharsetClue::guessed};
}

std::string_view charset_name(Charset charset) {
    return charset == Charset::gbk ? "GBK" : "UTF-8";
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
    // The loop runs on after a hit, which is what lets a later header replace an earlier one.
    // Lines without a colon, such as a status line, are skipped, and only the first colon splits,
    // so a value like 12:30:00 stays whole.
    for (std::string_view line : split_text(headers, "\r\n")) {
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos &&
            equals_ignore_case(trim_white_space(line.substr(0, colon)), name)) {
            found = trim_white_space(line.substr(colon + 1));
        }
    }
    return found;
}

}  // namespace yy
