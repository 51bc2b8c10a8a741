#include "keywords.h"

namespace yy {

namespace {

bool contains(std::string_view title, std::string_view keyword) {
    return keyword.empty() ? !title.empty() : title.find(keyword) != std::string_view::npos;
}

// "-拼多多" excludes; a lone "-" is an ordinary keyword.
bool is_exclusion(std::string_view word) {
    return word.size() > 1 && word.front() == '-';
}

struct Verdict {
    bool any_keyword = false;
    bool keyword_found = false;
    bool excluded = false;

    void weigh(std::string_view word, std::string_view title) {
        if (is_exclusion(word)) {
            excluded = excluded || contains(title, word.substr(1));
        } else {
            any_keyword = true;
            keyword_found = keyword_found || contains(title, word);
        }
    }
};

}  // namespace

bool keywords_match(std::string_view keyword_text, std::string_view title) {
    Verdict verdict;
    std::size_t from = 0;
    for (auto star = keyword_text.find('*'); star != std::string_view::npos;
         star = keyword_text.find('*', from)) {
        verdict.weigh(keyword_text.substr(from, star - from), title);
        from = star + 1;
    }
    const std::string_view last = keyword_text.substr(from);
    if (from == 0 || !last.empty()) {
        verdict.weigh(last, title);
    }
    return !verdict.excluded && (verdict.keyword_found || !verdict.any_keyword);
}

}  // namespace yy
