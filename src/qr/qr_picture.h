#pragma once
#include <string_view>
#include <variant>

#include "qr/encode_error.h"
#include "qr/qr_types.h"
#include "qr/rgb_picture.h"

namespace yy::qr {

struct QrPicture {
    RgbPicture picture;
    int version = 0;
    QrMode mode = QrMode::byte;
    int mask = 0;
    int module_size = 0;  // pixels per module side
};

// Where the symbol sits in a picture: whole-pixel modules, centred, leftovers to the margins.
struct QrPlacement {
    int module_size = 0;
    int left = 0;
    int top = 0;
};

// Module size = whole part of min(width, height) / (modules + 4), so at least two modules of
// margin stay on each side.
QrPlacement place_symbol(int modules, int width, int height);

// The text as a QR code (level letter L/M/Q/H, any case) painted into a width x height picture
// of the background colour with dark modules in the module colour; sizes of 0 or less become
// 100. A text of only spaces, a bad level or a text too long for version 40 give the error
// report the caller must show before ending the program.
std::variant<QrPicture, EncodeError> make_qr_picture(std::string_view text, std::string_view level,
                                                     int width, int height, Rgb background,
                                                     Rgb module_colour);

}  // namespace yy::qr
