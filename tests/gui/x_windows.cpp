#include "x_windows.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace yy::test {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t root() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

xcb_atom_t atom(const std::string& name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection(),
            xcb_intern_atom(connection(), 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<xcb_window_t> children(xcb_window_t parent) {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection(), xcb_query_tree(connection(), parent), nullptr),
        &std::free);
    if (!tree) {
        return {};
    }
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return {first, first + xcb_query_tree_children_length(tree.get())};
}

// Whether `window` is `top` or lies inside it (the window manager's frame around a client).
bool holds(xcb_window_t top, xcb_window_t window) {
    if (top == window) {
        return true;
    }
    for (const xcb_window_t child : children(top)) {
        if (holds(child, window)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool managed_by_window_manager(const QWidget& window) {
    const xcb_atom_t wm_state = atom("WM_STATE");
    const Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(
            connection(),
            xcb_get_property(connection(), 0, window.winId(), wm_state, wm_state, 0, 2), nullptr),
        &std::free);
    return property && property->type == wm_state;
}

void press_close_box(const QWidget& window) {
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window.winId();
    event.type = atom("_NET_CLOSE_WINDOW");
    event.data.data32[0] = XCB_CURRENT_TIME;
    event.data.data32[1] = 2;  // sent on the user's behalf
    xcb_send_event(connection(), 0, root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection());
}

std::vector<const QWidget*> stacking_order(const std::vector<const QWidget*>& windows) {
    std::vector<const QWidget*> order;
    for (const xcb_window_t top : children(root())) {
        for (const QWidget* window : windows) {
            if (holds(top, window->winId())) {
                order.push_back(window);
            }
        }
    }
    return order;
}

}  // namespace yy::test
