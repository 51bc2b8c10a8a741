#pragma once
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace yy {

// A reply of the X server, freed with the object.
template <typename Reply>
using X11Reply = std::unique_ptr<Reply, decltype(&std::free)>;

// Qt's own connection to the X server; null on another platform.
inline xcb_connection_t* x11_connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The first screen's root window.
inline xcb_window_t x11_root(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The atom of the name, interned on the server; none when the server refuses.
inline xcb_atom_t x11_atom(xcb_connection_t* connection, const std::string& name) {
    const X11Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
            nullptr),
        &std::free);
    return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The atoms a window's property of type ATOM lists (_NET_SUPPORTED, _NET_WM_STATE); nothing when
// the window has no such property or the server does not answer.
inline std::optional<std::vector<xcb_atom_t>> x11_atom_list(xcb_connection_t* connection,
                                                            xcb_window_t window,
                                                            const std::string& name) {
    constexpr std::uint32_t kMostAtoms = 4096;
    const X11Reply<xcb_get_property_reply_t> list(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, x11_atom(connection, name),
                                                XCB_ATOM_ATOM, 0, kMostAtoms),
                               nullptr),
        &std::free);
    if (!list || list->type != XCB_ATOM_ATOM) {
        return std::nullopt;
    }
    const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
    return std::vector<xcb_atom_t>(
        first, first + xcb_get_property_value_length(list.get()) / sizeof(xcb_atom_t));
}

// The window's attributes (map state, override-redirect, event masks); null when it is gone.
inline X11Reply<xcb_get_window_attributes_reply_t> x11_window_attributes(
    xcb_connection_t* connection, xcb_window_t window) {
    return X11Reply<xcb_get_window_attributes_reply_t>(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                        nullptr),
        &std::free);
}

}  // namespace yy
