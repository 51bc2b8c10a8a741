#pragma once
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <functional>
#include <memory>

#include "platform/x11_connection.h"

namespace yy {

using X11Tree = X11Reply<xcb_query_tree_reply_t>;

// The window's place in the tree of windows; null when it is gone.
X11Tree x11_query_tree(xcb_connection_t* connection, xcb_window_t window);

// The child of the root that holds the window: the window manager's frame around a client, or
// the client itself while it has none; none when the window is gone.
xcb_window_t x11_top_level_of(xcb_connection_t* connection, xcb_window_t window);

// Asks the X server, on Qt's connection, for the events of the root's children beside the ones
// Qt already takes, and hands each move or restack, map, unmap and reparenting of a child of
// the root to `heard` (from the user-interface thread, in the server's order) for as long as
// the returned filter is installed; null off X11.
std::unique_ptr<QAbstractNativeEventFilter> x11_watch_root(
    std::function<void(const xcb_generic_event_t&)> heard);

}  // namespace yy
