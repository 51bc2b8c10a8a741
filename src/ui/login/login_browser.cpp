/*
 * Finds the browser program and wraps it in a view for the login page, and later turns the cookies
 * that view holds into the cookie text for one host. Callers hold the view as a plain QWidget; its
 * cookies are fetched by method name.
 */
#include "ui/login/login_browser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <iostream>

#include "account/browser_cookies.h"
#include "ui/login/login_browser_view.h"

namespace yy {

namespace {

// The browser program beside the program (a build, a portable copy), else in ../lib/yingyan (an
// installed copy): always found from the program's own place, never from where it was built.
QString browser_program() {
    // With the program in /opt/app/bin, the places tried are /opt/app/bin and then
    // /opt/app/lib/yingyan; the first executable match wins.
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& path :
         {program.filePath(QStringLiteral(YY_BROWSER_NAME)),
          program.filePath(QStringLiteral("../lib/yingyan/" YY_BROWSER_NAME))}) {
        if (QFileInfo(path).isExecutable()) {
            return path;
        }
    }
    return {};
}

}  // namespace

QWidget* make_login_browser(QWidget* area, const QUrl& login_page) {
    const QString program = browser_program();
    if (program.isEmpty()) {
        std::cerr << "yingyan: the login page's browser " YY_BROWSER_NAME " cannot be found\n";
        return nullptr;
    }
    return new LoginBrowserView(area, program, login_page);
}

std::string login_browser_cookies(QWidget* view, std::string_view host) {
    QVariantList cookies;
    // Called by name, so any widget with an invokable cookies() will do, and renaming that method
    // breaks this only at run time. The call is direct because the result is needed at once; a
    // widget without the method gives an empty text.
    if (view == nullptr || !QMetaObject::invokeMethod(view, "cookies", Qt::DirectConnection,
                                                      Q_RETURN_ARG(QVariantList, cookies))) {
        return {};
    }
    std::vector<BrowserCookie> jar;
    for (const QVariant& cookie : cookies) {
        const QVariantMap map = cookie.toMap();
        // The keys must match those the browser side puts in each map; a missing key reads as
        // empty text or false.
        jar.push_back({map.value(QStringLiteral("name")).toString().toStdString(),
                       map.value(QStringLiteral("value")).toString().toStdString(),
                       map.value(QStringLiteral("domain")).toString().toStdString(),
                       map.value(QStringLiteral("path")).toString().toStdString(),
                       map.value(QStringLiteral("http_only")).toBool()});
    }
    return browser_cookies(jar, host);
}

}  // namespace yy
