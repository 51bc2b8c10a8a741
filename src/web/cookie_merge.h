#pragma once
#include <string>
#include <string_view>

namespace yy {

// Cookie texts are pairs "name=value" separated by "; ". The result holds the new pairs in their
// order, then every old pair whose name the new text does not carry; a pair whose value a server
// set to "deleted" is dropped, and exact duplicates are kept once. Names compare
// case-sensitively. "a=1; b=2; c=3" merged with "b=9; c=deleted" gives "b=9; a=1".
std::string merge(std::string_view old_cookies, std::string_view new_cookies);

}  // namespace yy
