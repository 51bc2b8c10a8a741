#include "app/window_handover.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace yy {

namespace {

constexpr char kComeForward = 'S';
constexpr char kToggle = 'T';
constexpr char kQuit = 'Q';
// The running window may still be starting: it listens only once its lock is taken.
constexpr int kConnectTimeMs = 5000;
constexpr int kConnectPauseMs = 100;
constexpr int kWriteTimeMs = 2000;

QString socket_name(const std::filesystem::path& folder) {
    std::error_code ignored;
    const std::filesystem::path absolute =
        std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ignored), ignored);
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(absolute.string()),
                                                       QCryptographicHash::Sha256);
    return QStringLiteral("yingyan-") + QString::fromLatin1(digest.toHex().left(24));
}

}  // namespace

HandoverListener::HandoverListener(const std::filesystem::path& folder, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    const QString name = socket_name(folder);
    // The folder's lock is ours, so a socket of that name is a leftover of a crash.
    QLocalServer::removeServer(name);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(name);
    connect(server_, &QLocalServer::newConnection, this, &HandoverListener::take_connections);
}

void HandoverListener::take_connections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            const QByteArray asked = socket->readAll();
            socket->disconnectFromServer();
            take_request(asked);
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void HandoverListener::take_request(const QByteArray& asked) {
    if (asked.contains(kComeForward)) {
        emit this->asked();
    } else if (asked.contains(kToggle)) {
        emit toggle_asked();
    } else if (asked.contains(kQuit)) {
        emit quit_asked();
    }
}

bool hand_over_to_running_window(const std::filesystem::path& folder, WindowRequest request) {
    const char ask = request == WindowRequest::toggle ? kToggle
                     : request == WindowRequest::quit ? kQuit
                                                      : kComeForward;
    const QString name = socket_name(folder);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kConnectTimeMs) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(kConnectPauseMs)) {
            socket.write(&ask, 1);
            return socket.waitForBytesWritten(kWriteTimeMs);
        }
        QThread::msleep(kConnectPauseMs);
    }
    return false;
}

}  // namespace yy
