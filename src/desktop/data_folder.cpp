#include "desktop/data_folder.h"

namespace yy {

std::filesystem::path data_folder(const std::filesystem::path& program_folder,
                                  bool program_folder_writable, const char* xdg_data_home,
                                  const char* home) {
    if (program_folder_writable) {
        return program_folder;
    }
    std::filesystem::path base;
    if (xdg_data_home != nullptr && std::filesystem::path(xdg_data_home).is_absolute()) {
        base = xdg_data_home;
    } else {
        base = std::filesystem::path(home != nullptr ? home : "") / ".local" / "share";
    }
    return base / "yingyan";
}

}  // namespace yy
