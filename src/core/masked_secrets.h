#pragma once
#include <string>
#include <vector>

namespace yy {

// `text` with every non-empty secret replaced by "***", the longest first, so a secret that
// holds another is masked whole. Mask before cutting: a cut secret is no longer recognised.
std::string masked_secrets(std::string text, std::vector<std::string> secrets);

}  // namespace yy
