#include "qr/qr_matrix.h"

#include <algorithm>
#include <cstdlib>

#include "qr/qr_capacity.h"
#include "qr/qr_format_info.h"

namespace yy::qr {

namespace {

bool bit(std::uint32_t value, int i) {
    return ((value >> i) & 1U) != 0;
}

}  // namespace

QrMatrix::QrMatrix(int version)
    : size_(symbol_size(version)),
      dark_(static_cast<std::size_t>(size_ * size_), 0),
      function_(static_cast<std::size_t>(size_ * size_), 0) {
    draw_timing();
    draw_finder(3, 3);
    draw_finder(size_ - 4, 3);
    draw_finder(3, size_ - 4);
    const std::vector<int> positions = alignment_positions(version);
    const std::size_t last = positions.size() - 1;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        for (std::size_t j = 0; j < positions.size(); ++j) {
            const bool finder_corner =
                (i == 0 && j == 0) || (i == 0 && j == last) || (i == last && j == 0);
            if (!finder_corner) {
                draw_alignment(positions[i], positions[j]);
            }
        }
    }
    draw_format(QrLevel::M, 0);  // reserves the areas; the real bits come after masking
    draw_version(version);
}

void QrMatrix::set_function(int x, int y, bool dark) {
    dark_[index(x, y)] = dark ? 1 : 0;
    function_[index(x, y)] = 1;
}

// The 7x7 finder with its light separator, clipped at the symbol's edge.
void QrMatrix::draw_finder(int centre_x, int centre_y) {
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const int x = centre_x + dx;
            const int y = centre_y + dy;
            if (x < 0 || x >= size_ || y < 0 || y >= size_) {
                continue;
            }
            const int ring = std::max(std::abs(dx), std::abs(dy));
            set_function(x, y, ring != 2 && ring != 4);
        }
    }
}

void QrMatrix::draw_alignment(int centre_x, int centre_y) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            set_function(centre_x + dx, centre_y + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
        }
    }
}

void QrMatrix::draw_timing() {
    for (int i = 0; i < size_; ++i) {
        set_function(6, i, i % 2 == 0);
        set_function(i, 6, i % 2 == 0);
    }
}

void QrMatrix::draw_format(QrLevel level, int mask) {
    const std::uint32_t bits = format_bits(level, mask);
    // Around the top-left finder.
    for (int i = 0; i <= 5; ++i) {
        set_function(8, i, bit(bits, i));
    }
    set_function(8, 7, bit(bits, 6));
    set_function(8, 8, bit(bits, 7));
    set_function(7, 8, bit(bits, 8));
    for (int i = 9; i < 15; ++i) {
        set_function(14 - i, 8, bit(bits, i));
    }
    // The copy split between the other two finders.
    for (int i = 0; i < 8; ++i) {
        set_function(size_ - 1 - i, 8, bit(bits, i));
    }
    for (int i = 8; i < 15; ++i) {
        set_function(8, size_ - 15 + i, bit(bits, i));
    }
    set_function(8, size_ - 8, true);  // the dark module
}

void QrMatrix::draw_version(int version) {
    if (version < 7) {
        return;
    }
    const std::uint32_t bits = version_bits(version);
    for (int i = 0; i < 18; ++i) {
        const int a = size_ - 11 + i % 3;
        const int b = i / 3;
        set_function(a, b, bit(bits, i));
        set_function(b, a, bit(bits, i));
    }
}

void QrMatrix::place_codewords(const std::vector<std::uint8_t>& codewords) {
    const std::size_t total_bits = codewords.size() * 8;
    std::size_t next = 0;
    for (int right = size_ - 1; right >= 1; right -= 2) {
        if (right == 6) {
            right = 5;  // the vertical timing pattern takes a whole column
        }
        const bool upward = ((right + 1) & 2) == 0;
        for (int step = 0; step < size_; ++step) {
            const int y = upward ? size_ - 1 - step : step;
            for (int x = right; x >= right - 1; --x) {
                if (is_function(x, y) || next >= total_bits) {
                    continue;
                }
                dark_[index(x, y)] = bit(codewords[next / 8], 7 - static_cast<int>(next % 8));
                ++next;
            }
        }
    }
}

void QrMatrix::apply_mask(int mask) {
    switch (mask) {
        case 0:
            return flip_where([](int x, int y) { return (x + y) % 2 == 0; });
        case 1:
            return flip_where([](int, int y) { return y % 2 == 0; });
        case 2:
            return flip_where([](int x, int) { return x % 3 == 0; });
        case 3:
            return flip_where([](int x, int y) { return (x + y) % 3 == 0; });
        case 4:
            return flip_where([](int x, int y) { return (x / 3 + y / 2) % 2 == 0; });
        case 5:
            return flip_where([](int x, int y) { return x * y % 2 + x * y % 3 == 0; });
        case 6:
            return flip_where([](int x, int y) { return (x * y % 2 + x * y % 3) % 2 == 0; });
        default:
            return flip_where([](int x, int y) { return ((x + y) % 2 + x * y % 3) % 2 == 0; });
    }
}

}  // namespace yy::qr
