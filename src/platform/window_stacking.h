#pragma once

class QWindow;

namespace yy {

// Puts `window`, one the window manager leaves alone (a shadow), right below the top-level
// window that holds `target`: the manager's frame around it where there is one. Only on X11;
// elsewhere the windows stay as they are.
void stack_below(const QWindow& window, const QWindow& target);

}  // namespace yy
