#include "platform/compositing.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>

#if defined(YY_HAVE_XCB)
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/x11_connection.h"
#endif

namespace yy {

namespace {

#if defined(YY_HAVE_XCB)
bool x11_selection_owned(xcb_connection_t* connection, const std::string& name) {
    const xcb_atom_t selection = x11_atom(connection, name);
    if (selection == XCB_ATOM_NONE) {
        return false;
    }
    const X11Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                      nullptr),
        &std::free);
    return owner && owner->owner != XCB_NONE;
}

std::string compositing_selection(int screen) {
    return "_NET_WM_CM_S" + std::to_string(screen);
}

bool x11_composites() {
    xcb_connection_t* connection = x11_connection();
    if (connection == nullptr) {
        return false;
    }
    const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
    for (int screen = 0; screen < screens; ++screen) {
        if (x11_selection_owned(connection, compositing_selection(screen))) {
            return true;
        }
    }
    return false;
}

// Hears the XFixes events that report a new owner of a compositing-manager selection, or the
// end of the old one (its window destroyed, its client gone).
class SelectionOwnerFilter : public QAbstractNativeEventFilter {
  public:
    SelectionOwnerFilter(std::uint8_t event_base, std::vector<xcb_atom_t> selections,
                         std::function<void()> changed)
        : event_base_(event_base),
          selections_(std::move(selections)),
          changed_(std::move(changed)) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != QByteArrayLiteral("xcb_generic_event_t")) {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != event_base_ + XCB_XFIXES_SELECTION_NOTIFY) {
            return false;
        }
        const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
        if (std::find(selections_.begin(), selections_.end(), notify->selection) !=
            selections_.end()) {
            changed_();
        }
        return false;  // Qt follows the same selection for itself
    }

  private:
    std::uint8_t event_base_;
    std::vector<xcb_atom_t> selections_;
    std::function<void()> changed_;
};

// Asks the X server to report every change of owner of the compositing-manager selections;
// nothing without the XFixes extension.
std::unique_ptr<QAbstractNativeEventFilter> x11_watch_selections(std::function<void()> changed) {
    xcb_connection_t* connection = x11_connection();
    if (connection == nullptr) {
        return nullptr;
    }
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (xfixes == nullptr || xfixes->present == 0) {
        return nullptr;
    }
    std::free(xcb_xfixes_query_version_reply(
        connection,
        xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr));
    std::vector<xcb_atom_t> selections;
    int screen = 0;
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection)); roots.rem != 0;
         xcb_screen_next(&roots), ++screen) {
        const xcb_atom_t selection = x11_atom(connection, compositing_selection(screen));
        selections.push_back(selection);
        xcb_xfixes_select_selection_input(
            connection, roots.data->root, selection,
            XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    }
    xcb_flush(connection);
    return std::make_unique<SelectionOwnerFilter>(xfixes->first_event, std::move(selections),
                                                  std::move(changed));
}
#endif

}  // namespace

bool desktop_composites() {
    const QString platform = QGuiApplication::platformName();
#if defined(YY_HAVE_XCB)
    if (platform == QStringLiteral("xcb")) {
        return x11_composites();
    }
#endif
    return platform == QStringLiteral("windows") || platform.startsWith(QStringLiteral("wayland"));
}

CompositingWatch& CompositingWatch::instance() {
    static QPointer<CompositingWatch> watch;
    if (!watch) {
        watch = new CompositingWatch(QCoreApplication::instance());
    }
    return *watch;
}

CompositingWatch::CompositingWatch(QObject* parent)
    : QObject(parent), composites_(desktop_composites()) {
#if defined(YY_HAVE_XCB)
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        // The event arrives while Qt reads the connection: ask the owner afterwards.
        filter_.emplace(x11_watch_selections([this] {
            QMetaObject::invokeMethod(this, &CompositingWatch::recheck, Qt::QueuedConnection);
        }));
    }
#endif
}

// Told after every change of owner, even when the answer is the same: a manager that ended and
// a new one that started before this hears of it leave no trace in the answer, while a window
// shown in between was made without its shadow.
void CompositingWatch::recheck() {
    composites_ = desktop_composites();
    emit changed(composites_);
}

}  // namespace yy
