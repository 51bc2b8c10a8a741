#include "platform/reshown_place.h"

#include <QGuiApplication>
#include <QWindow>

#include "platform/window_place.h"

#if defined(YY_HAVE_XCB)
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

#include "platform/x11_connection.h"
#endif

namespace yy {

namespace {

#if defined(YY_HAVE_XCB)
xcb_connection_t* placing_connection() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || window_places_known()) {
        return nullptr;
    }
    return x11_connection();
}

// The window that holds the window among the root's children, with its place: the manager's
// frame, or the window itself before a manager framed it.
std::optional<std::pair<xcb_window_t, QPoint>> top_level(xcb_connection_t* connection,
                                                         xcb_window_t window) {
    for (;;) {
        const X11Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
            &std::free);
        if (!tree) {
            return std::nullopt;
        }
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) {
            break;
        }
        window = tree->parent;
    }
    const X11Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    if (!geometry) {
        return std::nullopt;
    }
    return std::pair(window, QPoint(geometry->x, geometry->y));
}

// Moves the unmapped window to the point while it bypasses the manager: the manager hears of
// the move without answering it, and takes the point for the map that follows. A configure
// request it answers by putting the window back into its frame, forgetting the point; after
// the map that is what puts the window, moved inside its frame, back in its place there.
void ask_for_corner(xcb_connection_t* connection, xcb_window_t window, QPoint corner) {
    const X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                        nullptr),
        &std::free);
    if (!attributes) {
        return;
    }
    const std::uint32_t bypass = 1;
    const std::uint32_t before = attributes->override_redirect;
    const std::uint32_t place[] = {static_cast<std::uint32_t>(corner.x()),
                                   static_cast<std::uint32_t>(corner.y())};
    xcb_change_window_attributes(connection, window, XCB_CW_OVERRIDE_REDIRECT, &bypass);
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    xcb_change_window_attributes(connection, window, XCB_CW_OVERRIDE_REDIRECT, &before);
    xcb_flush(connection);
}

void lay_into_frame(xcb_connection_t* connection, xcb_window_t window, QSize size) {
    const std::uint32_t same_size[] = {static_cast<std::uint32_t>(size.width()),
                                       static_cast<std::uint32_t>(size.height())};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         same_size);
    xcb_flush(connection);
}
#endif

}  // namespace

void ReshownPlace::before_show(QWindow& window) {
#if defined(YY_HAVE_XCB)
    xcb_connection_t* connection = placing_connection();
    if (connection == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto holder = top_level(connection, id);
    if (!holder) {
        return;
    }
    const QPoint corner = corner_.value_or(window.position());
    ask_for_corner(connection, id, corner);
    asking_ = true;
    asked_ = corner;
    // A manager makes a frame at the screen's corner and moves it once it has placed it.
    frame_when_asked_ = holder->first != id ? holder->second : QPoint(0, 0);
#else
    static_cast<void>(window);
#endif
}

void ReshownPlace::after_show(QWindow& window) {
#if defined(YY_HAVE_XCB)
    xcb_connection_t* connection = asking_ ? placing_connection() : nullptr;
    asking_ = false;
    if (connection != nullptr) {
        lay_into_frame(connection, static_cast<xcb_window_t>(window.winId()), window.size());
    }
#else
    static_cast<void>(window);
#endif
}

void ReshownPlace::after_hide(const QWindow& window) {
#if defined(YY_HAVE_XCB)
    xcb_connection_t* connection = placing_connection();
    if (connection == nullptr || !asked_) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto holder = top_level(connection, id);
    const auto client = client_position_on_screen(window);
    corner_ = asked_;
    // Unmoved, the frame may not have been placed yet, and the window stands where it was asked.
    if (!holder || holder->first == id || holder->second == frame_when_asked_ || !client) {
        return;
    }
    // The first move is the manager's placing of the frame at the corner asked.
    if (!client_offset_) {
        client_offset_ = *client - *asked_;
    }
    corner_ = *client - *client_offset_;
#else
    static_cast<void>(window);
#endif
}

}  // namespace yy
