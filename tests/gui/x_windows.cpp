#include "x_windows.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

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

using Tree = Reply<xcb_query_tree_reply_t>;

Tree query_tree(xcb_window_t window) {
    return Tree(xcb_query_tree_reply(connection(), xcb_query_tree(connection(), window), nullptr),
                &std::free);
}

// The child of the root that holds the window: the window manager's frame around a client.
xcb_window_t top_level_of(xcb_window_t window) {
    for (Tree tree = query_tree(window); tree; tree = query_tree(window)) {
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) {
            return window;
        }
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

}  // namespace

bool managed_by_window_manager(const QWidget& window) {
    const xcb_atom_t wm_state = atom("WM_STATE");
    const Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(
            connection(),
            xcb_get_property(connection(), 0, window.winId(), wm_state, wm_state, 0, 2), nullptr),
        &std::free);
    constexpr std::uint32_t kNormalState = 1;
    return property && property->type == wm_state &&
           xcb_get_property_value_length(property.get()) >= 4 &&
           *static_cast<const std::uint32_t*>(xcb_get_property_value(property.get())) ==
               kNormalState;
}

bool kept_above_by_window_manager(const QWidget& window) {
    const Reply<xcb_get_property_reply_t> state(
        xcb_get_property_reply(connection(),
                               xcb_get_property(connection(), 0, window.winId(),
                                                atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
                               nullptr),
        &std::free);
    if (!state) {
        return false;
    }
    const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(state.get()));
    const auto* last = first + xcb_get_property_value_length(state.get()) / sizeof(xcb_atom_t);
    return std::find(first, last, atom("_NET_WM_STATE_ABOVE")) != last;
}

bool framed_by_window_manager(const QWidget& window) {
    return top_level_of(window.winId()) != window.winId();
}

QPoint position_on_screen(const QWidget& window) {
    const Reply<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(
            connection(), xcb_translate_coordinates(connection(), window.winId(), root(), 0, 0),
            nullptr),
        &std::free);
    return place ? QPoint(place->dst_x, place->dst_y) : QPoint();
}

QRect frame_on_screen(const QWidget& window) {
    const Reply<xcb_get_geometry_reply_t> frame(
        xcb_get_geometry_reply(
            connection(), xcb_get_geometry(connection(), top_level_of(window.winId())), nullptr),
        &std::free);
    if (!frame) {
        return {};
    }
    const int border = frame->border_width;
    return {frame->x, frame->y, frame->width + 2 * border, frame->height + 2 * border};
}

void pose_as_manager_without_frames() {
    const xcb_window_t check = root();
    const xcb_atom_t supported = atom("_NET_WM_STATE");
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, root(),
                        atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 32, 1, &check);
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, root(), atom("_NET_SUPPORTED"),
                        XCB_ATOM_ATOM, 32, 1, &supported);
    xcb_flush(connection());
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
    const Tree tree = query_tree(root());
    if (!tree) {
        return {};
    }
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    const std::vector<xcb_window_t> bottom_up(first,
                                              first + xcb_query_tree_children_length(tree.get()));
    std::vector<std::pair<std::ptrdiff_t, const QWidget*>> placed;
    for (const QWidget* window : windows) {
        const auto at =
            std::find(bottom_up.begin(), bottom_up.end(), top_level_of(window->winId()));
        if (at != bottom_up.end()) {
            placed.emplace_back(at - bottom_up.begin(), window);
        }
    }
    std::sort(placed.begin(), placed.end());
    std::vector<const QWidget*> order;
    for (const auto& [depth, window] : placed) {
        order.push_back(window);
    }
    return order;
}

ForeignChild::ForeignChild(std::uintptr_t parent)
    : connection_(xcb_connect(nullptr, nullptr)), window_(xcb_generate_id(connection_)) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, static_cast<xcb_window_t>(parent),
                      0, 0, 100, 50, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0,
                      nullptr);
    xcb_map_window(connection_, window_);
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

ForeignChild::~ForeignChild() {
    xcb_disconnect(connection_);
}

bool ForeignChild::exists() const {
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr),
        &std::free);
    return geometry != nullptr;
}

}  // namespace yy::test
