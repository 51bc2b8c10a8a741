#include "command_output.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace yy::test {

std::optional<ChildProcess> spawn_with_piped_stdout(const std::vector<std::string>& argv,
                                                    const std::string& input_file) {
    int out[2];
    if (argv.empty() || pipe(out) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (!input_file.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input_file.c_str(), O_RDONLY, 0);
    }
    std::vector<char*> args;
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    ChildProcess child;
    const int rc = posix_spawnp(&child.pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return std::nullopt;
    }
    child.stdout_fd = out[0];
    return child;
}

CommandOutput run_command(const std::vector<std::string>& argv, const std::string& input_file) {
    CommandOutput result;
    const std::optional<ChildProcess> child = spawn_with_piped_stdout(argv, input_file);
    if (!child) {
        return result;
    }
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(child->stdout_fd, buffer, sizeof buffer)) > 0) {
        result.out.append(buffer, static_cast<std::size_t>(n));
    }
    close(child->stdout_fd);
    int status = 0;
    waitpid(child->pid, &status, 0);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace yy::test
