#pragma once
#include <optional>
#include <string>
#include <vector>

namespace yy {

// The modes that need no window: `--help`, `config ...`, `sources ...`,
// `--headless [--dir DIR]`, and `--toggle`/`--quit` that ask the running window. Runs the one the
// command line (without the program name) asks for and gives its exit status; nullopt when it asks
// for the window. None connects to a display.
std::optional<int> run_terminal_mode(const std::vector<std::string>& args);

}  // namespace yy
