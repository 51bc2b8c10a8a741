#pragma once
#include <optional>
#include <string_view>

#include "core/source.h"

namespace yy {

// Where the charset of a page was learnt, for the user who asks why a page reads as it does.
enum class CharsetClue { fixed, http_header, document, guessed };

struct PageCharset {
    Charset charset = Charset::utf8;
    CharsetClue clue = CharsetClue::guessed;
};

// The charset a label names ("utf-8", "GB2312", "gbk", ...); nothing for a label we cannot
// decode, so the next clue is asked.
std::optional<Charset> charset_from_label(std::string_view label);

// The charset of a page whose source leaves it to us: a UTF-8 byte order mark, the Content-Type
// header's charset, then a
// <meta charset>, <meta http-equiv content> or XML declaration near the top of the page, then
// UTF-8 when the bytes are valid UTF-8, else GB18030 (read as GBK, its subset).
PageCharset detect_charset(std::string_view body, std::string_view content_type);

// "UTF-8" or "GBK", and the clue in words ("HTTP 头", "页面声明", "按内容判断", "来源设定").
std::string_view charset_name(Charset charset);
std::string_view charset_clue_words(CharsetClue clue);

// The value of a header of an answer's header text (lines separated by CR LF), name in any
// letter case; the last one when it occurs more than once (after redirects, the final answer's).
std::string_view header_value(std::string_view headers, std::string_view name);

}  // namespace yy
