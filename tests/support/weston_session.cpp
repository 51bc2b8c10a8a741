#include "support/weston_session.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "support/command_output.h"
#include "support/poll.h"

namespace yy::test {

namespace {

// Weston names XWayland's display in its log once it listens there.
std::string listened_x_display(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch found;
    const std::string all = text.str();
    static const std::regex line("xserver listening on display (:[0-9]+)");
    return std::regex_search(all, found, line) ? found[1].str() : std::string();
}

}  // namespace

WestonSession::WestonSession(Output output) {
    chmod(runtime_.path().c_str(), 0700);
    const std::filesystem::path log = runtime_ / "weston.log";
    const std::string backend =
        output == Output::headless ? "headless-backend.so" : "x11-backend.so";
    setenv("XDG_RUNTIME_DIR", runtime_dir().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    const auto child = spawn_with_piped_stdout(
        {"weston", "--backend=" + backend, "--use-pixman", "--socket=" + wayland_display_,
         "--xwayland", "--idle-time=0", "--width=1280", "--height=1024", "--log=" + log.string()});
    if (!child) {
        throw std::runtime_error("cannot start weston");
    }
    weston_ = child->pid;
    close(child->stdout_fd);
    const bool listening = poll_until(
        [&] {
            x_display_ = listened_x_display(log);
            return !x_display_.empty() && std::filesystem::exists(runtime_ / wayland_display_);
        },
        std::chrono::seconds(60));
    if (!listening) {
        end();
        throw std::runtime_error("weston did not start with XWayland");
    }
}

WestonSession::~WestonSession() {
    clients_.clear();
    end();
}

// Asked to end, Weston ends XWayland and removes its X socket and lock file.
void WestonSession::end() {
    kill(weston_, SIGTERM);
    const bool ended = poll_until([this] { return waitpid(weston_, nullptr, WNOHANG) == weston_; },
                                  std::chrono::seconds(10));
    if (!ended) {
        kill(weston_, SIGKILL);
        waitpid(weston_, nullptr, 0);
    }
}

void WestonSession::enter() const {
    setenv("XDG_RUNTIME_DIR", runtime_dir().c_str(), 1);
    setenv("WAYLAND_DISPLAY", wayland_display_.c_str(), 1);
    setenv("XDG_SESSION_TYPE", "wayland", 1);
    setenv("DISPLAY", x_display_.c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
}

void WestonSession::start_client(const std::vector<std::string>& argv) {
    clients_.push_back(std::make_unique<XClient>(argv));
}

}  // namespace yy::test
