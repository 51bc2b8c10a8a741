#include "ui/login_browser.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <iostream>

#include "account/browser_cookies.h"

namespace yy {

namespace {

using MakeBrowser = QWidget* (*)(QWidget*, const QUrl&);

// The module beside the program first (an installed or portable copy), else where the build
// put it.
MakeBrowser browser_maker() {
    static const MakeBrowser maker = [] {
        for (const QString& path : {QDir(QCoreApplication::applicationDirPath())
                                        .filePath(QStringLiteral(YY_BROWSER_NAME)),
                                    QStringLiteral(YY_BROWSER_BUILT)}) {
            QLibrary module(path);
            if (auto found =
                    reinterpret_cast<MakeBrowser>(module.resolve("yy_make_forum_browser"))) {
                return found;
            }
        }
        std::cerr << "yingyan: the login page's browser module cannot be loaded\n";
        return MakeBrowser{};
    }();
    return maker;
}

}  // namespace

QWidget* make_login_browser(QWidget* area, const QUrl& login_page) {
    const MakeBrowser maker = browser_maker();
    return maker ? maker(area, login_page) : nullptr;
}

std::string login_browser_cookies(QWidget* view, std::string_view host) {
    QVariantList cookies;
    if (view == nullptr || !QMetaObject::invokeMethod(view, "cookies", Qt::DirectConnection,
                                                      Q_RETURN_ARG(QVariantList, cookies))) {
        return {};
    }
    std::vector<BrowserCookie> jar;
    for (const QVariant& cookie : cookies) {
        const QVariantMap map = cookie.toMap();
        jar.push_back({map.value(QStringLiteral("name")).toString().toStdString(),
                       map.value(QStringLiteral("value")).toString().toStdString(),
                       map.value(QStringLiteral("domain")).toString().toStdString(),
                       map.value(QStringLiteral("path")).toString().toStdString(),
                       map.value(QStringLiteral("http_only")).toBool()});
    }
    return browser_cookies(jar, host);
}

}  // namespace yy
