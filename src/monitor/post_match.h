#pragma once
#include "core/post.h"

namespace yy {

// One post of a list page with where it stood: section and match numbers count from 1, and
// the match count includes the matches that were dropped.
struct PostMatch {
    Post post;
    int section = 0;
    int match = 0;
    int matches_in_section = 0;
    bool last_in_section = false;

    bool operator==(const PostMatch&) const = default;
};

}  // namespace yy
