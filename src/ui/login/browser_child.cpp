/*
 * Runs the browser view and relays between it and the window: the view's signals become JSON lines
 * on the channel, and size messages from the window resize the view.
 */
#include "ui/login/browser_child.h"

#include <QJsonArray>
#include <QWindow>

#include "ui/login/browser_messages.h"
#include "ui/login/forum_browser.h"

namespace yy {

BrowserChild::BrowserChild(std::FILE* channel, const QUrl& login_page, quintptr host)
    : channel_(channel), view_(new ForumBrowser(nullptr, login_page)) {
    connect(view_, &ForumBrowser::urlChanged, this, [this](const QUrl& url) {
        send({{QStringLiteral("url"), url.toString()}});
    });
    connect(view_, &ForumBrowser::loadFinished, this, [this](bool ok) {
        send({{QStringLiteral("loaded"), ok}});
    });
    connect(view_, &ForumBrowser::cookies_changed, this, [this] {
        send({{QStringLiteral("cookies"), QJsonArray::fromVariantList(view_->cookies())}});
    });
    if (host != 0) {
        view_->setWindowFlags(Qt::FramelessWindowHint);
        // Asking for the id creates the native window; before that windowHandle() may be null.
        view_->winId();
        view_->windowHandle()->setParent(QWindow::fromWinId(static_cast<WId>(host)));
    }
    view_->show();
}

BrowserChild::~BrowserChild() {
    // The view was made without a parent widget, so nothing else deletes it.
    delete view_;
}

void BrowserChild::take(const QJsonObject& message) {
    const QJsonArray size = message.value(QStringLiteral("size")).toArray();
    // A message without a size reads as an empty array and is ignored.
    if (size.size() == 2) {
        view_->resize(size[0].toInt(), size[1].toInt());
    }
}

void BrowserChild::send(const QJsonObject& message) {
    const QByteArray line = browser_line(message);
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), channel_);
    // A pipe is buffered in full blocks, so an unflushed line could wait there unseen.
    std::fflush(channel_);
}

}  // namespace yy
