#pragma once
#include <QUrl>
#include <string>
#include <string_view>

class QWidget;

namespace yy {

// The browser view of the login page, run by the browser program (LoginBrowserView); nullptr
// when that program cannot be found (the page then shows no browser, and a scan login finds no
// cookie).
QWidget* make_login_browser(QWidget* area, const QUrl& login_page);

// The cookie text the browser view holds for the host (browser_cookies); empty without a view.
std::string login_browser_cookies(QWidget* view, std::string_view host);

}  // namespace yy
