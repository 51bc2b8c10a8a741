#pragma once
#include <string>

#include "qr/rgb_picture.h"

namespace yy::qr {

// Writes the picture as a 24-bit PNG file; false when the file cannot be written.
bool write_png(const RgbPicture& picture, const std::string& path);

}  // namespace yy::qr
