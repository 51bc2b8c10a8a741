/*
 * Keeps a set of wanted shortcuts and brings the portal into line with it. grab() and ungrab()
 * edit the set and queue bind_anew(), which closes the old session and asks for a new one;
 * bind_in_session() then sends the shortcuts and take_bound() sorts the granted from the refused.
 * A binding once begun must end in done_binding(), or later changes would wait for good. Key
 * presses arrive as Activated signals and are matched by session handle and shortcut id.
 */
#include "platform/portal_hotkeys.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <algorithm>
#include <set>
#include <vector>

#include "desktop/portal_trigger.h"
#include "platform/portal_requests.h"

namespace yy {

namespace {

constexpr char kShortcutsInterface[] = "org.freedesktop.portal.GlobalShortcuts";
constexpr char kSessionInterface[] = "org.freedesktop.portal.Session";
// A portal that is not running yet is started by the bus, which takes a moment.
constexpr int kPortalAskMs = 3000;

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Reading the version property shows that the interface exists without opening a session. The call
// blocks, for 3000 ms at the longest, and an error or a timeout counts as no portal.
bool has_global_shortcuts(const QDBusConnection& bus) {
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QLatin1String(kPortalService), QLatin1String(kPortalPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask << QLatin1String(kShortcutsInterface) << QStringLiteral("version");
    return bus.call(ask, QDBus::Block, kPortalAskMs).type() == QDBusMessage::ReplyMessage;
}

// The session handle of CreateSession's answer: a string, or an object path from some portals.
QString session_handle(const QVariantMap& results) {
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    return handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path()
                                                : handle.toString();
}

std::set<QString> bound_ids(const QVariantMap& results) {
    std::set<QString> ids;
    const QVariant list = results.value(QStringLiteral("shortcuts"));
    PortalShortcuts shortcuts;
    // A list nested in the answer's map usually arrives still marshalled and is read through the
    // stream operator; one already converted is taken as it is. A missing list leaves the set
    // empty.
    if (list.canConvert<QDBusArgument>()) {
        list.value<QDBusArgument>() >> shortcuts;
    } else {
        shortcuts = list.value<PortalShortcuts>();
    }
    for (const PortalShortcut& shortcut : shortcuts) {
        ids.insert(shortcut.id);
    }
    return ids;
}

}  // namespace

std::unique_ptr<PortalHotkeys> PortalHotkeys::create() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !has_global_shortcuts(bus)) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<PortalHotkeys>(new PortalHotkeys(bus));
}

PortalHotkeys::PortalHotkeys(QDBusConnection bus) : bus_(std::move(bus)) {
    register_portal_types();
    // Connected once for all sessions, since the signal comes from the portal's fixed path;
    // take_activation() compares the session handle.
    bus_.connect(QLatin1String(kPortalService), QLatin1String(kPortalPath),
                 QLatin1String(kShortcutsInterface), QStringLiteral("Activated"), this,
                 SLOT(take_activation(QDBusObjectPath, QString, qulonglong, QVariantMap)));
}

PortalHotkeys::~PortalHotkeys() {
    close_session();
}

bool PortalHotkeys::grab(int identifier, const Hotkey& hotkey, const HotkeyPurpose& purpose) {
    std::string trigger = portal_trigger(hotkey);
    // A combination that gives no trigger is refused at once and never enters wanted_.
    if (trigger.empty()) {
        return false;
    }
    wanted_[identifier] = {purpose, std::move(trigger)};
    schedule_binding();
    return true;
}

void PortalHotkeys::ungrab(int identifier) {
    if (wanted_.erase(identifier) > 0) {
        schedule_binding();
    }
}

// A save releases both keys and registers them again at once: one binding for both.
void PortalHotkeys::schedule_binding() {
    // The binding runs from the event loop, so register_hotkey() has already returned the
    // identifier by the time the portal can refuse it.
    if (!scheduled_) {
        scheduled_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                scheduled_ = false;
                bind_anew();
            },
            Qt::QueuedConnection);
    }
}

// Compares purpose ids and triggers in identifier order, not the identifiers themselves. Keys
// bound as 1 and 2 and registered again as 3 and 4 still count as the same; a changed description
// does too.
bool PortalHotkeys::same_as_bound() const {
    return !session_.isEmpty() &&
           std::ranges::equal(wanted_, bound_,
                              [](const auto& a, const auto& b) { return a.second == b.second; });
}

