#include "ui/theme/apply_theme.h"

#include <QAbstractButton>
#include <QWidget>

#include "ui/theme/skin.h"
#include "ui/theme/theme_pictures.h"
#include "ui/theme/theme_role.h"
#include "ui/theme/theme_style_sheet.h"

namespace yy {

namespace {

QString toggle_tip(ThemeId theme) {
    return theme == ThemeId::gray_black ? QStringLiteral("切换到黑橙主题")
                                        : QStringLiteral("切换到灰黑主题");
}

void set_pictures(const QList<QAbstractButton*>& buttons, ThemeId theme) {
    for (QAbstractButton* button : buttons) {
        button->setIcon(picture_button_icon(button->objectName(), theme));
        button->setIconSize(picture_size(button->objectName()));
    }
}

// Boxes, lines and containers are plain widgets to some builders: let them paint their
// style-sheet background.
void allow_styled_backgrounds(QWidget& window) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        switch (theme_role(widget->objectName())) {
            case ThemeRole::shape_box:
            case ThemeRole::separator:
            case ThemeRole::line_container:
            case ThemeRole::panel_container:
                widget->setAttribute(Qt::WA_StyledBackground);
                break;
            default:
                break;
        }
    }
}

}  // namespace

void apply_theme(QWidget& window, const ThemedControls& controls, ThemeId theme) {
    attach_skin(theme);
    window.setWindowIcon(window_icon(theme));
    if (controls.toggle != nullptr) {
        controls.toggle->setToolTip(toggle_tip(theme));
    }
    allow_styled_backgrounds(window);
    window.setStyleSheet(window_style_sheet(theme, window));
    set_pictures(controls.picture_buttons, theme);
}

}  // namespace yy
