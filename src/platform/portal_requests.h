#pragma once
#include <QDBusArgument>
#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace yy {

// The desktop portal on the session bus.
inline constexpr char kPortalService[] = "org.freedesktop.portal.Desktop";
inline constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";

// One shortcut as the GlobalShortcuts portal lists them: its id and its properties
// (description, preferred_trigger, trigger_description).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
using PortalShortcuts = QList<PortalShortcut>;

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

// Makes the shortcut list known to Qt DBus; once, before the first call that carries one.
void register_portal_types();

// A portal call that answers later, by a Response signal of a request object. Its path follows
// from the caller's bus name and a token the caller picks, so the answer is listened for before
// the call is made and cannot come first; only the portal's own answer counts. Deletes itself
// once answered.
class PortalRequest : public QObject {
    Q_OBJECT

  public:
    // Calls `method` of `interface` on the portal with `arguments` and, last, `options` with a
    // fresh handle_token added.
    static PortalRequest* call(QDBusConnection bus, const QString& interface, const QString& method,
                               QVariantList arguments, QVariantMap options, QObject* parent);

  signals:
    // 0 granted, 1 refused by the user, 2 ended another way (also: the call itself failed).
    void answered(uint response, const QVariantMap& results);

  private slots:
    void take_response(uint response, const QVariantMap& results);

  private:
    PortalRequest(QDBusConnection bus, const QString& path, QObject* parent);
    void listen_at(const QString& path);
    void listen(bool on);
    void finish(uint response, const QVariantMap& results);

    QDBusConnection bus_;
    QString path_;
    bool finished_ = false;
};

}  // namespace yy

Q_DECLARE_METATYPE(yy::PortalShortcut)
