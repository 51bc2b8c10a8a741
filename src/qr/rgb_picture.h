#pragma once
#include <cstdint>
#include <vector>

#include "core/rgb.h"

namespace yy::qr {

// A 24-bit picture: rows top to bottom, three bytes (R, G, B) per pixel, no row padding.
class RgbPicture {
  public:
    RgbPicture(int width, int height, Rgb fill);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint8_t* data() const { return pixels_.data(); }
    int bytes_per_line() const { return width_ * 3; }

    Rgb pixel(int x, int y) const;
    // Clipped to the picture.
    void fill_rect(int left, int top, int width, int height, Rgb colour);

  private:
    std::size_t offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)) *
               3;
    }

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace yy::qr
