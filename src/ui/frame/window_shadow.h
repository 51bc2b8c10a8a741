#pragma once
#include <QColor>
#include <QImage>
#include <QSize>

class QWidget;

namespace yy {

// The opacity (0..255) of ring `ring` of a shadow `size` pixels wide; ring 1 is the outermost
// and most transparent.
constexpr int shadow_ring_alpha(int size, int ring) {
    return ring * ((size < 9 ? 100 : 150) / size);
}

// The shadow's picture around a window of `window_size`: one 1-pixel ring per pixel of `size`,
// the window's own area clear.
QImage shadow_picture(QSize window_size, int size, QColor colour);

// Gives the window a soft shadow: a click-through window `size` pixels larger on every side,
// centred behind it, that follows it as it moves, resizes, shows and hides, and hides while it
// is minimised or maximised. Only where the desktop composites (elsewhere the ring would be
// opaque) and the window's frame can be found; otherwise there is no shadow window at all. The
// shadow goes with the window.
void attach_shadow(QWidget* window, int size, QColor colour = QColor(50, 50, 50));

}  // namespace yy
