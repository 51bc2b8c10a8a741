#pragma once
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/x_display.h"

namespace yy::test {

// A Wayland session of its own: Weston with XWayland beside it, in a private runtime folder,
// ended with the object. Headless, or nested as a window on the X server of DISPLAY (so that
// xdotool pressing keys there types into Weston's focused client).
class WestonSession {
  public:
    enum class Output { headless, nested_in_x11 };

    explicit WestonSession(Output output);
    ~WestonSession();
    WestonSession(const WestonSession&) = delete;
    WestonSession& operator=(const WestonSession&) = delete;

    // The values for WAYLAND_DISPLAY, XDG_RUNTIME_DIR and (XWayland's) DISPLAY.
    const std::string& wayland_display() const { return wayland_display_; }
    std::string runtime_dir() const { return runtime_.path().string(); }
    const std::string& x_display() const { return x_display_; }

    // Sets this process's environment to the session's, as a desktop would for its programs.
    void enter() const;

    // A native Wayland client of the session (weston-terminal, say), ended with the session.
    void start_client(const std::vector<std::string>& argv);

  private:
    void end();

    TempDir runtime_;
    std::string wayland_display_ = "yy-wayland-0";
    std::string x_display_;
    pid_t weston_ = -1;
    std::vector<std::unique_ptr<XClient>> clients_;
};

}  // namespace yy::test
