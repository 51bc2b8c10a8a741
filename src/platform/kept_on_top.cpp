#include "platform/kept_on_top.h"

#include <QGuiApplication>
#include <QWindow>

#if defined(YY_HAVE_XCB)
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/x11_connection.h"
#endif

namespace yy {

#if defined(YY_HAVE_XCB)
namespace {

constexpr std::uint32_t kStateRemove = 0;
constexpr std::uint32_t kStateAdd = 1;

// Whether a window manager holds the window: its WM_STATE names it normal or iconic.
bool managed(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t wm_state = x11_atom(connection, "WM_STATE");
    const X11Reply<xcb_get_property_reply_t> state(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, wm_state, wm_state, 0, 2), nullptr),
        &std::free);
    if (!state || state->type != wm_state || xcb_get_property_value_length(state.get()) < 4) {
        return false;
    }
    const std::uint32_t value =
        *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get()));
    constexpr std::uint32_t kWithdrawn = 0;
    return value != kWithdrawn;
}

// Whether the window is mapped: shown with no manager at all, nobody reads its state any more.
bool mapped(xcb_connection_t* connection, xcb_window_t window) {
    const auto attributes = x11_window_attributes(connection, window);
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

// The message a pager sends: the manager adds or removes both atoms of the state.
void ask_manager(xcb_connection_t* connection, xcb_window_t window, bool on, xcb_atom_t above,
                 xcb_atom_t stays_on_top) {
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = x11_atom(connection, "_NET_WM_STATE");
    event.data.data32[0] = on ? kStateAdd : kStateRemove;
    event.data.data32[1] = above;
    event.data.data32[2] = stays_on_top;
    event.data.data32[3] = 1;  // an application's own request
    xcb_send_event(connection, 0, x11_root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
}

// The state a window not shown carries into its map, beside what else it holds.
void set_initial_state(xcb_connection_t* connection, xcb_window_t window, bool on, xcb_atom_t above,
                       xcb_atom_t stays_on_top) {
    const std::vector<xcb_atom_t> before =
        x11_atom_list(connection, window, "_NET_WM_STATE").value_or(std::vector<xcb_atom_t>{});
    std::vector<xcb_atom_t> atoms = before;
    std::erase_if(atoms, [&](xcb_atom_t atom) { return atom == above || atom == stays_on_top; });
    if (on) {
        atoms.insert(atoms.end(), {above, stays_on_top});
    }
    // Qt reads the property anew at each change, and takes a stale hidden state in it for
    // minimised.
    if (atoms == before) {
        return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                        x11_atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
}

}  // namespace
#endif

bool keep_on_top(QWindow& window, bool on) {
#if defined(YY_HAVE_XCB)
    xcb_connection_t* connection =
        QGuiApplication::platformName() == QStringLiteral("xcb") ? x11_connection() : nullptr;
    if (connection == nullptr) {
        return false;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t above = x11_atom(connection, "_NET_WM_STATE_ABOVE");
    const xcb_atom_t stays_on_top = x11_atom(connection, "_NET_WM_STATE_STAYS_ON_TOP");
    if (managed(connection, id)) {
        ask_manager(connection, id, on, above, stays_on_top);
    } else if (!mapped(connection, id)) {
        set_initial_state(connection, id, on, above, stays_on_top);
    }
    xcb_flush(connection);
    return true;
#else
    static_cast<void>(window);
    static_cast<void>(on);
    return false;
#endif
}

}  // namespace yy
