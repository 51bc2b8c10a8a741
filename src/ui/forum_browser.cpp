#include "ui/forum_browser.h"

#include <QNetworkCookie>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <algorithm>
#include <iostream>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace yy {

namespace {

BrowserCookie from_network(const QNetworkCookie& cookie) {
    return {cookie.name().toStdString(), cookie.value().toStdString(),
            cookie.domain().toStdString(), cookie.path().toStdString(), cookie.isHttpOnly()};
}

bool same_cookie(const BrowserCookie& a, const BrowserCookie& b) {
    return a.name == b.name && a.domain == b.domain && a.path == b.path;
}

}  // namespace

ForumBrowser::ForumBrowser(QWidget* parent, const QUrl& login_page) : QWebEngineView(parent) {
    setObjectName(QStringLiteral("超文本浏览框_赚客吧"));
    // The default profile is off the record: its cookies live in memory only.
    QWebEngineCookieStore* store = page()->profile()->cookieStore();
    connect(store, &QWebEngineCookieStore::cookieAdded, this, &ForumBrowser::add);
    connect(store, &QWebEngineCookieStore::cookieRemoved, this, &ForumBrowser::remove);
    store->loadAllCookies();
    load(login_page);
}

void ForumBrowser::add(const QNetworkCookie& cookie) {
    BrowserCookie added = from_network(cookie);
    const auto same = std::find_if(jar_.begin(), jar_.end(), [&](const BrowserCookie& held) {
        return same_cookie(held, added);
    });
    if (same != jar_.end()) {
        *same = std::move(added);
    } else {
        jar_.push_back(std::move(added));
    }
}

void ForumBrowser::remove(const QNetworkCookie& cookie) {
    const BrowserCookie removed = from_network(cookie);
    std::erase_if(jar_, [&](const BrowserCookie& held) { return same_cookie(held, removed); });
}

std::string ForumBrowser::cookies_for(std::string_view host) const {
    return browser_cookies(jar_, host);
}

void allow_browser_engine_as_root() {
#ifdef Q_OS_UNIX
    static bool said = false;
    if (geteuid() == 0 && !said) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        std::cerr << "yingyan: running as root, so the login page's browser runs without its "
                     "sandbox\n";
        said = true;
    }
#endif
}

}  // namespace yy
