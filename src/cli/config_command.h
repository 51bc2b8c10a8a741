#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace yy {

// `yingyan config list|get|set <field> [<value>] [--dir DIR] [--show-secrets]`: reads and
// changes Config.edb (the push table too) from a terminal. Exit status: 0 done, 2 an unknown
// field, a refused value or a wrong command line (nothing written), 1 the files would not open.
// The web password is never taken from the command line, where `ps` shows it: `set
// web.password` asks for it on the terminal without echo, `set web.password -` reads the first
// line of `in`.
int run_config_command(const std::vector<std::string>& args,
                       const std::filesystem::path& default_directory, std::ostream& out,
                       std::ostream& err, std::istream& in);
// The same with the web password read from std::cin.
int run_config_command(const std::vector<std::string>& args,
                       const std::filesystem::path& default_directory, std::ostream& out,
                       std::ostream& err);

}  // namespace yy
