/*
 * Turns a portal call's two answers, the direct reply and the later Response signal, into a single
 * answered() signal. call() subscribes to the expected request path and then sends the message.
 * The reply may move the subscription to another path or, if it is an error, end the request. Both
 * endings go through finish(), which lets only the first one out.
 */
#include "platform/portal_requests.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace yy {

namespace {

constexpr char kRequestInterface[] = "org.freedesktop.portal.Request";
constexpr uint kEndedOtherwise = 2;

QString next_token() {
    // Counts up through the process, giving yingyan1, yingyan2 and so on, so that no two requests
    // share a path.
    static int counter = 0;
    return QStringLiteral("yingyan%1").arg(++counter);
}

// The portal puts a request at .../request/SENDER/TOKEN, SENDER being the caller's unique bus
// name without its ':' and with '_' for '.'.
QString request_path(const QDBusConnection& bus, const QString& token) {
    // A bus name such as :1.42 becomes 1_42.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QLatin1String(kPortalPath) + QStringLiteral("/request/") + sender + QLatin1Char('/') +
           token;
}

}  // namespace

// The order of the fields is the wire format: operator>> must read them in the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

void register_portal_types() {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcuts>();
}

PortalRequest::PortalRequest(QDBusConnection bus, const QString& path, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    listen_at(path);
}

// A portal older than the path rule names another request object in its reply.
void PortalRequest::listen_at(const QString& path) {
    // The usual reply names the path already listened at, and nothing changes. A reply that comes
    // after the answer must not subscribe again.
    if (path == path_ || finished_) {
        return;
    }
    // Empty only on the constructor's call, when there is no earlier subscription to drop.
    if (!path_.isEmpty()) {
        listen(false);
    }
    path_ = path;
    listen(true);
}

// Disconnecting must name exactly what was connected, so both share these values and path_ must
// not change in between.
void PortalRequest::listen(bool on) {
    const QString service = QLatin1String(kPortalService);
    const QString interface = QLatin1String(kRequestInterface);
    const QString name = QStringLiteral("Response");
    const char* slot = SLOT(take_response(uint, QVariantMap));
    if (on) {
        bus_.connect(service, path_, interface, name, this, slot);
    } else {
        bus_.disconnect(service, path_, interface, name, this, slot);
    }
}

PortalRequest* PortalRequest::call(QDBusConnection bus, const QString& interface,
                                   const QString& method, QVariantList arguments,
                                   QVariantMap options, QObject* parent) {
    const QString token = next_token();
    auto* request = new PortalRequest(bus, request_path(bus, token), parent);
    options.insert(QStringLiteral("handle_token"), token);
    arguments.append(options);
    QDBusMessage message = QDBusMessage::createMethodCall(
        QLatin1String(kPortalService), QLatin1String(kPortalPath), interface, method);
    message.setArguments(arguments);
    // The watcher is a child of the request and goes with it if the request's parent is destroyed
    // early.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), request);
    connect(watcher, &QDBusPendingCallWatcher::finished, request,
            [request](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *done;
                // After a failed call no Response can be expected, so the request is ended here;
                // otherwise its caller would wait forever.
                if (reply.isError()) {
                    request->finish(kEndedOtherwise, {});
                } else {
                    request->listen_at(reply.value().path());
                }
            });
    return request;
}

void PortalRequest::take_response(uint response, const QVariantMap& results) {
    finish(response, results);
}

void PortalRequest::finish(uint response, const QVariantMap& results) {
    if (finished_) {
        return;
    }
    // Set before the signal goes out, so nothing that happens in a receiver can make it answer
    // twice.
    finished_ = true;
    listen(false);
    emit answered(response, results);
    // Deferred, because the signal handler that led here is still running on this object.
    deleteLater();
}

}  // namespace yy
