#include "monitor/definition_file.h"

#include <fstream>

#include "monitor/custom_definition.h"

namespace yy {

std::optional<std::string> read_definition_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open() || std::filesystem::is_directory(path)) {
        return std::nullopt;
    }
    std::string text(kLargestDefinitionFile + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

}  // namespace yy
