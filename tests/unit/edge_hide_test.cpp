// Edge hiding over a 1920x1080 screen with a 925x631 window.
#include <gtest/gtest.h>

#include "desktop/edge_hide.h"

namespace yy {
namespace {

using EdgeHide::Place;

// Gives EdgeHide::tick one window place and one mouse position at a time and checks where the
// window must stand next. Nothing is remembered between calls: a hidden window is known by its
// coordinates alone, so the place returned is all that a later tick needs. Hiding leaves a strip
// of 3 pixels on the screen, at y = 3 - 631 = -628 for the top, x = 3 - 925 = -922 for the left
// and x = 1920 - 3 = 1917 for the right.
constexpr int kW = 925;
constexpr int kH = 631;
constexpr int kSW = 1920;
constexpr int kSH = 1080;

// Fixes the window and screen sizes, so a case states only what varies. The result can be passed
// in again as the next window.
Place tick(Place window, int x, int y) {
    return EdgeHide::tick({window, kW, kH, kSW, kSH, x, y});
}

struct Case {
    const char* what;
    Place window;
    int x;
    int y;
    Place expected;
};

TEST(EdgeHide, RulesAndEdgeCases) {
    // The rows come in pairs around each limit. The lower border still counts as inside: y = 631
    // keeps the window shown and 632 hides it. A hidden window returns when the mouse is on the
    // outermost 3 pixels, so 2 shows it and 3 does not, and only within its own width or height.
    // At the right a shown window starts at x = 1920 - 925 = 995, so a mouse at 994 is outside.
    const Case cases[] = {
        {"standing free, mouse inside", {400, 200}, 500, 300, {400, 200}},
        {"standing free, mouse outside", {400, 200}, 10, 1000, {400, 200}},
        {"at the top, mouse inside", {400, 0}, 500, 300, {400, 0}},
        {"at the top, mouse left of it", {400, 0}, 399, 300, {400, 3 - kH}},
        {"at the top, mouse right of it", {400, 0}, 400 + kW + 1, 300, {400, 3 - kH}},
        {"at the top, mouse below it", {400, 0}, 500, kH + 1, {400, 3 - kH}},
        {"at the top, mouse on its lower border", {400, 0}, 500, kH, {400, 0}},
        {"dragged above the top", {400, -50}, 100, 900, {400, 3 - kH}},
        {"hidden at the top, mouse at the edge above it", {400, 3 - kH}, 500, 2, {400, 0}},
        {"hidden at the top, mouse at the edge beside it", {400, 3 - kH}, 300, 0, {400, 3 - kH}},
        {"hidden at the top, mouse not at the edge", {400, 3 - kH}, 500, 3, {400, 3 - kH}},
        {"hidden at the top, mouse on its left border", {400, 3 - kH}, 400, 0, {400, 3 - kH}},
        // Out of the top-left corner: put at (0, 1), then docked at the left.
        {"top-left corner, mouse inside", {-20, -30}, 100, 100, {0, 1}},
        {"top-left corner, mouse away", {-20, -30}, 1500, 900, {3 - kW, 1}},
        // Out of the top-right corner: put one pixel off the right edge at the top, then
        // docked at the top.
        {"top-right corner, mouse inside", {kSW - kW + 10, -5}, 1500, 100, {kSW - kW - 1, 0}},
        {"top-right corner, mouse away", {kSW - kW + 10, -5}, 100, 900, {kSW - kW - 1, 3 - kH}},
        {"at the left, mouse right of it", {0, 200}, kW + 1, 300, {3 - kW, 200}},
        {"at the left, mouse above it", {0, 200}, 100, 199, {3 - kW, 200}},
        {"at the left, mouse inside", {0, 200}, 100, 300, {0, 200}},
        {"at the left corner of the top", {0, 0}, 1500, 900, {0, 0}},
        {"at the left, too low to hide", {0, kSH - kH}, 1500, 100, {0, kSH - kH}},
        {"hidden at the left, mouse at the edge", {3 - kW, 200}, 2, 300, {0, 200}},
        {"hidden at the left, mouse at the edge above it", {3 - kW, 200}, 0, 150, {3 - kW, 200}},
        {"hidden at the left, mouse not at the edge", {3 - kW, 200}, 3, 300, {3 - kW, 200}},
        {"at the right, mouse left of it", {kSW - kW, 200}, kSW - kW - 1, 300, {kSW - 3, 200}},
        {"at the right, mouse inside", {kSW - kW, 200}, kSW - 100, 300, {kSW - kW, 200}},
        {"beyond the right, mouse below it", {kSW - 100, 200}, 1500, 1000, {kSW - 3, 200}},
        {"hidden at the right, mouse at the edge", {kSW - 3, 200}, kSW - 1, 300, {kSW - kW, 200}},
        {"hidden at the right, mouse at the edge below it",
         {kSW - 3, 200},
         kSW - 1,
         900,
         {kSW - 3, 200}},
        // The right edge pulls any window standing at the mouse's height.
        {"standing free, mouse at the right edge", {400, 200}, kSW - 2, 300, {kSW - kW, 200}},
        {"standing free, mouse at the right edge below it", {400, 200}, kSW - 2, 900, {400, 200}},
        // Nothing hides at the bottom.
        {"at the bottom, mouse away", {400, kSH - kH}, 10, 10, {400, kSH - kH}},
        {"beyond the bottom, mouse away", {400, kSH - 100}, 10, 10, {400, kSH - 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tick(c.window, c.x, c.y), c.expected) << c.what;
    }
}

TEST(EdgeHide, ASecondTickKeepsAHiddenWindowHidden) {
    // The mouse at (960, 1000) is far from the three edges used for hiding. A hidden window also
    // lies partly off the screen, like one dragged there, so hiding must give back exactly the
    // same place or the window would creep with every tick.
    for (Place hidden : {Place{400, 3 - kH}, Place{3 - kW, 200}, Place{kSW - 3, 200}}) {
        EXPECT_EQ(tick(tick(hidden, 960, 1000), 960, 1000), hidden);
    }
}

}  // namespace
}  // namespace yy
