#include "platform/window_stacking.h"

#include <QGuiApplication>
#include <QWindow>

#if defined(YY_HAVE_XCB)
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/x11_connection.h"
#endif

namespace yy {

namespace {

#if defined(YY_HAVE_XCB)
// The child of the root that holds the window: the window manager's frame around a client, or
// the client itself while it has none.
xcb_window_t top_level_of(xcb_connection_t* connection, xcb_window_t window) {
    using Tree = std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)>;
    for (;;) {
        const Tree tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
            &std::free);
        if (!tree || tree->parent == XCB_WINDOW_NONE) {
            return XCB_WINDOW_NONE;
        }
        if (tree->parent == tree->root) {
            return window;
        }
        window = tree->parent;
    }
}

void x11_stack_below(xcb_window_t window, xcb_window_t target) {
    xcb_connection_t* connection = x11_connection();
    if (connection == nullptr) {
        return;
    }
    const xcb_window_t sibling = top_level_of(connection, target);
    if (sibling == XCB_WINDOW_NONE) {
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
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        x11_stack_below(static_cast<xcb_window_t>(window.winId()),
                        static_cast<xcb_window_t>(target.winId()));
    }
#else
    static_cast<void>(window);
    static_cast<void>(target);
#endif
}

}  // namespace yy
