#pragma once
#include <functional>
#include <optional>
#include <string>

#include "web/http_request.h"

namespace yy {

// What a caller asks of one request. Fields that are std::optional matter by whether the caller
// gave them at all.
struct RequestOptions {
    std::string url;  // absolute, sent unchanged
    int method = 0;   // 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 OPTIONS, 5 DELETE, 6 TRACE, 7 CONNECT;
                      // anything else is GET
    std::string body_text;               // the body when body_bytes is empty
    std::optional<std::string> cookies;  // every "Cookie:" is removed before sending
    std::string extra_headers;           // CR LF separated, completed before sending
    bool no_redirect = false;
    std::string body_bytes;
    std::string proxy;              // host:port of an HTTP proxy; empty = direct
    std::optional<int> timeout_s;   // see request_timeouts()
    std::optional<int> deadline_s;  // the whole request at most this long (seconds)
    std::string proxy_user, proxy_password;
    int proxy_auth_mode = 1;  // 1 = credentials for the proxy, 0 = for the server
    std::optional<std::reference_wrapper<HttpRequest>> reuse_object;
    bool read_cookies = false;  // fill FetchResult::cookies (a poll that sends none leaves it)
    bool merge_cookies = true;
    bool add_default_headers = true;
    bool normalise_headers = true;
};

// What one request gave back.
struct FetchResult {
    std::string body;                                  // exactly as received; empty on failure
    int status = 0;                                    // 0 when there was no answer
    TransportError error = TransportError::no_answer;  // why there was no answer
    std::string headers;                               // the answer's, CR LF separated
    std::string cookies;       // with read_cookies: the answer's cookies, merged with the sent ones
                               // unless merge_cookies is off
    std::string sent_headers;  // extra_headers as completed and sent
    std::optional<std::string> sent_cookies;  // the cookie text as sent
};

class WebClient {
  public:
    // Sends one request. Its body is empty on failure (no answer, time-out, an answer over
    // 32 MiB, or a header value or cookie text holding CR, LF or NUL, which is never sent). A
    // status other than 200 is no failure.
    static FetchResult fetch(const RequestOptions& options);
};

}  // namespace yy
