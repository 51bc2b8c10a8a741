#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace yy::qr {

// The error-correction codewords of one block: the remainder of the data polynomial divided
// by the generator polynomial of this degree, over GF(256) with the polynomial 0x11D.
std::vector<std::uint8_t> reed_solomon_remainder(std::span<const std::uint8_t> data, int degree);

}  // namespace yy::qr
