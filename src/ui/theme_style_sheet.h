#pragma once
#include <QString>

#include "ui/theme_id.h"

class QWidget;

namespace yy {

// The style sheet that gives every control under root the colours of its role (theme_role.h),
// addressed by objectName. Controls without a role are left to the skin.
QString main_window_style_sheet(ThemeId theme, const QWidget& root);

}  // namespace yy
