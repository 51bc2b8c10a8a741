#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace yy {

// The parts of an address that carry a secret when the address is one (a webhook's path and
// query, a bot token in the path): user, password, path (unless just "/"), path and query,
// query and each query value, as written and percent-decoded. Empty for text that is no
// http(s) address.
std::vector<std::string> url_secret_parts(std::string_view url);

// The path and query of an address as its request line carries them ("/hook/x?token=y").
std::string request_target(std::string_view url);

}  // namespace yy
