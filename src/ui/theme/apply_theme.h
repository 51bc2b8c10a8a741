#pragma once
#include "ui/theme/theme_id.h"

class QWidget;

namespace yy {

// The theme in use; 灰黑主题 until the first apply_theme.
ThemeId current_theme();

// Makes theme the theme in use: the skin of every window, the main window's icon, the toggle's
// tip, the colours of the main window's controls by role and the picture buttons' pictures.
void apply_theme(QWidget* main_window, ThemeId theme);

}  // namespace yy
