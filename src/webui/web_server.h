#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "store/web_address.h"
#include "webui/web_exchange.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace yy {

struct WebLimits {
    unsigned connections = 64;
    unsigned per_address = 16;
    std::chrono::seconds idle{10};
    std::size_t body_bytes = 1 << 20;
    std::size_t large_body_bytes = 2 << 20;  // for the paths `large_body` names
    std::size_t header_bytes = 16 << 10;
    unsigned threads = 4;
    std::chrono::seconds keepalive{15};  // a comment on every event stream this often
};

// The HTTP server of the web page (libmicrohttpd): a pool of threads serves every connection, an
// event stream waits without a thread, and an answer that may wait is made on a thread of its
// own. Every answer carries the page's safety headers. Requests too large, with too many
// headers, or from a client that sends nothing for `idle` are cut off.
class WebServer {
  public:
    using Handler = std::function<WebResponse(const WebRequest&)>;

    WebServer(Handler handler, std::function<bool(std::string_view path)> large_body,
              WebLimits limits = {});
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Listens on the address; "" when it does, else why not.
    std::string start(const WebAddress& address);
    // The port listened on (the system's choice for port 0); 0 when not listening.
    int port() const;
    // New events: every waiting event stream reads its source again.
    void wake_streams();
    // Ends every connection and stops listening, within a second.
    void stop();

    struct Stream;
    struct Later;
    struct Exchange;

  private:
    friend struct WebServerCallbacks;

    int begin(MHD_Connection* connection, Exchange& exchange);
    int answer(MHD_Connection* connection, Exchange& exchange);
    int queue(MHD_Connection* connection, const WebResponse& response);
    int queue_stream(MHD_Connection* connection, const WebResponse& response);
    int run_later(MHD_Connection* connection, Exchange& exchange,
                  std::function<WebResponse()> make);
    // Suspends the stream's connection until the next wake, unless one came after `wakes`.
    void wait_for_events(Stream& stream, std::uint64_t wakes);
    void keep_alive();

    Handler handler_;
    std::function<bool(std::string_view)> large_body_;
    WebLimits limits_;
    MHD_Daemon* daemon_ = nullptr;

    std::mutex mutex_;
    std::condition_variable stopping_cv_;
    bool stopping_ = false;
    std::uint64_t wakes_ = 0;
    std::uint64_t keepalives_ = 0;
    std::vector<Stream*> waiting_;
    std::vector<std::shared_ptr<Later>> later_;
    std::thread keepalive_;
};

}  // namespace yy
