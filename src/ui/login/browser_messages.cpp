/*
 * Writes and reads the JSON lines of the browser pipe, keeping an unfinished line until the rest
 * of it arrives.
 */
#include "ui/login/browser_messages.h"

#include <QJsonDocument>

namespace yy {

QByteArray browser_line(const QJsonObject& message) {
    // Compact output holds no line break, so the one added here is the message's only end mark.
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

std::vector<QJsonObject> BrowserLines::take(const QByteArray& more) {
    pending_ += more;
    std::vector<QJsonObject> messages;
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        const QJsonDocument line = QJsonDocument::fromJson(pending_.left(end));
        pending_.remove(0, end + 1);
        if (line.isObject()) {
            messages.push_back(line.object());
        }
    }
    return messages;
}

}  // namespace yy
