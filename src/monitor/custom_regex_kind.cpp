#include "monitor/custom_kinds.h"
#include "web/regex_matcher.h"
#include "web/text_cut.h"

namespace yy {

namespace {

// The part of the page between the markers when only one of them is given.
std::string one_marker_section(const CustomRecipe& recipe, std::string_view text,
                               std::string& reason) {
    if (recipe.start_marker.empty()) {
        const auto end = find_text(text, replace_quote_placeholder(recipe.end_marker));
        reason = end == std::string_view::npos ? kReasonNoEndMarker : "";
        return std::string(text.substr(0, end));
    }
    const std::string start = replace_quote_placeholder(recipe.start_marker);
    const auto at = find_text(text, start);
    reason = at == std::string_view::npos ? kReasonNoStartMarker : "";
    return at == std::string_view::npos ? std::string()
                                        : std::string(text.substr(at + start.size()));
}

std::string why_no_sections(const CustomRecipe& recipe, std::string_view text) {
    const std::string start = replace_quote_placeholder(recipe.start_marker);
    const auto at = find_text(text, start);
    return at == std::string_view::npos ? kReasonNoStartMarker : kReasonNoEndMarker;
}

// Runs the pattern over one section and keeps every match; false when it did not compile.
template <typename Subject>
bool read_section(const CustomRecipe& recipe, Subject section, RegexMatcher& matcher,
                  RawPosts& raw) {
    if (!matcher.execute(recipe.pattern, std::move(section))) {
        return false;
    }
    raw.limit_hit = raw.limit_hit || matcher.match_limit_hit();
    for (int j = 1; j <= matcher.match_count(); ++j) {
        raw.posts.push_back(
            {matcher.group_text(j, recipe.title_group), matcher.group_text(j, recipe.link_group),
             recipe.time_group > 0 ? matcher.group_text(j, recipe.time_group) : std::string()});
    }
    return true;
}

}  // namespace

RawPosts read_regex_kind(const CustomRecipe& recipe, const PageText& page, RegexMatcher& matcher) {
    RawPosts raw;
    raw.markup_text = true;
    bool compiled = true;
    const bool both_empty = recipe.start_marker.empty() && recipe.end_marker.empty();
    if (both_empty) {
        compiled = read_section(recipe, page.view(), matcher, raw);
    } else if (recipe.start_marker.empty() || recipe.end_marker.empty()) {
        std::string section = one_marker_section(recipe, page.text(), raw.reason);
        if (!raw.reason.empty()) {
            return raw;
        }
        compiled = read_section(recipe, std::move(section), matcher, raw);
    } else {
        const auto sections = page.view().pieces_between(recipe.start_marker, recipe.end_marker);
        if (sections.empty()) {
            raw.reason = why_no_sections(recipe, page.text());
            return raw;
        }
        for (Utf8View section : sections) {
            compiled = compiled && read_section(recipe, section, matcher, raw);
        }
    }
    if (!compiled) {
        raw.reason = kReasonBadPattern;
    } else if (raw.posts.empty()) {
        raw.reason = raw.limit_hit ? kReasonMatchLimit : kReasonNoMatch;
    }
    return raw;
}

}  // namespace yy
