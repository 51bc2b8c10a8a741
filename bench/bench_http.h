#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace yy::bench {

// A small HTTP/1.1 server on 127.0.0.1 for timing: each connection on a thread of its own and
// kept alive; every request is answered 200 with what `answer` makes of the request's body, at
// the moment it is asked. A silent one accepts and reads but never answers.
class BenchHttpServer {
  public:
    using Answer = std::function<std::string(const std::string& body)>;

    // An empty `answer` makes a silent server.
    explicit BenchHttpServer(Answer answer);
    ~BenchHttpServer();
    BenchHttpServer(BenchHttpServer&&) = delete;

    int port() const { return port_; }
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    void accept_loop();
    void serve(int connection);

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> ending_{false};
    std::mutex mutex_;
    std::vector<int> connections_;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

}  // namespace yy::bench
