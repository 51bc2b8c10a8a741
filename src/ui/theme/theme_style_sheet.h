#pragma once
#include <QString>

#include "ui/theme/theme_id.h"

class QWidget;

namespace yy {

// The style sheet that gives every control of the window root the colours of its role
// (theme_role.h), addressed by objectName. Controls without a role are left to the skin, and
// windows that root owns are left alone.
QString window_style_sheet(ThemeId theme, const QWidget& root);

}  // namespace yy
