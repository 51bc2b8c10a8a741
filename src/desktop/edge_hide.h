#pragma once

namespace yy {

// Slides a window out of sight against the top, left or right screen edge (a strip of 3
// pixels stays visible) and back when the mouse touches that edge. Never at the bottom.
namespace EdgeHide {

struct Place {
    int left = 0;
    int top = 0;
    bool operator==(const Place&) const = default;
};

struct Geometry {
    Place window;   // the window's outer left and top
    int width = 0;  // its outer width and height
    int height = 0;
    int screen_width = 0;  // the whole primary screen
    int screen_height = 0;
    int mouse_x = 0;  // the pointer on the screen
    int mouse_y = 0;
};

// One step of the 100 ms edge-hide timer: where the window goes (its place when it stays).
Place tick(const Geometry& geometry);

}  // namespace EdgeHide

}  // namespace yy
