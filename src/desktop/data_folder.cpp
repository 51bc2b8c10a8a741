/*
 * Decides whether the program's data lives beside the executable or in the user's own data folder.
 * find_data_folder() gathers the facts from the file system and environment, and data_folder()
 * decides from those alone, without touching the disk. Creating the folder is a separate step,
 * make_private_data_folder().
 */
#include "desktop/data_folder.h"

#include <cstdlib>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace yy {

namespace {

namespace fs = std::filesystem;

// Where package managers and installers put programs: nothing of the user's belongs there.
bool installed_system_wide(const fs::path& folder) {
    const fs::path normal = folder.lexically_normal();
    auto part = normal.begin();
    // The first part of an absolute path is the root itself, so the second is compared: "/usr/bin"
    // gives "usr". A relative path or a bare "/" has no such part.
    if (!normal.has_root_directory() || part == normal.end() || ++part == normal.end()) {
        return false;
    }
    return *part == "usr" || *part == "opt";
}

bool user_may_write(const fs::path& folder) {
#ifdef _WIN32
    std::error_code error;
    const auto status = fs::status(folder, error);
    return !error && (status.permissions() & fs::perms::owner_write) != fs::perms::none;
#else
    return ::access(folder.c_str(), W_OK) == 0;
#endif
}

fs::path users_data_folder(const char* xdg_data_home, const char* home) {
    if (xdg_data_home != nullptr && fs::path(xdg_data_home).is_absolute()) {
        return fs::path(xdg_data_home) / "yingyan";
    }
    return fs::path(home != nullptr ? home : "") / ".local" / "share" / "yingyan";
}

}  // namespace

fs::path data_folder(const ProgramPlace& place, const char* xdg_data_home, const char* home) {
    // A system-wide place overrules the other two facts. Elsewhere an existing Config.edb is
    // enough, even in a folder the user cannot write.
    const bool portable =
        !installed_system_wide(place.folder) && (place.holds_config || place.writable);
    return portable ? place.folder : users_data_folder(xdg_data_home, home);
}

fs::path this_program_file() {
    std::error_code error;
    // canonical() follows links, so a program started through a symlink is judged by where its
    // file really is.
    fs::path self = fs::canonical("/proc/self/exe", error);
    return error ? fs::path() : self;
}

fs::path find_data_folder(const fs::path& program_file) {
    std::error_code error;
    const fs::path folder = program_file.parent_path();
    const ProgramPlace place{folder, user_may_write(folder),
                             fs::exists(folder / "Config.edb", error)};
    return data_folder(place, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

void make_private_data_folder(const fs::path& folder) {
    std::error_code error;
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        // True only for a folder created just now, so existing parents such as the home folder
        // keep their permissions. Going part by part gives each new level 0700, not just the last.
        if (fs::create_directory(made, error)) {
            fs::permissions(made, fs::perms::owner_all, fs::perm_options::replace, error);
        }
    }
}

}  // namespace yy
