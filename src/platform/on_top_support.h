#pragma once

namespace yy {

// Whether the desktop honours a window's always-on-top. Not on Qt's Wayland platform, where a
// program cannot ask for it; on X11 when no window manager says what it supports (then no one
// restacks the window) or the one running lists _NET_WM_STATE_ABOVE. Elsewhere taken as honoured.
bool desktop_keeps_on_top();

}  // namespace yy
