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
#endif

namespace yy {

namespace {

bool on_x11() {
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

#if defined(YY_HAVE_XCB)
using Tree = X11Reply<xcb_query_tree_reply_t>;

Tree query_tree(xcb_connection_t* connection, xcb_window_t window) {
    return Tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
                &std::free);
}

// The child of the root that holds the window: the window manager's frame around a client, or
// the client itself while it has none.
xcb_window_t top_level_of(xcb_connection_t* connection, xcb_window_t window) {
    for (Tree tree = query_tree(connection, window); tree; tree = query_tree(connection, window)) {
        if (tree->parent == XCB_WINDOW_NONE) {
            return XCB_WINDOW_NONE;
        }
        if (tree->parent == tree->root) {
            return window;
        }
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

// Whether `window` lies right below `sibling` among the root's children.
bool lies_right_below(xcb_connection_t* connection, xcb_window_t window, xcb_window_t sibling) {
    const xcb_window_t root = x11_root(connection);
    const Tree tree = query_tree(connection, root);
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
    const xcb_window_t sibling = top_level_of(connection, target);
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

// Hears what happens to the root's children: a move, a restack, a map or an unmap.
class RootChildrenFilter : public QAbstractNativeEventFilter {
  public:
    RootChildrenFilter(xcb_window_t root, std::function<void()> changed)
        : root_(root), changed_(std::move(changed)) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != QByteArrayLiteral("xcb_generic_event_t")) {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
            case XCB_CONFIGURE_NOTIFY:
                if (reinterpret_cast<const xcb_configure_notify_event_t*>(event)->event == root_) {
                    changed_();
                }
                break;
            case XCB_MAP_NOTIFY:
                if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->event == root_) {
                    changed_();
                }
                break;
            case XCB_UNMAP_NOTIFY:
                if (reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->event == root_) {
                    changed_();
                }
                break;
            default:
                break;
        }
        return false;  // Qt reads its own events from them
    }

  private:
    xcb_window_t root_;
    std::function<void()> changed_;
};

// Asks the X server for the events of the root's children beside the ones Qt already takes.
std::unique_ptr<QAbstractNativeEventFilter> x11_watch_root(std::function<void()> changed) {
    xcb_connection_t* connection = x11_connection();
    if (connection == nullptr) {
        return nullptr;
    }
    const xcb_window_t root = x11_root(connection);
    const X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root),
                                        nullptr),
        &std::free);
    if (!attributes) {
        return nullptr;
    }
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    return std::make_unique<RootChildrenFilter>(root, std::move(changed));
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
        filter_.emplace(x11_watch_root([this] {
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
