#include "qr/qr_capacity.h"

#include <array>

namespace yy::qr {

namespace {

using VersionRow = std::array<int, kMaxVersion + 1>;  // index 0 unused

// Error-correction codewords per block, by level, then version.
constexpr std::array<VersionRow, 4> kEcPerBlock = {{
    {0,  7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0,  13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
}};

// Number of error-correction blocks, by level, then version.
constexpr std::array<VersionRow, 4> kBlockCount = {{
    {0, 1, 1, 1,  1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {0,  1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {0,  1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {0,  1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
}};

int alignment_count(int version) {
    return version == 1 ? 0 : version / 7 + 2;
}

// Modules left for codewords once every function pattern and the format and version
// information are placed (remainder bits included).
int data_modules(int version) {
    const int size = symbol_size(version);
    int modules = size * size;
    modules -= 3 * 64;           // finder patterns with separators
    modules -= 2 * (size - 16);  // timing patterns
    modules -= 2 * 15 + 1;       // format information twice, the dark module
    const int aligns = alignment_count(version);
    if (aligns > 0) {
        modules -= 25 * (aligns * aligns - 3);  // alignment patterns off the finder corners
        modules += 2 * 5 * (aligns - 2);        // ...which overlap the timing patterns
    }
    if (version >= 7) {
        modules -= 2 * 18;  // version information
    }
    return modules;
}

}  // namespace

QrBlockLayout block_layout(int version, QrLevel level) {
    const auto row = static_cast<std::size_t>(level);
    const auto col = static_cast<std::size_t>(version);
    return {kBlockCount[row][col], kEcPerBlock[row][col], data_modules(version) / 8};
}

int data_codewords(int version, QrLevel level) {
    const QrBlockLayout layout = block_layout(version, level);
    return layout.total_codewords - layout.block_count * layout.ec_per_block;
}

std::vector<int> alignment_positions(int version) {
    const int count = alignment_count(version);
    if (count == 0) {
        return {};
    }
    // Evenly spaced from the far edge inwards, with an even step; the first one is always 6.
    const int step = (version * 8 + count * 3 + 5) / (count * 4 - 4) * 2;
    std::vector<int> positions(static_cast<std::size_t>(count));
    positions[0] = 6;
    for (int i = count - 1, pos = symbol_size(version) - 7; i >= 1; --i, pos -= step) {
        positions[static_cast<std::size_t>(i)] = pos;
    }
    return positions;
}

}  // namespace yy::qr
