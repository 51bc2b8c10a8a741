#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "qr/qr_types.h"

namespace yy::qr {

// Numeric when every character is a digit, alphanumeric when every character is in the
// 45-character set, byte mode (over the UTF-8 bytes) otherwise.
QrMode choose_mode(std::string_view text);

// Bytes the encoded characters take, before the mode and count header: ceil(bits / 8).
int data_byte_count(QrMode mode, std::string_view text);

// The smallest version whose data codewords hold the data bytes plus 3 in reserve for the
// header, terminator and padding; nothing when even version 40 is too small.
std::optional<int> choose_version(int data_bytes, QrLevel level);

// The data codewords of the symbol: header, characters, terminator and pad bytes.
std::vector<std::uint8_t> build_data_codewords(QrMode mode, std::string_view text, int version,
                                               QrLevel level);

}  // namespace yy::qr
