#pragma once
#include <cstdint>
#include <vector>

#include "qr/qr_types.h"

namespace yy::qr {

// Splits the data codewords into the version's blocks (the shorter blocks first), adds each
// block's Reed-Solomon codewords, and interleaves: data column by column, then error correction.
std::vector<std::uint8_t> add_error_correction(const std::vector<std::uint8_t>& data, int version,
                                               QrLevel level);

}  // namespace yy::qr
