#pragma once
#include <optional>
#include <string_view>

namespace yy::qr {

// Error-correction levels in the order the capacity tables are kept.
enum class QrLevel { L, M, Q, H };

// One mode for the whole symbol: we never mix modes, and never use Kanji or ECI.
enum class QrMode { numeric, alphanumeric, byte };

inline constexpr int kMinVersion = 1;
inline constexpr int kMaxVersion = 40;

// The level letter, case ignored; nothing for any other text.
std::optional<QrLevel> parse_qr_level(std::string_view letter);

std::string_view qr_mode_name(QrMode mode);

// Modules per side of a symbol of this version.
constexpr int symbol_size(int version) {
    return version * 4 + 17;
}

}  // namespace yy::qr
