#pragma once
#include <filesystem>

namespace yy {

// What decides where Config.edb and Journal.edb live.
struct ProgramPlace {
    std::filesystem::path folder;  // the folder of the program's own file
    bool writable = false;         // the user may create files in it
    bool holds_config = false;     // a Config.edb already sits in it
};

// Beside the program for a portable copy (a build run from its own folder, an unpacked copy, a
// folder that already holds Config.edb); in the user's data folder ($XDG_DATA_HOME/yingyan, by
// default ~/.local/share/yingyan) for an installed program: one under /usr, /usr/local or /opt
// (also for root, who could write there) or in a folder the user cannot write. Empty or
// relative XDG_DATA_HOME values are ignored, as the XDG rules say.
std::filesystem::path data_folder(const ProgramPlace& place, const char* xdg_data_home,
                                  const char* home);

// The running program's own file; empty when the system does not tell.
std::filesystem::path this_program_file();

// The data folder of the program in `program_file`, as data_folder() decides from the file
// system and the environment.
std::filesystem::path find_data_folder(const std::filesystem::path& program_file);

// Makes the folder when missing, every folder made for it 0700: its files hold the mail code and
// the forum login (the store keeps the files themselves owner-only whenever it opens them). A
// folder that cannot be made shows later as the store's own failure to open its files.
void make_private_data_folder(const std::filesystem::path& folder);

}  // namespace yy
