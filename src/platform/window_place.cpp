/*
 * Answers where a window lies and whether it can be seen by asking the X server over Qt's own
 * connection. Where the platform is not xcb, the answers come from what Qt knows or from the
 * platform's name. Nothing is cached: on X11 each call waits for the server, so an answer holds
 * only for the moment it was given.
 */
#include "platform/window_place.h"

#include <QGuiApplication>
#include <QWindow>

#if defined(YY_HAVE_XCB)
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/x11_connection.h"
#endif

namespace yy {

namespace {

#if defined(YY_HAVE_XCB)
// A root without _NET_SUPPORTING_WM_CHECK, or a failed reply, counts as no manager and gives true.
// With a manager the answer hangs on its own list: an unreadable _NET_SUPPORTED gives false.
bool x11_window_places_known(xcb_connection_t* connection) {
    const X11Reply<xcb_get_property_reply_t> manager(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, x11_root(connection),
                                                x11_atom(connection, "_NET_SUPPORTING_WM_CHECK"),
                                                XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    if (!manager || xcb_get_property_value_length(manager.get()) == 0) {
        return true;  // no manager that frames windows
    }
    const auto supported = x11_atom_list(connection, x11_root(connection), "_NET_SUPPORTED");
    return supported && std::ranges::find(*supported, x11_atom(connection, "_NET_FRAME_EXTENTS")) !=
                            supported->end();
}
#endif

}  // namespace

bool shown_on_screen(const QWindow& window) {
#if defined(YY_HAVE_XCB)
    xcb_connection_t* connection =
        QGuiApplication::platformName() == QStringLiteral("xcb") ? x11_connection() : nullptr;
    if (connection != nullptr) {
        const auto attributes =
            x11_window_attributes(connection, static_cast<xcb_window_t>(window.winId()));
        // Viewable means that the window and all its ancestors are mapped. A mapped client inside
        // an unmapped frame is unviewable instead, so it gives false, as does a window that is
        // gone.
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }
#endif
    return window.isVisible();
}

bool window_places_known() {
    const QString platform = QGuiApplication::platformName();
#if defined(YY_HAVE_XCB)
    if (platform == QStringLiteral("xcb")) {
        xcb_connection_t* connection = x11_connection();
        return connection != nullptr && x11_window_places_known(connection);
    }
#endif
    return !platform.startsWith(QStringLiteral("wayland"));
}

std::optional<QPoint> client_position_on_screen(const QWindow& window) {
#if defined(YY_HAVE_XCB)
    xcb_connection_t* connection =
        QGuiApplication::platformName() == QStringLiteral("xcb") ? x11_connection() : nullptr;
    if (connection != nullptr) {
        const xcb_window_t root = x11_root(connection);
        // Translates the window's own corner (0, 0) to the root, whatever frames lie between: a
        // borderless client at (4, 30) in a borderless frame at (100, 200) gives (104, 230).
        const X11Reply<xcb_translate_coordinates_reply_t> place(
            xcb_translate_coordinates_reply(
                connection,
                xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window.winId()),
                                          root, 0, 0),
                nullptr),
            &std::free);
        if (place) {
            return QPoint(place->dst_x, place->dst_y);
        }
    }
#else
    static_cast<void>(window);
#endif
    return std::nullopt;
}

}  // namespace yy
