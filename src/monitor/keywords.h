#pragma once
#include <string_view>

namespace yy {

// Whether the title contains one of the "*"-separated keywords, byte for byte, case
// significant. The text before each "*" is a keyword even when empty (and an empty keyword is
// in every non-empty title); the text after the last "*" only when it is not empty.
bool keywords_match(std::string_view keyword_text, std::string_view title);

}  // namespace yy
