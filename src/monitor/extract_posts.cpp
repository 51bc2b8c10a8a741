#include "extract_posts.h"

#include <string>

#include "post_rules.h"
#include "web/decode_page.h"
#include "web/regex_matcher.h"

namespace yy {

namespace {

Post read_match(const Source& source, const RegexMatcher& matcher, int match) {
    Post post;
    for (const GroupMapping& g : source.group_map) {
        post.field(g.field) = matcher.group_text(match, g.group);
    }
    if (source.title_from_groups) {
        const auto [first, second] = *source.title_from_groups;
        post.title = matcher.group_text(match, first) + "/" + matcher.group_text(match, second);
    }
    return post;
}

}  // namespace

std::vector<PostMatch> extract_posts(const Source& source, std::string_view body,
                                     RegexMatcher& matcher, bool* match_limit_hit) {
    const PageText text = decode_page(body, source.page_charset);
    std::vector<PostMatch> posts;
    bool limit_hit = false;
    int section_number = 0;
    for (Utf8View section : text.view().pieces_between(source.start_marker, source.end_marker)) {
        ++section_number;
        matcher.execute(source.pattern, section);
        // A section cut short has unread posts after its last match: none of them is its last.
        const bool cut_short = matcher.match_limit_hit();
        limit_hit = limit_hit || cut_short;
        const int count = matcher.match_count();
        // The first section holds a list page's posts; a reserve per section would regrow the
        // vector at every one of a page that repeats its markers.
        if (posts.empty()) {
            posts.reserve(static_cast<std::size_t>(count));
        }
        for (int j = 1; j <= count; ++j) {
            if (auto post = apply_post_rules(source, read_match(source, matcher, j))) {
                posts.push_back(
                    {std::move(*post), section_number, j, count, j == count && !cut_short});
            }
        }
    }
    if (match_limit_hit != nullptr) {
        *match_limit_hit = limit_hit;
    }
    return posts;
}

}  // namespace yy
