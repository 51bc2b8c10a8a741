#pragma once
#include <memory>

class QWindow;

namespace yy {

// Keeps a window's place over a hide and a show under a window manager that shows a window at
// the point asked when it is mapped, as its frame's top-left corner, and tells nothing of its
// frames (Weston's manager of X11 programs): shown again, it asks for the point where its own
// frame window stood, which holds an invisible shadow, so each show moved the window up and
// left by the shadow's width; and it ignores a move of the window asked in the usual way.
// Elsewhere it does nothing: there the window's own geometry keeps its place.
class ReshownPlace {
  public:
    ReshownPlace();
    ~ReshownPlace();
    ReshownPlace(const ReshownPlace&) = delete;
    ReshownPlace& operator=(const ReshownPlace&) = delete;

    // Right before the window is mapped: asks for the frame's corner it had when it was hidden
    // (at the first show, the window's own position).
    void before_show(QWindow& window);
    // Right after the window was asked to map: the manager lays it into its frame again.
    void after_show(QWindow& window);
    // Right after the window is unmapped: where its frame's corner lies now.
    void after_hide(const QWindow& window);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace yy
