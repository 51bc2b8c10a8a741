#include "platform/on_top_support.h"

#include <QGuiApplication>

#if defined(YY_HAVE_XCB)
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/x11_connection.h"
#endif

namespace yy {

namespace {

#if defined(YY_HAVE_XCB)
bool x11_keeps_on_top(xcb_connection_t* connection) {
    const xcb_atom_t supported = x11_atom(connection, "_NET_SUPPORTED");
    const xcb_atom_t above = x11_atom(connection, "_NET_WM_STATE_ABOVE");
    const xcb_window_t root = x11_root(connection);
    constexpr std::uint32_t kMostAtoms = 4096;
    const X11Reply<xcb_get_property_reply_t> list(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, kMostAtoms),
            nullptr),
        &std::free);
    if (!list || list->type != XCB_ATOM_ATOM) {
        return true;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / static_cast<int>(sizeof above);
    return std::find(atoms, atoms + count, above) != atoms + count;
}
#endif

}  // namespace

bool desktop_keeps_on_top() {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QStringLiteral("wayland"))) {
        return false;
    }
#if defined(YY_HAVE_XCB)
    if (xcb_connection_t* connection =
            platform == QStringLiteral("xcb") ? x11_connection() : nullptr) {
        return x11_keeps_on_top(connection);
    }
#endif
    return true;
}

}  // namespace yy
