#include "ui/login/forum_browser.h"

#include <QNetworkCookie>
#include <QVariantMap>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <iostream>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace yy {

namespace {

QVariantMap as_map(const QNetworkCookie& cookie) {
    return {{QStringLiteral("name"), QString::fromUtf8(cookie.name())},
            {QStringLiteral("value"), QString::fromUtf8(cookie.value())},
            {QStringLiteral("domain"), cookie.domain()},
            {QStringLiteral("path"), cookie.path()},
            {QStringLiteral("http_only"), cookie.isHttpOnly()}};
}

bool same_cookie(const QVariant& held, const QVariantMap& other) {
    const QVariantMap map = held.toMap();
    for (const char* key : {"name", "domain", "path"}) {
        if (map.value(QLatin1String(key)) != other.value(QLatin1String(key))) {
            return false;
        }
    }
    return true;
}

// A page that keeps its console to itself: a login page's scripts may log its tokens, and the
// engine would otherwise print them with the program's messages.
class QuietPage : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}
};

}  // namespace

// A profile without a storage name is off the record: its cookies live in memory only.
ForumBrowser::ForumBrowser(QWidget* parent, const QUrl& login_page)
    : QWebEngineView(parent), profile_(new QWebEngineProfile) {
    setObjectName(QStringLiteral("超文本浏览框_赚客吧"));
    setPage(new QuietPage(profile_, this));
    QWebEngineCookieStore* store = profile_->cookieStore();
    connect(store, &QWebEngineCookieStore::cookieAdded, this, &ForumBrowser::add);
    connect(store, &QWebEngineCookieStore::cookieRemoved, this, &ForumBrowser::remove);
    store->loadAllCookies();
    load(login_page);
}

// The page, a child of the view, goes with it; its profile must outlive it a little.
ForumBrowser::~ForumBrowser() {
    profile_->deleteLater();
}

void ForumBrowser::add(const QNetworkCookie& cookie) {
    const QVariantMap added = as_map(cookie);
    for (QVariant& held : jar_) {
        if (same_cookie(held, added)) {
            held = added;
            emit cookies_changed();
            return;
        }
    }
    jar_.append(added);
    emit cookies_changed();
}

void ForumBrowser::remove(const QNetworkCookie& cookie) {
    const QVariantMap removed = as_map(cookie);
    if (jar_.removeIf([&](const QVariant& held) { return same_cookie(held, removed); }) > 0) {
        emit cookies_changed();
    }
}

void ForumBrowser::allow_engine_as_root() {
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
