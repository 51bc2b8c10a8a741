#include "support/session_bus.h"

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <stdexcept>

#include "support/command_output.h"
#include "support/peer_process.h"

namespace yy::test {

namespace {

void end(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Starts `argv` and reads the first line it prints; throws when it prints none.
pid_t start_reading_first_line(const std::vector<std::string>& argv, std::string& line) {
    const auto child = spawn_with_piped_stdout(argv);
    if (!child) {
        throw std::runtime_error("cannot start " + argv[0]);
    }
    FILE* stream = fdopen(child->stdout_fd, "r");
    char buffer[512] = {};
    const bool read = stream != nullptr && std::fgets(buffer, sizeof buffer, stream) != nullptr;
    if (stream != nullptr) {
        std::fclose(stream);
    }
    line = buffer;
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    if (!read || line.empty()) {
        end(child->pid);
        throw std::runtime_error(argv[0] + " did not start");
    }
    return child->pid;
}

}  // namespace

// dbus-daemon prints the bus's address once it takes connections.
PrivateSessionBus::PrivateSessionBus() {
    pid_ = start_reading_first_line({"dbus-daemon", "--session", "--nofork", "--print-address=1"},
                                    address_);
}

PrivateSessionBus::~PrivateSessionBus() {
    end(pid_);
}

PortalPeer::PortalPeer(const std::filesystem::path& record,
                       const std::vector<std::string>& options) {
    std::vector<std::string> argv{"/usr/bin/python3", peer_script("portal_peer.py"),
                                  record.string()};
    argv.insert(argv.end(), options.begin(), options.end());
    std::string ready;
    pid_ = start_reading_first_line(argv, ready);
    if (ready != "READY") {
        end(pid_);
        throw std::runtime_error("portal peer: " + ready);
    }
}

PortalPeer::~PortalPeer() {
    end(pid_);
}

}  // namespace yy::test
