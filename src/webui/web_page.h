#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "store/web_address.h"
#include "webui/post_feed.h"
#include "webui/settings_access.h"
#include "webui/web_sessions.h"

namespace yy {

class JournalStore;
class MonitorPort;
class WebApi;
class WebServer;

struct WebPageSetup {
    std::filesystem::path directory;  // holds Config.edb
    // From the command line (--web ADDR:PORT); none: the web.address setting.
    std::optional<std::string> address;
    MonitorPort& monitor;
    JournalStore* journal = nullptr;
};

// The web page of a running program: its server, API, sessions and the feed of new posts
// (which the workers' launcher must tell of each post).
class WebPage {
  public:
    explicit WebPage(WebPageSetup setup, SessionTiming timing = {});
    ~WebPage();

    // Listens; "" when it does, else why not, naming the setting to change.
    std::string start();
    // Ends every connection and stops listening, within a second.
    void stop();

    PostFeed& feed() { return feed_; }
    // Where it listens, with the port the system chose for port 0.
    const WebAddress& address() const { return address_; }

  private:
    WebPageSetup setup_;
    PostFeed feed_;
    SettingsAccess settings_;
    std::shared_ptr<WebSessions> sessions_;  // shared with log-ins still being checked
    WebAddress address_;
    std::unique_ptr<WebApi> api_;
    std::unique_ptr<WebServer> server_;
};

// Whether Config.edb's web table switches the page on (web.on = 真).
bool web_switched_on(const std::filesystem::path& directory);

}  // namespace yy
