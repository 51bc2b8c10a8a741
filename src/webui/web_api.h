#pragma once
#include <memory>
#include <string>

#include "store/web_address.h"
#include "webui/api_route.h"
#include "webui/web_exchange.h"

namespace yy {

class JournalStore;
class MonitorPort;
class PostFeed;
class SettingsAccess;
class WebSessions;

// What the API reads and changes; every object outlives the API, the sessions also the answers
// made on threads of their own, which the end of the program does not wait for.
struct WebApiSetup {
    WebAddress address;  // as listened on, with its port
    MonitorPort& monitor;
    PostFeed& feed;
    SettingsAccess& settings;
    std::shared_ptr<WebSessions> sessions;
    JournalStore* journal = nullptr;  // none: the run log is empty
};

// The page's requests: its files, and the JSON API under /api/v1/ with its access rules (Host
// check, log-in and sessions, bearer token, CSRF token and Origin on every change).
class WebApi {
  public:
    explicit WebApi(WebApiSetup setup);

    WebResponse handle(const WebRequest& request);

    // Whether a request to the path may carry the larger body (a definition file to import).
    static bool large_body(std::string_view path);

  private:
    struct Access;
    WebResponse api(const WebRequest& request);
    WebResponse route(const WebRequest& request, const ApiRoute& route, const Access& access);
    bool host_allowed(const WebRequest& request, const std::string& hosts) const;
    std::string page_origin(const WebRequest& request, const Access& access) const;
    // Whether the browser came over HTTPS (through a trusted proxy that says so).
    bool secure_page(const WebRequest& request, const Access& access) const;
    // An Origin header that names another page than this one.
    bool foreign_origin(const WebRequest& request, const Access& access) const;
    WebResponse login(const WebRequest& request, const Access& access);
    WebResponse logout(const WebRequest& request, const Access& access);
    WebResponse session(const Access& access) const;

    WebApiSetup setup_;
    // The CSRF token of the open page (loopback without a password), for this run.
    std::string open_token_;
};

}  // namespace yy
