#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace yy::test {

// A real network peer for tests (a Python server under tests/peers/). The peer binds port 0 on
// 127.0.0.1 and prints "PORT <n>" as its first line on stdout; the process is killed on
// destruction.
class PeerProcess {
  public:
    explicit PeerProcess(const std::vector<std::string>& argv);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    int port() const { return port_; }
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // For a peer started with --tls.
    std::string https_base_url() const { return "https://127.0.0.1:" + std::to_string(port_); }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// Absolute path of a file under tests/peers/.
std::string peer_script(const std::string& name);

}  // namespace yy::test
