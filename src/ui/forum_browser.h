#pragma once
#include <QWebEngineView>
#include <string>
#include <string_view>
#include <vector>

#include "account/browser_cookies.h"

class QNetworkCookie;

namespace yy {

// 超文本浏览框_赚客吧: the forum's login page in an embedded browser, where the user logs in by a
// QQ scan. It keeps every cookie the browser holds, HTTP-only ones included, so the login can
// read them back. The browser keeps nothing on disk: the login lives in the configuration.
class ForumBrowser : public QWebEngineView {
    Q_OBJECT

  public:
    ForumBrowser(QWidget* parent, const QUrl& login_page);

    // The cookie text the browser holds for the host (browser_cookies).
    std::string cookies_for(std::string_view host) const;

  private:
    void add(const QNetworkCookie& cookie);
    void remove(const QNetworkCookie& cookie);

    std::vector<BrowserCookie> jar_;
};

// Chromium's sandbox cannot run as root; as root the browser runs without it, and says so once
// on stderr. Call before the first browser view is made.
void allow_browser_engine_as_root();

}  // namespace yy
