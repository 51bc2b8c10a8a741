#pragma once
#include <QPoint>
#include <optional>

class QWindow;

namespace yy {

// Where the display server has the window's own area (without a frame), in screen
// coordinates: the truth even where the window manager moved the window without telling Qt.
// Only on X11; elsewhere nothing.
std::optional<QPoint> client_position_on_screen(const QWindow& window);

// Whether the display server shows the window: on X11 mapped together with every window that
// holds it (a manager hides a window on another desktop by unmapping its frame, without a word
// to the window); elsewhere whether it is visible.
bool shown_on_screen(const QWindow& window);

// Whether the program can tell where its windows lie with their frames, so that a window of its
// own can be laid around another one: on X11 where no manager frames windows or the manager
// tells its frames' extents (_NET_FRAME_EXTENTS); Weston's manager of X11 programs does not,
// and draws a shadow of its own. On Windows yes; natively on Wayland no, the compositor places
// every window.
bool window_places_known();

}  // namespace yy
