#pragma once
#include <string_view>
#include <vector>

#include "core/source.h"
#include "post_match.h"

namespace yy {

class RegexMatcher;

// The posts of a list page in page order (by section, then match). Never fails: a page that
// yields nothing gives an empty list. `match_limit_hit`, when given, tells whether some section
// was cut short by the matcher's backtracking limit, so its later posts are missing.
std::vector<PostMatch> extract_posts(const Source& source, std::string_view body,
                                     RegexMatcher& matcher, bool* match_limit_hit = nullptr);

}  // namespace yy
