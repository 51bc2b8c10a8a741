#include "keywords.h"

namespace yy {

namespace {

bool contains(std::string_view title, std::string_view keyword) {
    return keyword.empty() ? !title.empty() : title.find(keyword) != std::string_view::npos;
}

}  // namespace

bool keywords_match(std::string_view keyword_text, std::string_view title) {
    std::size_t from = 0;
    for (auto star = keyword_text.find('*'); star != std::string_view::npos;
         star = keyword_text.find('*', from)) {
        if (contains(title, keyword_text.substr(from, star - from))) {
            return true;
        }
        from = star + 1;
    }
    const std::string_view last = keyword_text.substr(from);
    const bool only_keyword = from == 0;
    return (only_keyword || !last.empty()) && contains(title, last);
}

}  // namespace yy
