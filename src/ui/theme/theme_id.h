#pragma once

namespace yy {

// The colour theme in use; stored as 主题ID. 1 = 灰黑主题, 2 = 黑橙主题.
enum class ThemeId { gray_black = 1, black_orange = 2 };

// Anything but 1 counts as 黑橙主题, as the load reads a stored 主题ID.
inline constexpr ThemeId theme_from_stored(int stored) {
    return stored == 1 ? ThemeId::gray_black : ThemeId::black_orange;
}

}  // namespace yy
