#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "alerts/push_http.h"

namespace yy {

using TextMap = std::map<std::string, std::string, std::less<>>;

// A request as the server library parsed it.
struct WebRequest {
    std::string method;
    std::string path;  // decoded, without the query
    TextMap query;     // decoded arguments
    TextMap headers;   // names in lower case
    TextMap cookies;
    std::string body;
    std::string peer;  // the client's IP address
    bool peer_loopback = false;

    std::string header(std::string_view name) const;
    std::string argument(std::string_view name) const;
};

// Gives the events of a text/event-stream answer as they come.
class EventSource {
  public:
    virtual ~EventSource() = default;
    // The events written since the last call ("event: …\ndata: …\n\n"), "" when none.
    virtual std::string next_events() = 0;
};

struct WebResponse {
    int status = 200;
    std::string content_type = "application/json; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Set: the answer is an endless event stream fed by it; `body` is sent first.
    std::shared_ptr<EventSource> events;
    // Set: the answer is made by this, on a thread of its own, as it may wait (a password check,
    // a start through the window's thread, a test fetch); the server's threads go on meanwhile.
    std::function<WebResponse()> later;
};

WebResponse json_response(int status, std::string body);

// {"error":"<text>"}
WebResponse error_response(int status, std::string_view text);

}  // namespace yy