void PortalHotkeys::bind_anew() {
    // One binding at a time: changes made meanwhile only set again_, and done_binding() then binds
    // the set as it stands.
    if (binding_) {
        again_ = true;
        return;
    }
    if (same_as_bound()) {
        // The session stays, but the identifiers may be new: a shortcut that led to 1 must now
        // lead to 3, or its key press would find no wanted entry.
        active_.clear();
        for (const auto& [identifier, wanted] : wanted_) {
            active_[text(wanted.purpose.id)] = identifier;
        }
        bound_ = wanted_;
        return;
    }
    // Closed before the empty check, so releasing the last key also ends the session.
    close_session();
    if (wanted_.empty()) {
        return;
    }
    binding_ = true;
    // A copy, because wanted_ may change before the answer comes, and the answer concerns only
    // what was asked.
    const WantedSet asked = wanted_;
    auto* request = PortalRequest::call(
        bus_, QLatin1String(kShortcutsInterface), QStringLiteral("CreateSession"), {},
        {{QStringLiteral("session_handle_token"), QStringLiteral("yingyan")}}, this);
    connect(request, &PortalRequest::answered, this,
            [this, asked](uint response, const QVariantMap& results) {
                const QString session = session_handle(results);
                // A granted answer without a handle is treated as a refusal, since there is no
                // session to bind in.
                if (response != 0 || session.isEmpty()) {
                    refuse_all(asked);
                    done_binding();
                } else {
                    bind_in_session(session, asked);
                }
            });
}

void PortalHotkeys::bind_in_session(const QString& session, const WantedSet& asked) {
    // Stored before the shortcuts are bound, so close_session() can already end this session.
    // active_ is still empty, so no key press gets through yet.
    session_ = session;
    PortalShortcuts shortcuts;
    for (const auto& [identifier, wanted] : asked) {
        shortcuts.append({text(wanted.purpose.id),
                          {{QStringLiteral("description"), text(wanted.purpose.description)},
                           {QStringLiteral("preferred_trigger"), text(wanted.trigger)}}});
    }
    auto* request = PortalRequest::call(
        bus_, QLatin1String(kShortcutsInterface), QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(session)), QVariant::fromValue(shortcuts), QString()},
        {}, this);
    connect(request, &PortalRequest::answered, this,
            [this, asked](uint response, const QVariantMap& results) {
                take_bound(response, results, asked);
                done_binding();
            });
}

void PortalHotkeys::take_bound(uint response, const QVariantMap& results, const WantedSet& asked) {
    // A failed answer yields no ids, so the loop below refuses everything asked.
    const std::set<QString> ids = response == 0 ? bound_ids(results) : std::set<QString>{};
    bound_.clear();
    active_.clear();
    for (const auto& [identifier, wanted] : asked) {
        // If 1 and 2 were asked and the answer names only the id of 1, active_ leads to 1 and 2 is
        // refused.
        if (ids.contains(text(wanted.purpose.id))) {
            bound_[identifier] = wanted;
            active_[text(wanted.purpose.id)] = identifier;
        } else {
            refused(identifier);
        }
    }
}

void PortalHotkeys::refuse_all(const WantedSet& asked) {
    for (const auto& [identifier, wanted] : asked) {
        refused(identifier);
    }
}

void PortalHotkeys::done_binding() {
    // Cleared first, else bind_anew() would just set again_ and return.
    binding_ = false;
    if (again_) {
        again_ = false;
        bind_anew();
    }
}

void PortalHotkeys::close_session() {
    if (!session_.isEmpty()) {
        // Sent without waiting for a reply. Clearing the state below makes late signals of the
        // closed session match nothing.
        bus_.send(QDBusMessage::createMethodCall(QLatin1String(kPortalService), session_,
                                                 QLatin1String(kSessionInterface),
                                                 QStringLiteral("Close")));
    }
    session_.clear();
    bound_.clear();
    active_.clear();
}

void PortalHotkeys::take_activation(const QDBusObjectPath& session, const QString& shortcut,
                                    qulonglong, const QVariantMap&) {
    const auto found = active_.find(shortcut);
    // A released key can linger in active_ until the next binding is done, so wanted_ has the last
    // word.
    if (session.path() == session_ && found != active_.end() && wanted_.contains(found->second)) {
        activate(found->second);
    }
}

}  // namespace yy
