#pragma once

namespace yy {

// The colour theme in use; stored as 主题ID. 1 = 灰黑主题, 2 = 黑橙主题.
enum class ThemeId { gray_black = 1, black_orange = 2 };

}  // namespace yy
