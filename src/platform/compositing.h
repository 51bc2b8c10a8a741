#pragma once

namespace yy {

// Whether the desktop composites windows, so that a window's translucent pixels show what lies
// behind it. On X11 a compositing manager owns the _NET_WM_CM_S<screen> selection; Windows and
// Wayland always composite; an offscreen or unknown platform does not.
bool desktop_composites();

}  // namespace yy
