#pragma once
#include <string>
#include <vector>

namespace yy::test {

struct CommandOutput {
    int exit_code = -1;  // -1 when the program could not run or did not exit normally
    std::string out;     // everything it wrote to stdout
};

// Runs a program (looked up in PATH, no shell) to its end and collects its stdout.
CommandOutput run_command(const std::vector<std::string>& argv);

}  // namespace yy::test
