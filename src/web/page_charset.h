#pragma once
#include <string_view>

#include "web/text_encoding.h"

namespace yy {

// Where the charset of a page was learnt, for the user who asks why a page reads as it does.
enum class CharsetClue { fixed, http_header, document, guessed };

struct PageCharset {
    TextEncoding encoding = kUtf8Encoding;
    CharsetClue clue = CharsetClue::guessed;
};

// The charset of a page whose source leaves it to us, as a browser finds it: a byte order mark
// (UTF-8, UTF-16LE or UTF-16BE), the Content-Type header's charset, then a <meta charset>,
// <meta http-equiv content> or XML declaration near the top of the page (where UTF-16 declared
// in ASCII means UTF-8), then UTF-8 when the bytes are valid UTF-8, else GBK (read as GB18030).
// A label no encoding has is passed over for the next clue.
PageCharset detect_charset(std::string_view body, std::string_view content_type);

// The clue in words ("HTTP 头", "页面声明", "按内容判断", "来源设定").
std::string_view charset_clue_words(CharsetClue clue);

// The value of a header of an answer's header text (lines separated by CR LF), name in any
// letter case; the last one when it occurs more than once (after redirects, the final answer's).
std::string_view header_value(std::string_view headers, std::string_view name);

}  // namespace yy
