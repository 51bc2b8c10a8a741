#pragma once
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace yy::test {

// What a terminal command (yingyan config, yingyan sources) said and how it ended.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

using TerminalCommand = int (*)(const std::vector<std::string>& args,
                                const std::filesystem::path& default_directory, std::ostream& out,
                                std::ostream& err);

// Runs the command in this process, with `default_directory` as the data folder when the words
// name none.
inline Outcome run_terminal(TerminalCommand command, const std::vector<std::string>& args,
                            const std::filesystem::path& default_directory) {
    std::ostringstream out, err;
    const int code = command(args, default_directory, out, err);
    return {code, out.str(), err.str()};
}

// The same with "--dir `folder`" added to the words.
inline Outcome run_terminal_in(TerminalCommand command, std::vector<std::string> args,
                               const std::filesystem::path& folder) {
    args.push_back("--dir");
    args.push_back(folder.string());
    return run_terminal(command, args, "/nonexistent");
}

}  // namespace yy::test
