#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include "ui/theme/theme_id.h"

namespace yy {

// The objectNames of the nine picture buttons of the main window.
QStringList picture_button_names();

// The pictures of one picture button under a theme: QIcon::Normal, QIcon::Active (under the
// pointer) and QIcon::Disabled. A null icon for a name that is no picture button.
QIcon picture_button_icon(const QString& button_name, ThemeId theme);
// The size its pictures are shown at: 26x16 for the theme toggle, 16x16 for the toolbar.
QSize picture_size(const QString& button_name);

QIcon window_icon(ThemeId theme);

// The preview picture a theme's radio button carries.
QPixmap theme_preview(ThemeId theme);

}  // namespace yy
