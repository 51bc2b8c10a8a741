#include "qr/qr_interleave.h"

#include <algorithm>
#include <span>

#include "qr/qr_capacity.h"
#include "qr/reed_solomon.h"

namespace yy::qr {

namespace {

struct Block {
    std::span<const std::uint8_t> data;
    std::vector<std::uint8_t> ec;
};

void append_column_wise(std::vector<std::uint8_t>& out, const std::vector<Block>& blocks,
                        bool ec_part) {
    std::size_t longest = 0;
    for (const Block& b : blocks) {
        longest = std::max(longest, ec_part ? b.ec.size() : b.data.size());
    }
    for (std::size_t i = 0; i < longest; ++i) {
        for (const Block& b : blocks) {
            const std::size_t length = ec_part ? b.ec.size() : b.data.size();
            if (i < length) {
                out.push_back(ec_part ? b.ec[i] : b.data[i]);
            }
        }
    }
}

}  // namespace

std::vector<std::uint8_t> add_error_correction(const std::vector<std::uint8_t>& data, int version,
                                               QrLevel level) {
    const QrBlockLayout layout = block_layout(version, level);
    const std::size_t block_count = static_cast<std::size_t>(layout.block_count);
    const std::size_t short_length =
        static_cast<std::size_t>(layout.total_codewords / layout.block_count - layout.ec_per_block);
    const std::size_t long_blocks = static_cast<std::size_t>(layout.total_codewords) % block_count;
    const std::size_t short_blocks = block_count - long_blocks;

    std::vector<Block> blocks;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < block_count; ++i) {
        const std::size_t length = short_length + (i < short_blocks ? 0 : 1);
        const std::span<const std::uint8_t> part(data.data() + offset, length);
        blocks.push_back({part, reed_solomon_remainder(part, layout.ec_per_block)});
        offset += length;
    }
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(layout.total_codewords));
    append_column_wise(out, blocks, false);
    append_column_wise(out, blocks, true);
    return out;
}

}  // namespace yy::qr
