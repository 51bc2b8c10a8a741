#pragma once

namespace yy::qr {

struct ScreenPoint {
    int x = 0;
    int y = 0;

    bool operator==(const ScreenPoint&) const = default;
};

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Top-left corner of a window of this size centred over the main window, fractions dropped.
ScreenPoint centred_over(ScreenRect main_window, int width, int height);

// Where the QR tool window shows its "enter something first" tip: a fifth and a bit of the way
// across (width / 5.5), five pixels above the middle.
ScreenPoint tool_tip_point(ScreenRect window);

// Where the post QR window shows its "link copied" tip: width / 2.7 across, five pixels above
// the middle.
ScreenPoint copy_tip_point(ScreenRect window);

}  // namespace yy::qr
