#include "qr/qr_penalty.h"

#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace yy::qr {

namespace {

constexpr long kRunPenalty = 3;
constexpr long kBlockPenalty = 3;
constexpr long kFinderPenalty = 40;
constexpr long kBalancePenalty = 10;

// One row or column as bits (bit i = module i is dark; bits past the symbol stay 0). The rules
// work on whole lines with shifts and masks: a module-by-module loop full of unpredictable
// branches made the eight masks of a version-40 symbol several times slower.
using LineBits = std::bitset<192>;
static_assert(symbol_size(kMaxVersion) + 4 <= 192, "finder look-behind must fit in a line");

struct Lines {
    std::vector<LineBits> rows;
    std::vector<LineBits> columns;
};

LineBits pack(const std::vector<std::uint8_t>& modules) {
    LineBits bits;
    for (std::size_t start = 0; start < modules.size(); start += 64) {
        std::uint64_t word = 0;
        for (std::size_t i = start; i < modules.size() && i < start + 64; ++i) {
            word |= std::uint64_t{modules[i]} << (i - start);
        }
        bits |= LineBits(word) << start;
    }
    return bits;
}

Lines split_lines(const QrMatrix& m) {
    const auto n = static_cast<std::size_t>(m.size());
    Lines lines;
    std::vector<std::uint8_t> line(n);
    for (std::size_t y = 0; y < n; ++y) {
        const auto row = m.row(static_cast<int>(y));
        line.assign(row.begin(), row.end());
        lines.rows.push_back(pack(line));
    }
    for (std::size_t x = 0; x < n; ++x) {
        for (std::size_t y = 0; y < n; ++y) {
            line[y] = m.row(static_cast<int>(y))[x];
        }
        lines.columns.push_back(pack(line));
    }
    return lines;
}

LineBits first_bits(std::size_t count) {
    LineBits bits;
    for (std::size_t i = 0; i < count; ++i) {
        bits.set(i);
    }
    return bits;
}

// Bit i: module i has the colour of module i + 1 (i + 1 inside the symbol).
LineBits same_as_next(const LineBits& dark, const LineBits& pairs) {
    return ~(dark ^ (dark >> 1)) & pairs;
}

// A run of five or more scores 3 plus 1 per module beyond five: 1 for every five equal modules
// in a row (a run of L holds L - 4 of them), and 2 more for the five that starts the run.
long run_penalty(const LineBits& dark, const LineBits& pairs) {
    const LineBits same = same_as_next(dark, pairs);
    const LineBits five = same & (same >> 1) & (same >> 2) & (same >> 3);
    const LineBits starts = five & ~(same << 1);
    return static_cast<long>(five.count() + (kRunPenalty - 1) * starts.count());
}

// Dark-light-dark-dark-dark-light-dark with four light modules before or after it; modules
// outside the symbol are the light quiet zone.
long finder_penalty(const LineBits& d) {
    const LineBits core = d & ~(d >> 1) & (d >> 2) & (d >> 3) & (d >> 4) & ~(d >> 5) & (d >> 6);
    const LineBits dark_before = (d << 1) | (d << 2) | (d << 3) | (d << 4);
    const LineBits dark_after = (d >> 7) | (d >> 8) | (d >> 9) | (d >> 10);
    return static_cast<long>((core & (~dark_before | ~dark_after)).count()) * kFinderPenalty;
}

long block_penalty(const std::vector<LineBits>& rows, const LineBits& pairs) {
    long blocks = 0;
    for (std::size_t y = 0; y + 1 < rows.size(); ++y) {
        const LineBits same_below = ~(rows[y] ^ rows[y + 1]);
        blocks += static_cast<long>(
            (same_as_next(rows[y], pairs) & same_below & same_as_next(rows[y + 1], pairs)).count());
    }
    return blocks * kBlockPenalty;
}

// 10 points for every whole 5 % by which the dark share is off one half.
long balance_penalty(const std::vector<LineBits>& rows) {
    long dark = 0;
    for (const LineBits& row : rows) {
        dark += static_cast<long>(row.count());
    }
    const long n = static_cast<long>(rows.size());
    const long total = n * n;
    return std::labs(dark * 20 - total * 10) / total * kBalancePenalty;
}

}  // namespace

long penalty_score(const QrMatrix& matrix) {
    const Lines lines = split_lines(matrix);
    const LineBits pairs = first_bits(static_cast<std::size_t>(matrix.size()) - 1);
    long score = block_penalty(lines.rows, pairs) + balance_penalty(lines.rows);
    for (const auto* set : {&lines.rows, &lines.columns}) {
        for (const LineBits& line : *set) {
            score += run_penalty(line, pairs) + finder_penalty(line);
        }
    }
    return score;
}

}  // namespace yy::qr
