#include "qr/qr_format_info.h"

namespace yy::qr {

namespace {

// The remainder of value * x^(degree of generator) divided by the generator, appended to value.
std::uint32_t with_bch(std::uint32_t value, std::uint32_t generator, int degree) {
    std::uint32_t remainder = value << degree;
    for (int bit = 31; bit >= degree; --bit) {
        if ((remainder >> bit) & 1U) {
            remainder ^= generator << (bit - degree);
        }
    }
    return value << degree | remainder;
}

std::uint32_t level_bits(QrLevel level) {
    switch (level) {
        case QrLevel::L:
            return 0b01;
        case QrLevel::M:
            return 0b00;
        case QrLevel::Q:
            return 0b11;
        case QrLevel::H:
            return 0b10;
    }
    return 0b00;
}

}  // namespace

std::uint32_t format_bits(QrLevel level, int mask) {
    return with_bch(level_bits(level) << 3 | static_cast<std::uint32_t>(mask), 0x537, 10) ^ 0x5412;
}

std::uint32_t version_bits(int version) {
    return with_bch(static_cast<std::uint32_t>(version), 0x1F25, 12);
}

}  // namespace yy::qr
