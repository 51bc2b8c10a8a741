#pragma once
#include <cstdint>

#include "qr/qr_types.h"

namespace yy::qr {

// The 15 format bits (level and mask, BCH-protected and XOR-masked with 0x5412).
std::uint32_t format_bits(QrLevel level, int mask);

// The 18 version bits (version and its BCH code), used from version 7 on.
std::uint32_t version_bits(int version);

}  // namespace yy::qr
