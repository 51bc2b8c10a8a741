#pragma once
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace yy::test {

// A private X server (Xvfb, 1280x1024, 24 bits) for tests that need a real display; killed on
// destruction.
class XDisplay {
  public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

// A program run beside the test (a window manager, a compositing manager) until destroyed.
class XClient {
  public:
    explicit XClient(const std::vector<std::string>& argv);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

  private:
    pid_t pid_ = -1;
    int stdout_fd_ = -1;
};

// Starts openbox on DISPLAY and returns once it manages the screen: a window shown earlier is
// taken over (unmapped and mapped again in a frame) and may miss events a test waits for.
std::unique_ptr<XClient> start_window_manager();

}  // namespace yy::test
