/*
 * Judges by the Qt platform name first, and asks the root window's _NET_SUPPORTED list only over
 * an X11 connection.
 */
#include "platform/on_top_support.h"

#include <QGuiApplication>

#if defined(YY_HAVE_XCB)
#include <xcb/xcb.h>

#include <algorithm>

#include "platform/x11_connection.h"
#endif

namespace yy {

namespace {

#if defined(YY_HAVE_XCB)
bool x11_keeps_on_top(xcb_connection_t* connection) {
    const auto supported = x11_atom_list(connection, x11_root(connection), "_NET_SUPPORTED");
    // No list at all gives true, but a list without the atom, even an empty one, gives false.
    return !supported ||
           std::ranges::find(*supported, x11_atom(connection, "_NET_WM_STATE_ABOVE")) !=
               supported->end();
}
#endif

}  // namespace

bool desktop_keeps_on_top() {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QStringLiteral("wayland"))) {
        return false;
    }
#if defined(YY_HAVE_XCB)
    // Without a connection the answer falls through to true.
    if (xcb_connection_t* connection =
            platform == QStringLiteral("xcb") ? x11_connection() : nullptr) {
        return x11_keeps_on_top(connection);
    }
#endif
    return true;
}

}  // namespace yy
