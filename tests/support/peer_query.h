#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace yy::test {

// What a test peer tells about itself at /peer/<what> ("served", "last", "pushes", …); none
// when it gives no answer.
std::optional<std::string> peer_answer(const std::string& base_url, std::string_view what);

// A count the peer keeps ("served": the page requests it answered); 0 when it gives none.
int peer_count(const std::string& base_url, std::string_view what);

}  // namespace yy::test
