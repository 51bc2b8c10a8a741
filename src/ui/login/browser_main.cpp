// yingyan-browser: the login page's browser, a program of its own that the window starts when its
// login page shows and ends when it lets the page go, so that the browser engine and its helper
// processes give all their memory back. It talks with the window over stdin and stdout.
#include <QApplication>
#include <QMetaObject>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "ui/login/browser_child.h"
#include "ui/login/browser_engine_flags.h"
#include "ui/login/browser_messages.h"
#include "ui/login/forum_browser.h"
#include "web/url_resolve.h"

#ifdef _WIN32
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define fdopen _fdopen
#else
#include <unistd.h>
#endif

namespace {

// The pipe to the window is taken off stdout, and stdout pointed at stderr, so that nothing else
// the process prints (the engine's own messages) can land in it.
std::FILE* take_channel() {
    const int channel = dup(1);
    if (channel < 0 || dup2(2, 1) < 0) {
        return nullptr;
    }
    return fdopen(channel, "wb");
}

// The window's lines are read on a thread of their own (a pipe cannot be watched by every
// platform's event loop) and handed to the child on the UI thread; the end of stdin, the window
// letting the browser go or ending, ends the program.
void read_window_lines(yy::BrowserChild* child) {
    std::thread([child] {
        yy::BrowserLines lines;
        for (std::string line; std::getline(std::cin, line);) {
            for (QJsonObject& message : lines.take(QByteArray::fromStdString(line + '\n'))) {
                QMetaObject::invokeMethod(
                    child, [child, message] { child->take(message); }, Qt::QueuedConnection);
            }
        }
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }).detach();
}

// Only the window drives the browser, over the pipe: no debugging port for other programs, and
// no log of its traffic, whatever the environment asks of the engine.
void keep_engine_to_the_pipe() {
    qunsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            yy::login_engine_flags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: yingyan-browser <login page address> [<native window to draw in>]\n"
                     "  started by yingyan for its login page; talks with it over stdin and "
                     "stdout\n";
        return 2;
    }
    // The login page is a web page: never a local file or another scheme.
    if (!yy::is_web_address(argv[1])) {
        std::cerr << "yingyan-browser: the login page must be an http or https address\n";
        return 2;
    }
    std::FILE* channel = take_channel();
    if (channel == nullptr) {
        std::cerr << "yingyan-browser: no pipe to the window\n";
        return 1;
    }
    const QUrl login_page = QUrl::fromEncoded(argv[1]);
    const quintptr host = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 0;
    keep_engine_to_the_pipe();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int qt_argc = 1;  // the arguments are ours, none is an option for Qt
    QApplication app(qt_argc, argv);
    yy::ForumBrowser::allow_engine_as_root();
    yy::BrowserChild child(channel, login_page, host);
    read_window_lines(&child);
    return QApplication::exec();
}
