#pragma once

class QWindow;

namespace yy {

// Keeps the window above the others, or lets it go, without making it anew. On X11 Qt makes a
// new native window for a change of its stays-on-top flag, and the old one takes every window
// inside it down with it (the login page's browser). There a window the manager holds is asked
// of the manager (_NET_WM_STATE), and a window not shown carries the state for its next map;
// call it again right before each show, since the manager drops the state when the window is
// hidden. Returns false off X11, where the window's own flag is to be set.
bool keep_on_top(QWindow& window, bool on);

}  // namespace yy
