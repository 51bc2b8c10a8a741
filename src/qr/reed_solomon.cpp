/*
 * Computes error-correction bytes by polynomial division in GF(256), where adding and subtracting
 * are both XOR. Tables built at compile time turn multiplication into an addition of logs, and the
 * generator polynomial is made afresh for each call.
 */
#include "qr/reed_solomon.h"

#include <array>

namespace yy::qr {

namespace {

struct GaloisTables {
    std::array<std::uint8_t, 512> exp{};  // doubled so a sum of two logs needs no modulo
    std::array<int, 256> log{};
};

constexpr GaloisTables make_tables() {
    GaloisTables t;
    int value = 1;
    for (int i = 0; i < 255; ++i) {
        t.exp[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value);
        t.exp[static_cast<std::size_t>(i + 255)] = static_cast<std::uint8_t>(value);
        t.log[static_cast<std::size_t>(value)] = i;
        value <<= 1;
        // Past 8 bits the value is reduced: 128 doubles to 256, and 256 ^ 0x11D is 29.
        if (value & 0x100) {
            value ^= 0x11D;
        }
    }
    return t;
}

constexpr GaloisTables kTables = make_tables();

std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    // Zero is no power of 2, so it has no log to add.
    if (a == 0 || b == 0) {
        return 0;
    }
    return kTables.exp[static_cast<std::size_t>(kTables.log[a] + kTables.log[b])];
}

// Coefficients of (x - a^0)(x - a^1)...(x - a^(degree-1)), highest power first, the leading 1
// left out.
std::vector<std::uint8_t> generator(int degree) {
    std::vector<std::uint8_t> poly(static_cast<std::size_t>(degree), 0);
    // Starts as the constant 1; degree must be at least 1, since back() needs an element. For
    // degree 2 the passes give {1, 1}, then {3, 2}, that is x^2 + 3x + 2.
    poly.back() = 1;
    std::uint8_t root = 1;
    for (int i = 0; i < degree; ++i) {
        for (std::size_t j = 0; j < poly.size(); ++j) {
            poly[j] = multiply(poly[j], root);
            if (j + 1 < poly.size()) {
                poly[j] ^= poly[j + 1];
            }
        }
        root = multiply(root, 2);
    }
    return poly;
}

}  // namespace

std::vector<std::uint8_t> reed_solomon_remainder(std::span<const std::uint8_t> data, int degree) {
    const std::vector<std::uint8_t> divisor = generator(degree);
    std::vector<std::uint8_t> remainder(divisor.size(), 0);
    for (const std::uint8_t byte : data) {
        // One step of long division: the factor cancels the leading term, which the shift then
        // drops.
        const std::uint8_t factor = byte ^ remainder.front();
        remainder.erase(remainder.begin());
        remainder.push_back(0);
        for (std::size_t i = 0; i < remainder.size(); ++i) {
            remainder[i] ^= multiply(divisor[i], factor);
        }
    }
    return remainder;
}

}  // namespace yy::qr
