#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace yy {

// The text of a definition file, read no further than a byte past the largest one: enough for
// parse_definitions to refuse a larger file by its size, however large it is or whether it ends
// at all (a pipe). Nothing when it cannot be opened or is a folder.
std::optional<std::string> read_definition_file(const std::filesystem::path& path);

}  // namespace yy
