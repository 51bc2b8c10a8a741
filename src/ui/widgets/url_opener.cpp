/*
 * Parses an address, checks its scheme and passes the accepted QUrl to a static hook or, when that
 * is empty, to QDesktopServices. Both entry points end in hand_on(), so the hook sees links of
 * either kind.
 */
#include "ui/widgets/url_opener.h"

#include <QDesktopServices>

namespace yy {

namespace {

std::function<void(const QUrl&)>& open_hook() {
    static std::function<void(const QUrl&)> hook;
    return hook;
}

void hand_on(const QUrl& url) {
    if (open_hook()) {
        open_hook()(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

}  // namespace

bool open_web_link(const QString& address) {
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // A host is required as well, so "http:" alone is turned down.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
        return false;
    }
    hand_on(url);
    return true;
}

bool open_feedback_link(const QString& address) {
    const QUrl url(address);
    if (url.isValid() && url.scheme().toLower() == QStringLiteral("mailto") &&
        !url.path().isEmpty()) {
        hand_on(url);
        return true;
    }
    // A mailto address without a mailbox also lands here and is refused for its scheme.
    return open_web_link(address);
}

void set_url_open_hook(std::function<void(const QUrl&)> hook) {
    open_hook() = std::move(hook);
}

}  // namespace yy
