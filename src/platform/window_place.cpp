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
X11Reply<xcb_get_property_reply_t> root_property(xcb_connection_t* connection,
                                                 const std::string& name, xcb_atom_t type) {
    const xcb_window_t root = x11_root(connection);
    return X11Reply<xcb_get_property_reply_t>(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, root, x11_atom(connection, name), type, 0, 1024),
            nullptr),
        &std::free);
}

bool x11_window_places_known(xcb_connection_t* connection) {
    const auto manager = root_property(connection, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (!manager || xcb_get_property_value_length(manager.get()) == 0) {
        return true;  // no manager that frames windows
    }
    const auto supported = root_property(connection, "_NET_SUPPORTED", XCB_ATOM_ATOM);
    if (!supported) {
        return false;
    }
    const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const auto* last = first + xcb_get_property_value_length(supported.get()) / sizeof(xcb_atom_t);
    return std::find(first, last, x11_atom(connection, "_NET_FRAME_EXTENTS")) != last;
}
#endif

}  // namespace

bool shown_on_screen(const QWindow& window) {
#if defined(YY_HAVE_XCB)
    xcb_connection_t* connection =
        QGuiApplication::platformName() == QStringLiteral("xcb") ? x11_connection() : nullptr;
    if (connection != nullptr) {
        const X11Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(
                connection,
                xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window.winId())),
                nullptr),
            &std::free);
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
