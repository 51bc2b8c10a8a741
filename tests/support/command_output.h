#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace yy::test {

struct ChildProcess {
    pid_t pid = -1;
    int stdout_fd = -1;  // the read end of a pipe from its stdout; the caller closes it
    int stderr_fd = -1;  // the same for stderr, when asked for
};

// Starts a program (looked up in PATH, no shell) with its stdout, and with `pipe_stderr` its
// stderr, on a pipe and, when one is named, its stdin read from `input_file`; nothing when it
// cannot be started.
std::optional<ChildProcess> spawn_with_piped_stdout(const std::vector<std::string>& argv,
                                                    const std::string& input_file = {},
                                                    bool pipe_stderr = false);

struct CommandOutput {
    int exit_code = -1;  // -1 when the program could not run or did not exit normally
    std::string out;     // everything it wrote to stdout
    std::string err;     // everything it wrote to stderr
};

// Runs a program to its end and collects its stdout and stderr.
CommandOutput run_command(const std::vector<std::string>& argv, const std::string& input_file = {});

}  // namespace yy::test
