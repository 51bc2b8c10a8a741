#include "command_output.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace yy::test {

std::optional<ChildProcess> spawn_with_piped_stdout(const std::vector<std::string>& argv,
                                                    const std::string& input_file,
                                                    bool pipe_stderr) {
    int out[2];
    int err[2] = {-1, -1};
    if (argv.empty() || pipe(out) != 0) {
        return std::nullopt;
    }
    if (pipe_stderr && pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (pipe_stderr) {
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, err[0]);
    }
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
    if (pipe_stderr) {
        close(err[1]);
    }
    if (rc != 0) {
        close(out[0]);
        if (pipe_stderr) {
            close(err[0]);
        }
        return std::nullopt;
    }
    child.stdout_fd = out[0];
    child.stderr_fd = err[0];
    return child;
}

CommandOutput run_command(const std::vector<std::string>& argv, const std::string& input_file) {
    CommandOutput result;
    const std::optional<ChildProcess> child = spawn_with_piped_stdout(argv, input_file, true);
    if (!child) {
        return result;
    }
    // Both pipes at once, so a child that fills one of them while the other is read never
    // stalls.
    pollfd fds[2] = {{child->stdout_fd, POLLIN, 0}, {child->stderr_fd, POLLIN, 0}};
    std::string* texts[2] = {&result.out, &result.err};
    char buffer[4096];
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        if (poll(fds, 2, -1) < 0) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
            }
        }
    }
    int status = 0;
    waitpid(child->pid, &status, 0);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace yy::test
