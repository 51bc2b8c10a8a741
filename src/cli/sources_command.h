#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace yy {

// `yingyan sources list|export FILE|import FILE [--replace]|enable NAME|disable NAME [--dir DIR]`:
// the custom sources of Config.edb from a terminal. An import takes all definitions of the file
// or none: a bad one is named with its field, and a name already taken is refused unless
// --replace is given (the source then takes the file's definition and keeps the user's own
// choices: alerts, popup stay, autostart, cookie; a file's autostart counts for a new source).
// enable and disable tick and untick a source's 开机自启, which --headless and the window's start
// run by. Exit status: 0 done, 2 a refused file, name or command line (nothing written), 1 a file
// that would not open or write.
int run_sources_command(const std::vector<std::string>& args,
                        const std::filesystem::path& default_directory, std::ostream& out,
                        std::ostream& err);

}  // namespace yy
