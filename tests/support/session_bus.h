#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace yy::test {

// A D-Bus session bus of the test's own (dbus-daemon), ended with the object.
class PrivateSessionBus {
  public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // The value for DBUS_SESSION_BUS_ADDRESS.
    const std::string& address() const { return address_; }

  private:
    pid_t pid_ = -1;
    std::string address_;
};

// The stand-in for the desktop portal's global shortcuts (tests/peers/portal_peer.py) on the
// bus of DBUS_SESSION_BUS_ADDRESS; returns once it owns the portal's name. Killed on destruction.
class PortalPeer {
  public:
    // `options`: "--refuse TRIGGER", "--cancel" (see the peer).
    PortalPeer(const std::filesystem::path& record, const std::vector<std::string>& options = {});
    ~PortalPeer();
    PortalPeer(const PortalPeer&) = delete;
    PortalPeer& operator=(const PortalPeer&) = delete;

  private:
    pid_t pid_ = -1;
};

}  // namespace yy::test
