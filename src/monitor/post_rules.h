#pragma once
#include <optional>

#include "core/post.h"
#include "core/source.h"

namespace yy {

// Applies a source's rules to a post read from one match, in order: required fields, skip
// rule, value rewrites, link completion. Nothing when the match is dropped.
std::optional<Post> apply_post_rules(const Source& source, Post post);

}  // namespace yy
