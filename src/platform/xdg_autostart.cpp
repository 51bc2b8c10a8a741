/*
 * Registers the program for the desktop session by writing its entry file to the autostart folder,
 * and unregisters it by deleting that file. File-system errors come back as false.
 */
#include "platform/xdg_autostart.h"

#include <cstdlib>
#include <fstream>

#include "desktop/autostart_entry.h"

namespace yy {

namespace {

// A relative or empty XDG_CONFIG_HOME is ignored like an unset one, and the folder under HOME is
// used.
std::filesystem::path autostart_folder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && std::filesystem::path(config).is_absolute()) {
        return std::filesystem::path(config) / "autostart";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "") / ".config" / "autostart";
}

}  // namespace

XdgAutostart::XdgAutostart() : folder_(autostart_folder()) {}

std::filesystem::path XdgAutostart::entry_path() const {
    return folder_ / (std::string(kEntryName) + ".desktop");
}

bool XdgAutostart::add(const std::string& executable) {
    const auto text = autostart_entry_text(executable);
    if (!text) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        return false;
    }
    const std::filesystem::path path = entry_path();
    std::filesystem::path partial = path;
    // Appends to the whole name, giving an ending of .desktop.new. In the same folder the rename
    // can replace an old entry in one step, and a half-written file never bears the entry's name.
    partial += ".new";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << *text;
        // Closing flushes the buffer, so a full disk may show only here; the check after it also
        // catches a failed open.
        out.close();
        if (!out) {
            std::filesystem::remove(partial, error);
            return false;
        }
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

bool XdgAutostart::remove() {
    std::error_code error;
    std::filesystem::remove(entry_path(), error);
    return !error;
}

}  // namespace yy
