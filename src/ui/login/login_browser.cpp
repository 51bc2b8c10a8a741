#include "ui/login/login_browser.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QOpenGLContext>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <iostream>

#include "account/browser_cookies.h"

// QtGui's own setter of the context that every drawing context shares with (exported, though
// not in its public headers); the application calls it at its start when sharing is asked for
// before it exists.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace yy {

namespace {

// The browser engine draws through a context shared with the windows'. It is made when the
// browser is first needed, not at the start: a drawing context maps the graphics driver (tens
// of megabytes resident under a software renderer), which a run without the login page never
// needs.
void share_drawing_contexts() {
    if (QOpenGLContext::globalShareContext() != nullptr) {
        return;
    }
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

using MakeBrowser = QWidget* (*)(QWidget*, const QUrl&);

// The module beside the program (a build, a portable copy), else in ../lib/yingyan (an
// installed copy): always found from the program's own place, never from where it was built.
MakeBrowser browser_maker() {
    static const MakeBrowser maker = [] {
        share_drawing_contexts();
        const QDir program(QCoreApplication::applicationDirPath());
        for (const QString& path :
             {program.filePath(QStringLiteral(YY_BROWSER_NAME)),
              program.filePath(QStringLiteral("../lib/yingyan/" YY_BROWSER_NAME))}) {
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
