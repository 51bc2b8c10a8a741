/*
 * Ties the settings, sessions, API and HTTP server into one page that can be started and stopped.
 * Starting reads the web settings, checks the address, builds the API and then the server whose
 * handler calls it, and last hooks the feed to the server so that a post wakes the event streams.
 * Stopping undoes the hook before the server goes.
 */
#include "webui/web_page.h"

#include "store/web_table.h"
#include "webui/web_api.h"
#include "webui/web_server.h"

namespace yy {

WebPage::WebPage(WebPageSetup setup, SessionTiming timing)
    : setup_(std::move(setup)),
      settings_(setup_.directory),
      sessions_(std::make_shared<WebSessions>(timing)) {}

WebPage::~WebPage() {
    stop();
}

std::string WebPage::start() {
    NameValues rows;
    if (!settings_.with([&rows](ConfigStore& store) { rows = store.read_web(); })) {
        return "网页访问无法打开配置数据库 Config.edb";
    }
    const std::string text = setup_.address.value_or(web_value(rows, kWebAddressField));
    const std::optional<WebAddress> address = parse_web_address(text);
    if (!address) {
        return "网页访问的地址 " + text +
               " 不是 IP地址:端口（设置项 web.address，如 127.0.0.1:8866）";
    }
    // An address other machines can reach is refused while no password is set; a loopback address
    // may go without one.
    if (!address->loopback() && web_value(rows, kWebPasswordField).empty()) {
        return "网页访问的地址 " + address->text() +
               " 不是本机地址，须先设置密码（设置项 web.password：yingyan config set "
               "web.password）";
    }
    address_ = *address;
    api_ = std::make_unique<WebApi>(WebApiSetup{.address = address_,
                                                .monitor = setup_.monitor,
                                                .feed = feed_,
                                                .settings = settings_,
                                                .sessions = sessions_,
                                                .journal = setup_.journal});
    server_ = std::make_unique<WebServer>(
        [this](const WebRequest& request) { return api_->handle(request); }, &WebApi::large_body);
    if (std::string failure = server_->start(address_); !failure.empty()) {
        server_.reset();
        return failure;
    }
    // For port 0 the real port is known only once the server listens.
    address_.port = server_->port();
    feed_.on_post([server = server_.get()] { server->wake_streams(); });
    return {};
}

void WebPage::stop() {
    if (server_) {
        // The feed's callback holds a bare pointer to the server, so it is replaced before the
        // server is destroyed.
        feed_.on_post({});
        server_->stop();
        server_.reset();
    }
}

bool web_switched_on(const std::filesystem::path& directory) {
    SettingsAccess settings(directory);
    bool on = false;
    settings.with(
        [&on](ConfigStore& store) { on = web_value(store.read_web(), kWebOnField) == "真"; });
    return on;
}

}  // namespace yy
