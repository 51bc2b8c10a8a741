#include "monitor/custom_source.h"

#include <algorithm>

#include "core/source_label.h"
#include "monitor/keywords.h"
#include "web/text_cut.h"

namespace yy {

namespace {

bool contains_a_word(std::string_view words, std::string_view title) {
    return std::ranges::any_of(split_text(words, "*"), [title](std::string_view word) {
        return !word.empty() && title.find(word) != std::string_view::npos;
    });
}

}  // namespace

std::string_view custom_kind_key(CustomKind kind) {
    switch (kind) {
        case CustomKind::regex:
            return "regex";
        case CustomKind::xpath:
            return "xpath";
        case CustomKind::feed:
            break;
    }
    return "feed";
}

std::string_view custom_kind_words(CustomKind kind) {
    switch (kind) {
        case CustomKind::regex:
            return "标记+正则";
        case CustomKind::xpath:
            return "XPath";
        case CustomKind::feed:
            break;
    }
    return "订阅源";
}

std::string_view custom_charset_words(std::string_view charset) {
    return charset == kAutomaticCharset ? "自动" : charset;
}

bool title_passes_words(std::string_view include, std::string_view exclude,
                        std::string_view title) {
    return (include.empty() || keywords_match(include, title)) && !contains_a_word(exclude, title);
}

Source source_record(const CustomSource& source) {
    return Source{
        .id = SourceId::custom,
        .name = source.name,
        .base_address = source.url,
        .list_columns = {PostField::title, PostField::time, PostField::link},
        .alert_label = source_label(source.name) + ":",
        .aggregate_label = source.name,
        .journal_remark = source.name,
        .min_interval = kCustomMinInterval,
        .default_interval = "10",
        .default_stay = "20",
    };
}

}  // namespace yy
