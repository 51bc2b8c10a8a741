#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "qr/qr_types.h"

namespace yy::qr {

// The modules of one symbol, and which of them belong to function patterns (finder, timing,
// alignment, format and version areas) and so take no data and no mask.
class QrMatrix {
  public:
    // Draws every function pattern of the version; the format areas stay reserved and light.
    explicit QrMatrix(int version);

    int size() const { return size_; }
    bool is_dark(int x, int y) const { return dark_[index(x, y)] != 0; }
    bool is_function(int x, int y) const { return function_[index(x, y)] != 0; }
    // Row y, one byte per module, 1 = dark.
    std::span<const std::uint8_t> row(int y) const {
        return std::span(dark_).subspan(index(0, y), static_cast<std::size_t>(size_));
    }

    // Fills the data area in the standard's two-column zigzag from the bottom right.
    void place_codewords(const std::vector<std::uint8_t>& codewords);
    // Inverts every data module for which the mask's condition holds.
    void apply_mask(int mask);
    void draw_format(QrLevel level, int mask);

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) +
               static_cast<std::size_t>(x);
    }
    void set_function(int x, int y, bool dark);
    void draw_finder(int centre_x, int centre_y);
    void draw_alignment(int centre_x, int centre_y);
    void draw_timing();
    void draw_version(int version);
    // Inverts the data modules where the condition (column, row) holds.
    template <typename Condition>
    void flip_where(Condition condition) {
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                const std::size_t i = index(x, y);
                dark_[i] ^= static_cast<std::uint8_t>((function_[i] == 0) & condition(x, y));
            }
        }
    }

    int size_;
    std::vector<std::uint8_t> dark_;
    std::vector<std::uint8_t> function_;
};

}  // namespace yy::qr
