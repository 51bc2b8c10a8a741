/*
 * Works out where windows and tips go, in whole coordinates, from the rectangle passed in.
 */
#include "qr/qr_window_geometry.h"

namespace yy::qr {

namespace {

ScreenPoint tip_point(ScreenRect window, double width_divisor) {
    // A 550 x 401 window at 0, 0 with divisor 5.5 gives 100, 195, as the cast drops the half of
    // 195.5.
    return {window.left + static_cast<int>(window.width / width_divisor),
            window.top + static_cast<int>(window.height / 2.0 - 5)};
}

}  // namespace

ScreenPoint centred_over(ScreenRect main_window, int width, int height) {
    return {main_window.left + (main_window.width - width) / 2,
            main_window.top + (main_window.height - height) / 2};
}

ScreenPoint tool_tip_point(ScreenRect window) {
    return tip_point(window, 5.5);
}

ScreenPoint copy_tip_point(ScreenRect window) {
    return tip_point(window, 2.7);
}

}  // namespace yy::qr
