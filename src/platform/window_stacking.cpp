#include "platform/window_stacking.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <functional>
#include <utility>

#if defined(YY_HAVE_XCB)
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/x11_connection.h"
#include "platform/x11_root_children.h"
#endif

namespace yy {

namespace {

#if defined(YY_HAVE_XCB)
bool on_x11() {
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

// Whether `window` lies right below `sibling` among the root's children.
bool lies_right_below(xcb_connection_t* connection, xcb_window_t window, xcb_window_t sibling) {
    const xcb_window_t root = x11_root(connection);
    const X11Tree tree = x11_query_tree(connection, root);
    if (!tree) {
        return false;
    }
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    const xcb_window_t* last = first + xcb_query_tree_children_length(tree.get());
    const xcb_window_t* above = std::find(first, last, sibling);
    return above != first && above != last && *(above - 1) == window;
}

void x11_stack_below(xcb_window_t window, xcb_window_t target) {
    xcb_connection_t* connection = x11_connection();
    if (connection == nullptr) {
        return;
    }
    const xcb_window_t sibling = x11_top_level_of(connection, target);
    if (sibling == XCB_WINDOW_NONE || lies_right_below(connection, window, sibling)) {
        return;
    }
    const std::uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
    // The manager may be framing or unframing the target right now; a refusal then is harmless
    // and is taken here, so that it does not reach Qt's error log.
    std::free(xcb_request_check(
        connection,
        xcb_configure_window_checked(
            connection, window, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values)));
}

#endif

}  // namespace

void stack_below(const QWindow& window, const QWindow& target) {
#if defined(YY_HAVE_XCB)
    if (on_x11()) {
        x11_stack_below(static_cast<xcb_window_t>(window.winId()),
                        static_cast<xcb_window_t>(target.winId()));
    }
#else
    static_cast<void>(window);
    static_cast<void>(target);
#endif
}

StackingWatch& StackingWatch::instance() {
    static QPointer<StackingWatch> watch;
    if (!watch) {
        watch = new StackingWatch(QCoreApplication::instance());
    }
    return *watch;
}

StackingWatch::StackingWatch(QObject* parent) : QObject(parent) {
#if defined(YY_HAVE_XCB)
    if (on_x11()) {
        // Events come in bursts while a window is dragged: one answer after the burst, once Qt
        // has read the connection.
        filter_.emplace(x11_watch_root([this](const xcb_generic_event_t&) {
            if (!std::exchange(pending_, true)) {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        pending_ = false;
                        emit restacked();
                    },
                    Qt::QueuedConnection);
            }
        }));
    }
#endif
}

}  // namespace yy
