#include "x_display.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "command_output.h"

namespace yy::test {

namespace {

void end(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

// Xvfb writes its display number to the -displayfd descriptor once it accepts clients.
XDisplay::XDisplay() {
    const auto child = spawn_with_piped_stdout(
        {"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!child) {
        throw std::runtime_error("cannot start Xvfb");
    }
    pid_ = child->pid;
    FILE* stream = fdopen(child->stdout_fd, "r");
    int number = -1;
    if (stream == nullptr || std::fscanf(stream, "%d", &number) != 1) {
        end(pid_);
        if (stream != nullptr) {
            std::fclose(stream);
        }
        throw std::runtime_error("Xvfb did not report its display");
    }
    std::fclose(stream);
    name_ = ":" + std::to_string(number);
}

XDisplay::~XDisplay() {
    end(pid_);
}

XClient::XClient(const std::vector<std::string>& argv) {
    const auto child = spawn_with_piped_stdout(argv);
    if (!child) {
        throw std::runtime_error("cannot start " + argv[0]);
    }
    pid_ = child->pid;
    stdout_fd_ = child->stdout_fd;  // kept open, so the client never writes into a closed pipe
}

XClient::~XClient() {
    end(pid_);
    close(stdout_fd_);
}

std::unique_ptr<XClient> start_window_manager() {
    namespace fs = std::filesystem;
    const fs::path ready = fs::temp_directory_path() / ("yy_wm_ready_" + std::to_string(getpid()));
    fs::remove(ready);
    auto window_manager = std::make_unique<XClient>(std::vector<std::string>{
        "openbox", "--sm-disable", "--startup", "touch " + ready.string()});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(ready)) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("openbox did not take over the screen");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    fs::remove(ready);
    return window_manager;
}

}  // namespace yy::test
