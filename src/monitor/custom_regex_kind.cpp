#include <chrono>

#include "monitor/custom_kinds.h"
#include "web/regex_matcher.h"
#include "web/text_cut.h"

namespace yy {

namespace {

// A pattern from the user or a shared file may read to the end of the page at every position,
// which the match limit does not count: about a second of processor time a page is far more
// than a list page needs.
constexpr std::chrono::seconds kRegexTimeBudget{1};

// The bound covers this page's search only: the worker's matcher also runs the built-in sources.
class PageTimeBound {
  public:
    explicit PageTimeBound(RegexMatcher& matcher) : matcher_(matcher) {
        matcher_.bound_processor_time(kRegexTimeBudget);
    }
    ~PageTimeBound() { matcher_.bound_processor_time(std::chrono::nanoseconds::zero()); }
    PageTimeBound(const PageTimeBound&) = delete;
    PageTimeBound& operator=(const PageTimeBound&) = delete;

  private:
    RegexMatcher& matcher_;
};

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

std::string group_text(std::string_view subject, const RegexMatcher::Match& match, int group) {
    if (group < 1 || static_cast<std::size_t>(group) >= match.size() ||
        match[group].begin == std::string::npos) {
        return {};
    }
    const RegexMatcher::Span& span = match[group];
    return std::string(subject.substr(span.begin, span.end - span.begin));
}

// Runs the pattern over one section and keeps its posts; false when it did not compile. `full`
// is set when the page's share of posts is reached, and the reading stops there.
template <typename Subject>
bool read_section(const CustomRecipe& recipe, Subject section, RegexMatcher& matcher, RawPosts& raw,
                  bool& full) {
    const auto keep = [&](std::string_view subject, const RegexMatcher::Match& match) {
        full = !raw.keep({group_text(subject, match, recipe.title_group),
                          group_text(subject, match, recipe.link_group),
                          group_text(subject, match, recipe.time_group)});
        return !full;
    };
    if (!matcher.visit_matches(recipe.pattern, std::move(section), keep)) {
        return false;
    }
    raw.limit_hit = raw.limit_hit || matcher.match_limit_hit();
    return true;
}

}  // namespace

RawPosts read_regex_kind(const CustomRecipe& recipe, const PageText& page, RegexMatcher& matcher) {
    const PageTimeBound time_bound(matcher);
    RawPosts raw;
    raw.markup_text = true;
    bool compiled = true;
    bool full = false;
    const bool both_empty = recipe.start_marker.empty() && recipe.end_marker.empty();
    if (both_empty) {
        compiled = read_section(recipe, page.view(), matcher, raw, full);
    } else if (recipe.start_marker.empty() || recipe.end_marker.empty()) {
        std::string section = one_marker_section(recipe, page.text(), raw.reason);
        if (!raw.reason.empty()) {
            return raw;
        }
        compiled = read_section(recipe, std::move(section), matcher, raw, full);
    } else {
        // Sections that overlap would give the same posts again, and as many sections as there
        // are start markers: with an end marker found only once, a read quadratic in the page.
        const auto sections =
            page.view().disjoint_pieces_between(recipe.start_marker, recipe.end_marker);
        if (sections.empty()) {
            raw.reason = why_no_sections(recipe, page.text());
            return raw;
        }
        for (std::size_t i = 0; i < sections.size() && compiled && !full; ++i) {
            compiled = read_section(recipe, sections[i], matcher, raw, full);
        }
    }
    if (!compiled) {
        raw.reason = kReasonBadPattern;
    } else if (raw.posts.empty() && raw.incomplete == 0) {
        raw.reason = raw.limit_hit ? kReasonMatchLimit : kReasonNoMatch;
    }
    return raw;
}

}  // namespace yy
