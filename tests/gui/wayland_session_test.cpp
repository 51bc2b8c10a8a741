// The window program in a Wayland session of its own (Weston with XWayland): it runs as an X11
// client unless the user asks for native Wayland.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "support/command_output.h"
#include "support/poll.h"
#include "support/temp_dir.h"
#include "support/weston_session.h"
#include "support/x_display.h"

namespace yy {
namespace {

using namespace std::chrono_literals;

// A copy of the program in a folder of its own, which it then takes as its data folder.
class PortableProgram {
  public:
    PortableProgram() { std::filesystem::copy_file(YY_PROGRAM, program()); }
    ~PortableProgram() { end(); }
    PortableProgram(const PortableProgram&) = delete;
    PortableProgram& operator=(const PortableProgram&) = delete;

    std::string program() const { return (folder_ / "yingyan").string(); }

    // The window, started in this process's environment.
    void start() {
        const auto child = test::spawn_with_piped_stdout({program()});
        ASSERT_TRUE(child);
        pid_ = child->pid;
        close(child->stdout_fd);
    }
    pid_t pid() const { return pid_; }
    bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    // What `yingyan ARGS` run beside the window says and exits with.
    test::CommandOutput run(const std::vector<std::string>& args) const {
        std::vector<std::string> argv{program()};
        argv.insert(argv.end(), args.begin(), args.end());
        return test::run_command(argv);
    }
    // The window's exit status once it has ended; -1 when it did not end within a minute.
    int wait_for_exit() {
        int status = 0;
        const bool ended =
            test::poll_until([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, 60s, 50ms);
        if (!ended) {
            return -1;
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void end() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    test::TempDir folder_;
    pid_t pid_ = -1;
};

// The X windows of a process on DISPLAY; with `visible` the mapped only, with `main` only its
// main window (not the message that tells what the session cannot give).
std::vector<std::string> x_windows_of(pid_t pid, bool visible = false, bool main = false) {
    std::vector<std::string> args{"xdotool", "search"};
    if (visible) {
        args.push_back("--onlyvisible");
    }
    args.insert(args.end(), {"--pid", std::to_string(pid)});
    if (main) {
        args.insert(args.end(), {"--all", "--name", "V1\\.7 "});
    }
    const std::string out = test::run_command(args).out;
    std::vector<std::string> windows;
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
        windows.push_back(out.substr(at, end - at));
    }
    return windows;
}

TEST(WaylandSession, TheWindowRunsOnXWaylandByItself) {
    const test::WestonSession session(test::WestonSession::Output::headless);
    session.enter();
    PortableProgram program;
    program.start();
    EXPECT_TRUE(
        test::poll_until([&] { return !x_windows_of(program.pid(), true).empty(); }, 60s, 100ms));
    EXPECT_TRUE(program.running());
}

TEST(WaylandSession, ToggleAndQuitActOnTheRunningWindow) {
    const test::WestonSession session(test::WestonSession::Output::headless);
    session.enter();
    PortableProgram program;
    const test::CommandOutput before = program.run({"--toggle"});
    EXPECT_EQ(before.exit_code, 1);
    EXPECT_NE(before.err.find("没有正在运行的窗口"), std::string::npos) << before.err;
    program.start();
    const auto shown = [&] { return !x_windows_of(program.pid(), true, true).empty(); };
    ASSERT_TRUE(test::poll_until(shown, 60s, 100ms));
    EXPECT_EQ(program.run({"--toggle"}).exit_code, 0);
    EXPECT_TRUE(test::poll_until([&] { return !shown(); }, 20s, 100ms));
    EXPECT_EQ(program.run({"--toggle"}).exit_code, 0);
    EXPECT_TRUE(test::poll_until(shown, 20s, 100ms));
    EXPECT_EQ(program.run({"--quit"}).exit_code, 0);
    EXPECT_EQ(program.wait_for_exit(), 0);
    EXPECT_EQ(program.run({"--quit"}).exit_code, 1);
    EXPECT_EQ(program.run({"--toggle", "--dir"}).exit_code, 2);
}

TEST(WaylandSession, TheUserCanAskForNativeWayland) {
    const test::WestonSession session(test::WestonSession::Output::headless);
    session.enter();
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    PortableProgram program;
    program.start();
    // Running natively, it makes no X window; its hand-over socket answers once it is up.
    EXPECT_TRUE(
        test::poll_until([&] { return program.run({"--toggle"}).exit_code == 0; }, 60s, 100ms));
    EXPECT_TRUE(program.running());
    EXPECT_TRUE(x_windows_of(program.pid()).empty());
    unsetenv("QT_QPA_PLATFORM");
}

// Real key presses through the compositor: Weston runs nested in an X server of the test's own,
// where xdotool presses keys into Weston's window; Weston hands them to its focused client.
TEST(WaylandSession, TheToggleCommandRunFromANativeClientHidesAndShowsTheWindow) {
    const test::XDisplay screen;
    setenv("DISPLAY", screen.name().c_str(), 1);
    test::WestonSession session(test::WestonSession::Output::nested_in_x11);
    session.enter();
    PortableProgram program;
    program.start();
    const auto shown = [&] { return !x_windows_of(program.pid(), true, true).empty(); };
    ASSERT_TRUE(test::poll_until(shown, 60s, 100ms));
    // A native Wayland terminal, mapped last, has the focus: keys go to it, not to the program.
    setenv("SHELL", "/bin/sh", 1);
    session.start_client({"weston-terminal"});
    const auto on_screen = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"env", "DISPLAY=" + screen.name(), "xdotool"});
        return test::run_command(args).exit_code == 0;
    };
    const auto typed = [&](const std::string& line) {
        return on_screen({"type", "--delay", "20", line}) && on_screen({"key", "Return"});
    };
    const test::TempDir marks;
    ASSERT_TRUE(on_screen({"mousemove", "400", "300"}));
    const std::string ready = (marks / "ready").string();
    ASSERT_TRUE(test::poll_until(
        [&] {
            return typed("touch " + ready) &&
                   test::poll_until([&] { return std::filesystem::exists(ready); }, 2s);
        },
        60s));
    ASSERT_TRUE(typed(program.program() + " --toggle"));
    EXPECT_TRUE(test::poll_until([&] { return !shown(); }, 20s, 100ms));
    ASSERT_TRUE(typed(program.program() + " --toggle"));
    EXPECT_TRUE(test::poll_until(shown, 20s, 100ms));
}

}  // namespace
}  // namespace yy
