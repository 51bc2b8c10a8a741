/*
 * Reads the X server's tree of windows and listens to changes right below its root. The climb to a
 * top-level window is a chain of single tree queries, each a round trip. Watching takes two parts:
 * the root's event mask is widened on Qt's connection, and a filter picks the matching events out
 * of Qt's stream. The caller owns that filter and has to install it; nothing is heard before that.
 */
#include "platform/x11_root_children.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace yy {

namespace {

// Hears what happens to the root's children: a move, a restack, a map, an unmap or a change of
// parent.
class RootChildrenFilter : public QAbstractNativeEventFilter {
  public:
    RootChildrenFilter(xcb_window_t root, std::function<void(const xcb_generic_event_t&)> heard)
        : root_(root), heard_(std::move(heard)) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != QByteArrayLiteral("xcb_generic_event_t")) {
            return false;
        }
        const auto& event = *static_cast<const xcb_generic_event_t*>(message);
        if (about_root_child(event)) {
            heard_(event);
        }
        return false;  // Qt reads its own events from them
    }

  private:
    // The `event` field names the window through which the event was selected, not the one that
    // changed. Comparing it with the root drops the same kinds of event that arrive through other
    // windows, such as a client's own StructureNotify selection.
    bool about_root_child(const xcb_generic_event_t& event) const {
        switch (event.response_type & 0x7f) {
            case XCB_CONFIGURE_NOTIFY:
                return reinterpret_cast<const xcb_configure_notify_event_t&>(event).event == root_;
            case XCB_MAP_NOTIFY:
                return reinterpret_cast<const xcb_map_notify_event_t&>(event).event == root_;
            case XCB_UNMAP_NOTIFY:
                return reinterpret_cast<const xcb_unmap_notify_event_t&>(event).event == root_;
            case XCB_REPARENT_NOTIFY:
                return reinterpret_cast<const xcb_reparent_notify_event_t&>(event).event == root_;
            default:
                return false;
        }
    }

    xcb_window_t root_;
    std::function<void(const xcb_generic_event_t&)> heard_;
};

}  // namespace

X11Tree x11_query_tree(xcb_connection_t* connection, xcb_window_t window) {
    return X11Tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
                   &std::free);
}

// Climbs parent by parent until the parent is the root. For a client inside a holder inside a
// frame it makes three queries and returns the frame.
xcb_window_t x11_top_level_of(xcb_connection_t* connection, xcb_window_t window) {
    for (X11Tree tree = x11_query_tree(connection, window); tree;
         tree = x11_query_tree(connection, window)) {
        // Only the root has no parent, so asking about the root itself gives none.
        if (tree->parent == XCB_WINDOW_NONE) {
            return XCB_WINDOW_NONE;
        }
        if (tree->parent == tree->root) {
            return window;
        }
        window = tree->parent;
    }
    // A query failed, for instance because a window on the way up was destroyed during the climb.
    return XCB_WINDOW_NONE;
}

std::unique_ptr<QAbstractNativeEventFilter> x11_watch_root(
    std::function<void(const xcb_generic_event_t&)> heard) {
    xcb_connection_t* connection = x11_connection();
    if (connection == nullptr) {
        return nullptr;
    }
    const xcb_window_t root = x11_root(connection);
    const auto attributes = x11_window_attributes(connection, root);
    if (!attributes) {
        return nullptr;
    }
    // A new mask replaces this client's whole selection on the root, and Qt shares the connection.
    // Without the bits already set, Qt would lose the root events it had asked for.
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    return std::make_unique<RootChildrenFilter>(root, std::move(heard));
}

}  // namespace yy
