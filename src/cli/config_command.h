#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace yy {

// `yingyan config list|get|set <field> [<value>] [--dir DIR] [--show-secrets]`: reads and
// changes Config.edb (the push table too) from a terminal. Exit status: 0 done, 2 an unknown
// field, a refused value or a wrong command line (nothing written), 1 the files would not open.
int run_config_command(const std::vector<std::string>& args,
                       const std::filesystem::path& default_directory, std::ostream& out,
                       std::ostream& err);

}  // namespace yy
