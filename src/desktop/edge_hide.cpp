/*
 * Works out a window's next place from its position, the screen and the pointer. Nothing is
 * remembered between ticks: a hidden window is recognised by its coordinates alone.
 */
#include "desktop/edge_hide.h"

namespace yy::EdgeHide {

namespace {
constexpr int kVisibleStrip = 3;
constexpr int kTouch = 2;
}  // namespace

// Each rule reads the place the earlier rules of the same tick left.
Place tick(const Geometry& g) {
    Place p = g.window;
    const int w = g.width;
    const int h = g.height;
    const int x = g.mouse_x;
    const int y = g.mouse_y;
    const int right_dock = g.screen_width - w;
    // Captures p by reference, so each call sees the place as already changed.
    const auto away_from_top_and_bottom = [&] { return p.top > 0 && p.top < g.screen_height - h; };
    // A window past two edges is given to one: top 1 leaves this corner to the left-edge rules,
    // and right_dock - 1 below leaves the other to the top rules.
    if (p.left < 0 && p.top < 0) {
        p = {0, 1};
    }
    if (p.left >= right_dock && p.top < 0) {
        p = {right_dock - 1, 0};
    }
    if (p.top < 0 && y <= kTouch && p.left < x && x < p.left + w) {
        p.top = 0;
    }
    if (p.top <= 0 && p.left > 0 && p.left < right_dock &&
        (x < p.left || x > p.left + w || y > p.top + h)) {
        // A height of 200 gives top -197, with rows 0 to 2 still on screen.
        p.top = kVisibleStrip - h;
    }
    if (p.left < 0 && x <= kTouch && p.top < y && y < p.top + h) {
        p.left = 0;
    }
    if (p.left <= 0 && away_from_top_and_bottom() && (y < p.top || y > p.top + h || x > w)) {
        p.left = kVisibleStrip - w;
    }
    if (x > g.screen_width - kVisibleStrip && p.top < y && y < p.top + h) {
        p.left = right_dock;
    }
    if (p.left >= right_dock && away_from_top_and_bottom() &&
        (y < p.top || y > p.top + h || x < right_dock)) {
        // On a 1920 wide screen the window hides at left 1917.
        p.left = g.screen_width - kVisibleStrip;
    }
    return p;
}

}  // namespace yy::EdgeHide
