#include "monitor/html_text.h"

#include <libxml/HTMLparser.h>

#include <array>
#include <cctype>
#include <charconv>
#include <optional>

namespace yy {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// The longest name of an HTML 4 entity is eight letters ("thetasym").
constexpr std::size_t kLongestReference = 10;
// The longest name of an HTML 4 element is ten letters ("blockquote").
constexpr std::size_t kLongestTagName = 10;

bool is_character(std::uint32_t c) {
    return c != 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// What HTML makes of a numeric reference to a C1 control: the windows-1252 character of that
// byte, as pages written in windows-1252 meant it ("&#146;" is a right quote). The five bytes
// windows-1252 leaves undefined stay controls.
constexpr std::array<char16_t, 32> kWindows1252C1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t html_character(char32_t c) {
    return c >= 0x80 && c <= 0x9F ? char32_t(kWindows1252C1[c - 0x80]) : c;
}

}  // namespace

std::optional<char32_t> reference_value(std::string_view body) {
    if (body.starts_with('#')) {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        std::uint32_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        if (digits.empty() || end != digits.data() + digits.size()) {
            return std::nullopt;
        }
        return error == std::errc() && is_character(value) ? char32_t(value) : kReplacement;
    }
    const std::string name(body);
    const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(name.c_str()));
    if (entity == nullptr) {
        return std::nullopt;
    }
    return char32_t(entity->value);
}

namespace {

// Length of the white space character at the start of the text, or 0.
std::size_t white_space_at(std::string_view text) {
    const char c = text.front();
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
        return 1;
    }
    if (text.starts_with("\xC2\xA0")) {  // U+00A0 no-break space
        return 2;
    }
    if (text.starts_with("\xE3\x80\x80")) {  // U+3000 ideographic space
        return 3;
    }
    return 0;
}

// Whether the text after a '<' begins a comment or declaration, or a tag of an HTML element:
// "<RTX 4090>" in a feed's title is text.
bool opens_tag(std::string_view after) {
    if (after.starts_with('!')) {
        return true;
    }
    if (after.starts_with('/')) {
        after.remove_prefix(1);
    }
    std::string name;
    for (const char c : after.substr(0, kLongestTagName + 1)) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            break;
        }
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return !name.empty() && name.size() <= kLongestTagName &&
           htmlTagLookup(reinterpret_cast<const xmlChar*>(name.c_str())) != nullptr;
}

}  // namespace

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

// A reference that the text holds at an '&': the character it names and its length, from the
// '&' to the ';'.
struct ReferenceAt {
    char32_t value;
    std::size_t length;
};

std::optional<ReferenceAt> reference_at(std::string_view text, std::size_t amp) {
    const auto semicolon = text.substr(amp, kLongestReference + 2).find(';');
    if (semicolon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto value = reference_value(text.substr(amp + 1, semicolon - 1));
    if (!value) {
        return std::nullopt;
    }
    return ReferenceAt{*value, semicolon + 1};
}

}  // namespace

std::string decode_html_entities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (auto amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&', at)) {
        out.append(text.substr(at, amp - at));
        if (const auto reference = reference_at(text, amp)) {
            append_utf8(out, html_character(reference->value));
            at = amp + reference->length;
        } else {
            out += '&';
            at = amp + 1;
        }
    }
    out.append(text.substr(at));
    return out;
}

std::optional<std::string> with_c1_references_as_windows_1252(std::string_view html) {
    std::optional<std::string> out;
    std::size_t at = 0;
    for (auto amp = html.find("&#"); amp != std::string_view::npos;
         amp = html.find("&#", amp + 2)) {
        const auto reference = reference_at(html, amp);
        if (!reference || html_character(reference->value) == reference->value) {
            continue;
        }
        if (!out) {
            out.emplace().reserve(html.size());
        }
        out->append(html.substr(at, amp - at));
        append_utf8(*out, html_character(reference->value));
        at = amp + reference->length;
    }
    if (out) {
        out->append(html.substr(at));
    }
    return out;
}

std::string strip_tags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (auto open = text.find('<'); open != std::string_view::npos; open = text.find('<', at)) {
        out.append(text.substr(at, open - at));
        const auto close =
            opens_tag(text.substr(open + 1)) ? text.find('>', open) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += '<';
            at = open + 1;
        } else {
            at = close + 1;
        }
    }
    out.append(text.substr(at));
    return out;
}

std::string collapse_white_space(std::string_view text) {
    // The bytes a white space character can begin with: ASCII white space, and the lead bytes of
    // U+00A0 and U+3000. The text between is copied a run at a time.
    static constexpr auto kMayBeBlank = [] {
        std::array<bool, 256> may{};
        for (const unsigned char c : {' ', '\t', '\r', '\n', '\f', '\v'}) {
            may[c] = true;
        }
        may[0xC2] = may[0xE3] = true;
        return may;
    }();
    std::string out;
    out.reserve(text.size());
    bool pending_blank = false;
    std::size_t at = 0;
    while (at < text.size()) {
        if (const std::size_t blank = white_space_at(text.substr(at)); blank > 0) {
            pending_blank = !out.empty();
            at += blank;
            continue;
        }
        std::size_t end = at + 1;
        while (end < text.size() && (!kMayBeBlank[static_cast<unsigned char>(text[end])] ||
                                     white_space_at(text.substr(end)) == 0)) {
            ++end;
        }
        if (pending_blank) {
            out += ' ';
            pending_blank = false;
        }
        out.append(text.substr(at, end - at));
        at = end;
    }
    return out;
}

}  // namespace yy
