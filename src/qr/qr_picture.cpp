/*
 * Encodes a text and paints its symbol, centred, onto a picture filled with the background.
 * Encoding comes first because its module count decides the placement, and an encoding error
 * returns before the picture is created. Only dark modules are painted; light ones and the margin
 * keep the background.
 */
#include "qr/qr_picture.h"

#include <algorithm>

#include "qr/qr_encoder.h"

namespace yy::qr {

namespace {

constexpr int kDefaultSide = 100;

int usable_side(int side) {
    return side <= 0 ? kDefaultSide : side;
}

}  // namespace

QrPlacement place_symbol(int modules, int width, int height) {
    // 21 modules in 100 x 100 pixels give 100 / 25 = 4 pixels each, 84 in all, so left and top are
    // 8.
    const int module_size = std::min(width, height) / (modules + 4);
    return {module_size, (width - modules * module_size) / 2, (height - modules * module_size) / 2};
}

std::variant<QrPicture, EncodeError> make_qr_picture(std::string_view text, std::string_view level,
                                                     int width, int height, Rgb background,
                                                     Rgb module_colour) {
    auto encoded = encode_qr(text, level);
    if (auto* error = std::get_if<EncodeError>(&encoded)) {
        return std::move(*error);
    }
    const QrSymbol& symbol = std::get<QrSymbol>(encoded);
    // Done before place_symbol, so it works with the sides the picture really gets.
    width = usable_side(width);
    height = usable_side(height);
    const int n = symbol.modules.size();
    const QrPlacement at = place_symbol(n, width, height);
    QrPicture result{RgbPicture(width, height, background), symbol.version, symbol.mode,
                     symbol.mask, at.module_size};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (symbol.modules.is_dark(x, y)) {
                result.picture.fill_rect(at.left + x * at.module_size, at.top + y * at.module_size,
                                         at.module_size, at.module_size, module_colour);
            }
        }
    }
    return result;
}

}  // namespace yy::qr
