// yingyan-browser: the login page's browser, a program of its own that the window starts when its
// login page shows and ends when it lets the page go, so that the browser engine and its helper
// processes give all their memory back. It talks with the window over stdin and stdout.
#include <QApplication>
#include <QMetaObject>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "ui/login/browser_child.h"
#include "ui/login/browser_messages.h"
#include "ui/login/forum_browser.h"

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

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: yingyan-browser <login page address> [<native window to draw in>]\n"
                     "  started by yingyan for its login page; talks with it over stdin and "
                     "stdout\n";
        return 2;
    }
    std::FILE* channel = take_channel();
    if (channel == nullptr) {
        std::cerr << "yingyan-browser: no pipe to the window\n";
        return 1;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    yy::ForumBrowser::allow_engine_as_root();
    yy::BrowserChild child(channel, QUrl(arguments[1]),
                           arguments.size() == 3 ? arguments[2].toULongLong() : 0);
    read_window_lines(&child);
    return QApplication::exec();
}
