#pragma once
#include <QPoint>
#include <optional>

class QWindow;

namespace yy {

// Where the display server has the window's own area (without a frame), in screen
// coordinates: the truth even where the window manager moved the window without telling Qt.
// Only on X11; elsewhere nothing.
std::optional<QPoint> client_position_on_screen(const QWindow& window);

}  // namespace yy
