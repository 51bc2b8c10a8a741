#pragma once
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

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

}  // namespace yy
