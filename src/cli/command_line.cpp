#include "cli/command_line.h"

namespace yy {

CommandLine read_command_line(const std::vector<std::string>& args,
                              const std::filesystem::path& default_directory,
                              std::string_view switch_name) {
    CommandLine line{{}, default_directory, false};
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dir" && i + 1 < args.size()) {
            line.directory = args[++i];
        } else if (args[i] == switch_name) {
            line.switched = true;
        } else {
            line.words.push_back(args[i]);
        }
    }
    return line;
}

}  // namespace yy
