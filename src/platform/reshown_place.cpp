#include "platform/reshown_place.h"

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWindow>
#include <optional>
#include <utility>

#include "platform/window_place.h"

#if defined(YY_HAVE_XCB)
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

#include "platform/installed_event_filter.h"
#include "platform/x11_connection.h"
#include "platform/x11_root_children.h"
#endif

namespace yy {

#if defined(YY_HAVE_XCB)
namespace {

xcb_connection_t* placing_connection() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || window_places_known()) {
        return nullptr;
    }
    return x11_connection();
}

std::optional<QPoint> position_of(xcb_connection_t* connection, xcb_window_t window) {
    const X11Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    return geometry ? std::optional(QPoint(geometry->x, geometry->y)) : std::nullopt;
}

// Moves the unmapped window to the point while it bypasses the manager: the manager hears of
// the move without answering it, and takes the point for the map that follows. A configure
// request it answers by putting the window back into its frame, forgetting the point; after
// the map that is what puts the window, moved inside its frame, back in its place there.
void ask_for_corner(xcb_connection_t* connection, xcb_window_t window, QPoint corner) {
    const auto attributes = x11_window_attributes(connection, window);
    if (!attributes) {
        return;
    }
    const std::uint32_t bypass = 1;
    const std::uint32_t before = attributes->override_redirect;
    const std::uint32_t place[] = {static_cast<std::uint32_t>(corner.x()),
                                   static_cast<std::uint32_t>(corner.y())};
    xcb_change_window_attributes(connection, window, XCB_CW_OVERRIDE_REDIRECT, &bypass);
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    xcb_change_window_attributes(connection, window, XCB_CW_OVERRIDE_REDIRECT, &before);
    xcb_flush(connection);
}

// Weston's manager leaves a window asked for the screen's corner to the compositor, which puts
// it at random, at each show, and so tells nothing of the frame's shadow: a window never placed
// is asked for the middle of its screen instead.
QPoint first_corner(const QWindow& window) {
    const QScreen* screen = window.screen();
    if (window.position() != QPoint(0, 0) || screen == nullptr) {
        return window.position();
    }
    QRect place(QPoint(0, 0), window.size());
    place.moveCenter(screen->availableGeometry().center());
    return place.topLeft();
}

void lay_into_frame(xcb_connection_t* connection, xcb_window_t window, QSize size) {
    const std::uint32_t same_size[] = {static_cast<std::uint32_t>(size.width()),
                                       static_cast<std::uint32_t>(size.height())};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         same_size);
    xcb_flush(connection);
}

}  // namespace

// The manager's frame window holds an invisible shadow: its corner lies up and left of the
// corner asked. The first move of the frame after the first show is the manager placing it at
// the corner asked, which tells the shadow; later moves are the user's, and the frame's corner
// plus the shadow is where the window is to come back.
struct ReshownPlace::State {
    void heard(const xcb_generic_event_t& event) {
        switch (event.response_type & 0x7f) {
            case XCB_REPARENT_NOTIFY: {
                const auto& reparent = reinterpret_cast<const xcb_reparent_notify_event_t&>(event);
                if (reparent.window == client) {
                    // Heard on the root: the root itself when the manager lets the window go.
                    frame = reparent.parent != reparent.event ? reparent.parent
                                                              : xcb_window_t{XCB_WINDOW_NONE};
                }
                break;
            }
            case XCB_CONFIGURE_NOTIFY: {
                const auto& configure =
                    reinterpret_cast<const xcb_configure_notify_event_t&>(event);
                const QPoint at(configure.x, configure.y);
                if (configure.window == frame && placing && at != frame_when_asked) {
                    shadow = asked - at;
                    placing = false;
                }
                break;
            }
            default:
                break;
        }
    }

    xcb_window_t client = XCB_WINDOW_NONE;
    xcb_window_t frame = XCB_WINDOW_NONE;
    bool asking = false;   // between the corner asked and the map
    bool placing = false;  // the shadow is yet to be told by the manager's first move
    QPoint asked;
    QPoint frame_when_asked;
    std::optional<QPoint> shadow;
    std::optional<QPoint> corner;  // to ask for at the next show
    std::optional<InstalledEventFilter> watch;
};

void ReshownPlace::before_show(QWindow& window) {
    xcb_connection_t* connection = placing_connection();
    if (connection == nullptr) {
        return;
    }
    State& state = *state_;
    if (!state.watch) {
        state.watch.emplace(
            x11_watch_root([&state](const xcb_generic_event_t& event) { state.heard(event); }));
    }
    state.client = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t holder = x11_top_level_of(connection, state.client);
    state.frame = holder != state.client ? holder : xcb_window_t{XCB_WINDOW_NONE};
    // A manager makes a new frame at the screen's corner and moves it once it has placed it.
    const auto frame_at =
        state.frame != XCB_WINDOW_NONE ? position_of(connection, state.frame) : std::nullopt;
    state.frame_when_asked = frame_at.value_or(QPoint(0, 0));
    state.asked = state.corner ? *state.corner : first_corner(window);
    ask_for_corner(connection, state.client, state.asked);
    state.asking = true;
    state.placing = !state.shadow;
}

// Only a window asked for its corner at its show is followed: the manager was judged then.
void ReshownPlace::after_show(QWindow& window) {
    if (std::exchange(state_->asking, false)) {
        lay_into_frame(x11_connection(), static_cast<xcb_window_t>(window.winId()), window.size());
    }
}

void ReshownPlace::after_hide(const QWindow& window) {
    State& state = *state_;
    if (state.client == XCB_WINDOW_NONE ||
        state.client != static_cast<xcb_window_t>(window.winId())) {
        return;
    }
    xcb_connection_t* connection = x11_connection();
    // A manager that does not frame windows (or has let this one go) moves the window itself:
    // its own corner is its place.
    if (x11_top_level_of(connection, state.client) == state.client) {
        state.corner = position_of(connection, state.client).value_or(state.asked);
        return;
    }
    const auto frame_at = state.frame != XCB_WINDOW_NONE && state.shadow
                              ? position_of(connection, state.frame)
                              : std::nullopt;
    state.corner = frame_at ? *frame_at + *state.shadow : state.asked;
}

#else

struct ReshownPlace::State {};

void ReshownPlace::before_show(QWindow&) {}

void ReshownPlace::after_show(QWindow&) {}

void ReshownPlace::after_hide(const QWindow&) {}

#endif

ReshownPlace::ReshownPlace() : state_(std::make_unique<State>()) {}

ReshownPlace::~ReshownPlace() = default;

}  // namespace yy
