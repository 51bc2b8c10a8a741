#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "web/regex_matcher.h"

namespace yy {

// `subject` with each of `matches` replaced by `replacement`, whose "$" references expand as in
// JavaScript's String.prototype.replace.
std::string substitute(std::string_view subject, const std::vector<RegexMatcher::Match>& matches,
                       std::string_view replacement);

}  // namespace yy
