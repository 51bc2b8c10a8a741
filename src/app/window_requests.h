#pragma once
#include <optional>
#include <string>
#include <vector>

namespace yy {

// `yingyan --toggle [--dir DIR]` hides or shows the window running on the data folder, as the
// boss key does; `yingyan --quit [--dir DIR]` ends it, as the quick-close key does. For desktops
// where the program's own keys only work while its window has the focus: the desktop's own
// shortcut settings run these. Gives the exit status (1 with a message when no window runs
// there, 2 for words that do not fit); nullopt for a command line that asks for neither.
std::optional<int> run_window_request(const std::vector<std::string>& args);

}  // namespace yy
