#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/request_headers.h"
#include "web/transport_error.h"

namespace yy {

// The methods an exchange may use, numbered as HttpExchange::method.
inline constexpr int kHttpMethodCount = 8;

// Everything one HTTP exchange sends, already checked and completed by WebClient.
struct HttpExchange {
    std::string url;
    int method = 0;  // 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 OPTIONS, 5 DELETE, 6 TRACE, 7 CONNECT
    std::string_view body;
    std::vector<HeaderField> headers;  // sent in this order, exactly these
    std::string proxy;                 // empty: a direct connection
    std::string user, password;        // empty user: no credentials
    bool credentials_for_proxy = true;
    std::optional<int> timeout_s;
    std::optional<int> deadline_s;  // the whole exchange at most this long; none: no limit
    bool follow_redirects = true;
};

// Empty on any transport failure, time-out or oversized answer.
struct HttpAnswer {
    std::string body;
    std::string headers;  // of the final answer, lines separated by CR LF
    int status = 0;
    TransportError error = TransportError::none;
};

// A reusable HTTP request object. Every exchange starts from clean options; connections made by
// one exchange may serve the next.
class HttpRequest {
  public:
    // Larger answers fail rather than exhaust memory.
    static constexpr std::size_t kMaxAnswerBytes = 32u << 20;

    HttpRequest();
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool valid() const { return handle_ != nullptr; }
    HttpAnswer perform(const HttpExchange& exchange);

  private:
    void* handle_;
};

}  // namespace yy
