#include "platform/on_top_support.h"

#include <QGuiApplication>

#if defined(YY_HAVE_XCB)
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/x11_connection.h"
#endif

namespace yy {

namespace {

#if defined(YY_HAVE_XCB)
template <typename Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The atoms _NET_SUPPORTED and _NET_WM_STATE_ABOVE, asked for together.
std::array<xcb_atom_t, 2> stacking_atoms(xcb_connection_t* connection) {
    constexpr std::array<std::string_view, 2> kNames = {"_NET_SUPPORTED", "_NET_WM_STATE_ABOVE"};
    std::array<xcb_intern_atom_cookie_t, 2> asked{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        asked[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(kNames[i].size()),
                                   kNames[i].data());
    }
    std::array<xcb_atom_t, 2> atoms{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const XReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, asked[i], nullptr), &std::free);
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return atoms;
}

bool x11_keeps_on_top(xcb_connection_t* connection) {
    const auto [supported, above] = stacking_atoms(connection);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    constexpr std::uint32_t kMostAtoms = 4096;
    const XReply<xcb_get_property_reply_t> list(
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
