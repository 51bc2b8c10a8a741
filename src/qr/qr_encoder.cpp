#include "qr/qr_encoder.h"

#include <limits>

#include "qr/qr_data.h"
#include "qr/qr_interleave.h"
#include "qr/qr_matrix.h"
#include "qr/qr_penalty.h"

namespace yy::qr {

namespace {

constexpr std::string_view kFullWidthSpace = "\u3000";

bool only_spaces(std::string_view text) {
    while (!text.empty()) {
        if (text.front() == ' ') {
            text.remove_prefix(1);
        } else if (text.starts_with(kFullWidthSpace)) {
            text.remove_prefix(kFullWidthSpace.size());
        } else {
            return false;
        }
    }
    return true;
}

// Tries the eight masks; on equal penalties the lower mask number wins.
int best_mask(const QrMatrix& unmasked, QrLevel level) {
    int best = 0;
    long best_score = std::numeric_limits<long>::max();
    for (int mask = 0; mask < 8; ++mask) {
        QrMatrix candidate = unmasked;
        candidate.apply_mask(mask);
        candidate.draw_format(level, mask);
        const long score = penalty_score(candidate);
        if (score < best_score) {
            best = mask;
            best_score = score;
        }
    }
    return best;
}

std::optional<EncodeError> check_input(std::string_view text, std::string_view level) {
    if (only_spaces(text)) {
        return EncodeError{"二维码模块", "编码()", "没有编码内容"};
    }
    if (!parse_qr_level(level)) {
        return EncodeError{"二维码模块", "创建二维码()", "容错等级必须为L、M、Q、H四个之一。"};
    }
    return std::nullopt;
}

}  // namespace

std::variant<QrSymbol, EncodeError> encode_qr(std::string_view text, std::string_view level) {
    if (auto error = check_input(text, level)) {
        return *error;
    }
    const QrLevel ec_level = *parse_qr_level(level);
    const QrMode mode = choose_mode(text);
    const std::optional<int> version = choose_version(data_byte_count(mode, text), ec_level);
    if (!version) {
        return EncodeError{"编码类", "初始化二维码", ""};
    }
    QrMatrix matrix(*version);
    matrix.place_codewords(add_error_correction(
        build_data_codewords(mode, text, *version, ec_level), *version, ec_level));
    const int mask = best_mask(matrix, ec_level);
    matrix.apply_mask(mask);
    matrix.draw_format(ec_level, mask);
    return QrSymbol{*version, mode, mask, std::move(matrix)};
}

}  // namespace yy::qr
