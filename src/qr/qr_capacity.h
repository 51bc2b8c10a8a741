#pragma once
#include <vector>

#include "qr/qr_types.h"

namespace yy::qr {

// Block structure of the error correction for one version and level.
struct QrBlockLayout {
    int block_count = 0;
    int ec_per_block = 0;
    int total_codewords = 0;  // data and error correction of all blocks together
};

QrBlockLayout block_layout(int version, QrLevel level);

// Codewords left for data (header included) once error correction is taken off.
int data_codewords(int version, QrLevel level);

// Centre coordinates of the alignment patterns along either axis (empty for version 1).
std::vector<int> alignment_positions(int version);

}  // namespace yy::qr
