#pragma once
#include <functional>
#include <optional>
#include <string>

#include "web/http_request.h"

namespace yy {

// The arguments of one request; the out fields are filled by WebClient::fetch. Fields that are
// std::optional matter by whether the caller gave them at all.
struct RequestOptions {
    std::string url;  // absolute, sent unchanged
    int method = 0;   // 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 OPTIONS, 5 DELETE, 6 TRACE, 7 CONNECT;
                      // anything else is GET
    std::string body_text;               // the body when body_bytes is empty
    std::optional<std::string> cookies;  // in/out: every "Cookie:" is removed before sending
    std::string response_cookies;        // out, with read_cookies: the answer's cookies, merged
                                         // with `cookies`
    std::string extra_headers;           // in/out: CR LF separated, completed before sending
    std::string response_headers;        // out: CR LF separated
    int status = 0;                      // out: 0 when there was no answer
    TransportError error = TransportError::none;  // out: why there was no answer
    bool no_redirect = false;
    std::string body_bytes;
    std::string proxy;              // host:port of an HTTP proxy; empty = direct
    std::optional<int> timeout_s;   // see request_timeouts()
    std::optional<int> deadline_s;  // the whole request at most this long (seconds)
    std::string proxy_user, proxy_password;
    int proxy_auth_mode = 1;  // 1 = credentials for the proxy, 0 = for the server
    std::optional<std::reference_wrapper<HttpRequest>> reuse_object;
    bool read_cookies = false;  // fill response_cookies (a poll that sends none leaves it)
    bool merge_cookies = true;
    bool add_default_headers = true;
    bool normalise_headers = true;
};

class WebClient {
  public:
    // Sends one request and returns the body exactly as received; empty on failure (no answer,
    // time-out, an answer over 32 MiB, or a header value or cookie text holding CR, LF or NUL,
    // which is never sent). A status other than 200 is no failure.
    static std::string fetch(RequestOptions& options);
};

}  // namespace yy
