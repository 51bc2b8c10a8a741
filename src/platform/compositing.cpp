#include "platform/compositing.h"

#include <QGuiApplication>

#if defined(YY_HAVE_XCB)
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#endif

namespace yy {

namespace {

#if defined(YY_HAVE_XCB)
bool x11_selection_owned(xcb_connection_t* connection, const std::string& name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
            nullptr),
        &std::free);
    if (!atom) {
        return false;
    }
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                      nullptr),
        &std::free);
    return owner && owner->owner != XCB_NONE;
}

bool x11_composites() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return false;
    }
    const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
    for (int screen = 0; screen < screens; ++screen) {
        if (x11_selection_owned(connection, "_NET_WM_CM_S" + std::to_string(screen))) {
            return true;
        }
    }
    return false;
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

}  // namespace yy
