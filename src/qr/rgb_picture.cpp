#include "qr/rgb_picture.h"

#include <algorithm>

namespace yy::qr {

RgbPicture::RgbPicture(int width, int height, Rgb fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
    fill_rect(0, 0, width_, height_, fill);
}

Rgb RgbPicture::pixel(int x, int y) const {
    const std::size_t at = offset(x, y);
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
}

void RgbPicture::fill_rect(int left, int top, int width, int height, Rgb colour) {
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    const int x1 = std::min(left + width, width_);
    const int y1 = std::min(top + height, height_);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t at = offset(x, y);
            pixels_[at] = colour.r;
            pixels_[at + 1] = colour.g;
            pixels_[at + 2] = colour.b;
        }
    }
}

}  // namespace yy::qr
