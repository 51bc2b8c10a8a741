#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace yy {

// The text with HTML character references decoded: named ones of HTML 4 ("&amp;", "&nbsp;",
// "&hellip;" ...) and numeric ones ("&#21457;", "&#x53D1;"). A reference we do not know, or one
// without its closing ';', stays as written; a number that is no character becomes U+FFFD, and
// one of a C1 control ("&#146;") the windows-1252 character of that byte, as in HTML.
std::string decode_html_entities(std::string_view text);

// The character a reference names, given its body between '&' and ';' ("amp", "#38", "#x26"):
// none for a name we do not know or a malformed number; U+FFFD for a number that is no character.
std::optional<char32_t> reference_value(std::string_view body);

// The page with each numeric reference to a C1 control written as the character HTML makes of it
// (see decode_html_entities), for a parser that keeps the control; nothing when there is none.
std::optional<std::string> with_c1_references_as_windows_1252(std::string_view html);

// The text without its tags ("<b>", "</a>", "<!-- -->"); a '<' that begins no tag of an HTML
// element ("< 6", "<RTX 4090>") stays.
std::string strip_tags(std::string_view text);

// Appends the character as UTF-8.
void append_utf8(std::string& out, char32_t c);

// The text with every run of white space (ASCII white space, no-break and ideographic spaces)
// made one blank, and none at either end.
std::string collapse_white_space(std::string_view text);

}  // namespace yy
