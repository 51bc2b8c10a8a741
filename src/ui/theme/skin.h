#pragma once
#include <QPalette>

#include "ui/theme/theme_id.h"

namespace yy {

// The skin: how every standard control of every window, present and future, is drawn under a
// theme (frames, push buttons, check boxes, scroll bars, headers, menus, tips).
QPalette skin_palette(ThemeId theme);
void attach_skin(ThemeId theme);

}  // namespace yy
