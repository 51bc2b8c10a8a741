#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace yy {

// The XDG autostart entry that starts the executable at this full path when the user's desktop
// session starts. The path is one quoted argument of Exec, so blanks, quotes, "$" and "%" in it
// stay part of the path. Nothing when the path holds a line break or a NUL, which no entry can
// carry.
std::optional<std::string> autostart_entry_text(std::string_view executable);

}  // namespace yy
