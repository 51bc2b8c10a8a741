#pragma once

#include "qr/qr_matrix.h"

namespace yy::qr {

// The penalty of a finished (masked) symbol under the four rules of ISO/IEC 18004: runs of five
// or more, 2x2 blocks, finder-like 1:1:3:1:1 patterns with four light modules on one side (the
// light quiet zone counts), and the deviation of the dark share from one half.
long penalty_score(const QrMatrix& matrix);

}  // namespace yy::qr
