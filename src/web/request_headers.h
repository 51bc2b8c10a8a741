#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace yy {

// Request header text: one "Name: value" a line, lines separated by CR LF.

// The text completed with Accept, Referer (= url), Accept-Language, User-Agent and, for a POST,
// Content-Type, each appended after CR LF when "Name:" is not yet in the text (any letter case).
std::string with_default_headers(std::string headers, std::string_view url, bool post);

// The text rebuilt with capitalised names ("accept-language" becomes "Accept-Language"); lines
// without ":" are dropped.
std::string normalise_header_names(std::string_view headers);

struct HeaderField {
    std::string name;
    std::string value;
};

// The headers to set, in order: one a line (a text without CR LF is one header), name and value
// trimmed. Lines without a name are skipped, and so is "Connection: keep-alive" (connections are
// kept alive anyway).
std::vector<HeaderField> header_fields(std::string_view headers);

}  // namespace yy
