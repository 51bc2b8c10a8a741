#pragma once
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QString>
#include <QVariantMap>
#include <map>
#include <memory>
#include <string>

#include "platform/global_hotkeys.h"

namespace yy {

// Global hotkeys through the desktop portal's GlobalShortcuts (KDE Plasma on Wayland, say):
// the program's shortcuts are bound in a portal session, with the user's combinations as the
// preferred triggers, and the portal tells when one is pressed, whatever has the focus. The
// portal answers later and may ask the user: a grab is taken at once, and a shortcut the
// portal leaves out of its answer is then refused. Every change binds the whole set again in a
// new session; one that changes nothing keeps the session.
class PortalHotkeys : public GlobalHotkeys {
    Q_OBJECT

  public:
    // Nothing when the session bus has no GlobalShortcuts portal.
    static std::unique_ptr<PortalHotkeys> create();
    ~PortalHotkeys() override;

    HotkeyService service() const override { return HotkeyService::portal; }

  protected:
    bool grab(int identifier, const Hotkey& hotkey, const HotkeyPurpose& purpose) override;
    void ungrab(int identifier) override;

  private slots:
    void take_activation(const QDBusObjectPath& session, const QString& shortcut,
                         qulonglong timestamp, const QVariantMap& options);

  private:
    struct Wanted {
        HotkeyPurpose purpose;
        std::string trigger;
        bool operator==(const Wanted& other) const {
            return purpose.id == other.purpose.id && trigger == other.trigger;
        }
    };
    using WantedSet = std::map<int, Wanted>;

    explicit PortalHotkeys(QDBusConnection bus);
    void schedule_binding();
    void bind_anew();
    bool same_as_bound() const;
    void bind_in_session(const QString& session, const WantedSet& asked);
    void take_bound(uint response, const QVariantMap& results, const WantedSet& asked);
    void refuse_all(const WantedSet& asked);
    void close_session();
    void done_binding();

    QDBusConnection bus_;
    WantedSet wanted_;
    // The session's shortcuts as bound: what was asked, and shortcut id to identifier.
    WantedSet bound_;
    std::map<QString, int> active_;
    QString session_;
    bool scheduled_ = false;
    bool binding_ = false;
    bool again_ = false;
};

}  // namespace yy
