#include "desktop/autostart_entry.h"

#include "desktop/autostart_switch.h"

namespace yy {

namespace {

// A quoted Exec argument: inside the quotes ", `, $ and \ take a backslash, "%" is doubled,
// and then the entry file's own escaping doubles every backslash.
std::string quoted_exec_argument(std::string_view path) {
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        } else if (c == '%') {
            quoted += '%';
        }
        quoted += c;
    }
    quoted += '"';
    std::string escaped;
    for (char c : quoted) {
        escaped += c;
        if (c == '\\') {
            escaped += '\\';
        }
    }
    return escaped;
}

}  // namespace

std::optional<std::string> autostart_entry_text(std::string_view executable) {
    if (executable.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        return std::nullopt;
    }
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           std::string(SystemStart::kEntryName) +
           "\n"
           "Exec=" +
           quoted_exec_argument(executable) +
           "\n"
           "X-GNOME-Autostart-enabled=true\n";
}

}  // namespace yy
