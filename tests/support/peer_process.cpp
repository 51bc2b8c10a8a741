#include "peer_process.h"

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <stdexcept>

#include "command_output.h"

namespace yy::test {

PeerProcess::PeerProcess(const std::vector<std::string>& argv) {
    const std::optional<ChildProcess> child = spawn_with_piped_stdout(argv);
    if (!child) {
        throw std::runtime_error("cannot start peer " + argv[0]);
    }
    pid_ = child->pid;
    FILE* stream = fdopen(child->stdout_fd, "r");
    if (stream == nullptr || std::fscanf(stream, "PORT %d", &port_) != 1) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        if (stream != nullptr) {
            std::fclose(stream);
        }
        throw std::runtime_error("peer did not report its port: " + argv[0]);
    }
    std::fclose(stream);
}

PeerProcess::~PeerProcess() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

std::string peer_script(const std::string& name) {
    return std::string(YY_PEERS_DIR) + "/" + name;
}

}  // namespace yy::test
