#include "post_rules.h"

#include <algorithm>

namespace yy {

namespace {

bool lacks_required_field(const Source& source, const Post& post) {
    return std::ranges::any_of(source.required_fields,
                               [&](PostField f) { return post.field(f).empty(); });
}

bool skipped(const SkipRule& rule, const std::string& title) {
    switch (rule.kind) {
        case SkipRule::Kind::substring:
            return std::ranges::any_of(rule.titles, [&](const std::string& t) {
                return title.find(t) != std::string::npos;
            });
        case SkipRule::Kind::exact:
            return std::ranges::find(rule.titles, title) != rule.titles.end();
        case SkipRule::Kind::none:
            break;
    }
    return false;
}

void rewrite_values(const Source& source, Post& post) {
    for (const ValueRewrite& r : source.value_rewrites) {
        std::string& value = post.field(r.field);
        if (value == r.from) {
            value = r.to;
        }
    }
    if (!source.remove_first_in_time.empty()) {
        const auto at = post.time.find(source.remove_first_in_time);
        if (at != std::string::npos) {
            post.time.erase(at, source.remove_first_in_time.size());
        }
    }
}

void complete_link(const Source& source, std::string& link) {
    const bool prefix = source.link_rule == LinkRule::prefix_base ||
                        (source.link_rule == LinkRule::prefix_base_unless_contained &&
                         link.find(source.base_address) == std::string::npos);
    if (prefix) {
        link.insert(0, source.base_address);
    }
}

}  // namespace

std::optional<Post> apply_post_rules(const Source& source, Post post) {
    if (lacks_required_field(source, post) || skipped(source.skip_rule, post.title)) {
        return std::nullopt;
    }
    rewrite_values(source, post);
    complete_link(source, post.link);
    return post;
}

}  // namespace yy
