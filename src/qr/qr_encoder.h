#pragma once
#include <string_view>
#include <variant>

#include "qr/encode_error.h"
#include "qr/qr_matrix.h"
#include "qr/qr_types.h"

namespace yy::qr {

struct QrSymbol {
    int version = 0;
    QrMode mode = QrMode::byte;
    int mask = 0;
    QrMatrix modules;
};

// Encodes UTF-8 text. Text of nothing but (half- or full-width) spaces, a level other than
// L, M, Q or H (any case) and a text too long for version 40 give an error report, checked in
// that order.
std::variant<QrSymbol, EncodeError> encode_qr(std::string_view text, std::string_view level);

}  // namespace yy::qr
