#include "qr/png_file.h"

#include <png.h>

namespace yy::qr {

bool write_png(const RgbPicture& picture, const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width());
    image.height = static_cast<png_uint_32>(picture.height());
    image.format = PNG_FORMAT_RGB;
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, picture.data(),
                                           picture.bytes_per_line(), nullptr);
    png_image_free(&image);
    return ok != 0;
}

}  // namespace yy::qr
