#pragma once
#include <cstdint>
#include <filesystem>

namespace yy {

// When Config.edb was last written, to see a change made by another process (`yingyan config
// set`, an import, the window) without reading the file.
struct ConfigStamp {
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;

    static ConfigStamp of(const std::filesystem::path& file) {
        std::error_code error;
        return {std::filesystem::last_write_time(file, error),
                std::filesystem::file_size(file, error)};
    }
    bool operator==(const ConfigStamp&) const = default;
};

}  // namespace yy
