#pragma once
#include <cstdint>
#include <vector>

struct xcb_connection_t;

class QPoint;
class QRect;
class QWidget;

namespace yy::test {

// What a test asks the X server about the program's windows, and what it does to them the way
// a window manager's user would; on Qt's own connection (the xcb platform).

// Whether the window manager has taken the shown window over: its WM_STATE says NormalState.
bool managed_by_window_manager(const QWidget& window);

// Whether the window manager keeps the shown window above the others: its _NET_WM_STATE says
// _NET_WM_STATE_ABOVE.
bool kept_above_by_window_manager(const QWidget& window);

// Whether the window manager has put the window into a frame of its own.
bool framed_by_window_manager(const QWidget& window);

// Where the X server has the window's top-left corner, in screen coordinates.
QPoint position_on_screen(const QWidget& window);

// Where the X server has the window together with the window manager's frame around it, in
// screen coordinates: the frame's outer edges, or the window's own where it has no frame.
QRect frame_on_screen(const QWidget& window);

// A click on the close box in the window's frame: the _NET_CLOSE_WINDOW request a pager or the
// frame sends, which the window manager answers with WM_DELETE_WINDOW.
void press_close_box(const QWidget& window);

// Names a window manager on the root, one that neither frames windows nor tells of frames (as
// tiling managers do), where no manager runs: the root stands for its check window.
void pose_as_manager_without_frames();

// The given shown windows in the X server's stacking order, bottom first.
std::vector<const QWidget*> stacking_order(const std::vector<const QWidget*>& windows);

// A window another X client keeps inside one of the program's, as the login page's browser
// does: made and mapped on a connection of its own, ended with the object.
class ForeignChild {
  public:
    explicit ForeignChild(std::uintptr_t parent);
    ~ForeignChild();
    ForeignChild(const ForeignChild&) = delete;
    ForeignChild& operator=(const ForeignChild&) = delete;

    // Whether the window is still there: the X server destroys it with the window holding it.
    bool exists() const;

  private:
    xcb_connection_t* connection_;
    std::uint32_t window_;
};

}  // namespace yy::test
