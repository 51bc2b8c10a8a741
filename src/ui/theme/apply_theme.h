#pragma once
#include <QList>

#include "ui/theme/theme_id.h"

class QAbstractButton;
class QWidget;

namespace yy {

// The controls of a window that a theme reaches besides their colours by role.
struct ThemedControls {
    QWidget* toggle = nullptr;  // its tip names the other theme
    QList<QAbstractButton*> picture_buttons;
};

// Gives a window the theme: the skin of every window, the window's icon, the toggle's tip, the
// colours of the window's controls by role and the picture buttons' pictures.
void apply_theme(QWidget& window, const ThemedControls& controls, ThemeId theme);

}  // namespace yy
