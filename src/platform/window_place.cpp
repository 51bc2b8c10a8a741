#include "platform/window_place.h"

#include <QGuiApplication>
#include <QWindow>

#if defined(YY_HAVE_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "platform/x11_connection.h"
#endif

namespace yy {

std::optional<QPoint> client_position_on_screen(const QWindow& window) {
#if defined(YY_HAVE_XCB)
    xcb_connection_t* connection =
        QGuiApplication::platformName() == QStringLiteral("xcb") ? x11_connection() : nullptr;
    if (connection != nullptr) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> place(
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
