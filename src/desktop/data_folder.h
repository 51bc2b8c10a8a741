#pragma once
#include <filesystem>

namespace yy {

// Where Config.edb and Journal.edb live: beside the program when its folder can be written (a
// build run from its own folder, a portable copy), otherwise in the user's data folder
// ($XDG_DATA_HOME/yingyan, by default ~/.local/share/yingyan), as for a program installed
// under /usr. Empty or relative XDG_DATA_HOME values are ignored, as the XDG rules say.
std::filesystem::path data_folder(const std::filesystem::path& program_folder,
                                  bool program_folder_writable, const char* xdg_data_home,
                                  const char* home);

}  // namespace yy
