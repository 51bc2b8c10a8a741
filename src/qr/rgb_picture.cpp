/*
 * Keeps a picture as one block of bytes and paints clipped rectangles into it; the constructor
 * fills its background through the same fill_rect.
 */
#include "qr/rgb_picture.h"

#include <algorithm>

namespace yy::qr {

RgbPicture::RgbPicture(int width, int height, Rgb fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
    fill_rect(0, 0, width_, height_, fill);
}

// Unlike fill_rect this does not clip: x and y must lie inside the picture.
Rgb RgbPicture::pixel(int x, int y) const {
    const std::size_t at = offset(x, y);
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
}

void RgbPicture::fill_rect(int left, int top, int width, int height, Rgb colour) {
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    // The ends come from the unclipped start: left -2 and width 5 give columns 0 to 2.
    const int x1 = std::min(left + width, width_);
    const int y1 = std::min(top + height, height_);
    // Catches zero and negative sizes as well as rectangles wholly outside.
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // Paint the first line, then copy it: far quicker than pixel by pixel for a whole picture.
    const auto first = pixels_.begin() + static_cast<std::ptrdiff_t>(offset(x0, y0));
    const auto line_end = first + static_cast<std::ptrdiff_t>(x1 - x0) * 3;
    for (auto at = first; at != line_end; at += 3) {
        at[0] = colour.r;
        at[1] = colour.g;
        at[2] = colour.b;
    }
    for (int y = y0 + 1; y < y1; ++y) {
        std::copy(first, line_end, pixels_.begin() + static_cast<std::ptrdiff_t>(offset(x0, y)));
    }
}

}  // namespace yy::qr
