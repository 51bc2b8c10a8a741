#include "ui/theme/apply_theme.h"

#include <QAbstractButton>
#include <QWidget>

#include "ui/theme/skin.h"
#include "ui/theme/theme_pictures.h"
#include "ui/theme/theme_role.h"
#include "ui/theme/theme_style_sheet.h"

namespace yy {

namespace {

ThemeId g_theme = ThemeId::gray_black;

QString toggle_tip(ThemeId theme) {
    return theme == ThemeId::gray_black ? QStringLiteral("切换到黑橙主题")
                                        : QStringLiteral("切换到灰黑主题");
}

void set_pictures(QWidget& main_window, ThemeId theme) {
    for (const QString& name : picture_button_names()) {
        if (auto* button = main_window.findChild<QAbstractButton*>(name)) {
            button->setIcon(picture_button_icon(name, theme));
            button->setIconSize(picture_size(name));
        }
    }
}

// Boxes, lines and containers are plain widgets to some builders: let them paint their
// style-sheet background.
void allow_styled_backgrounds(QWidget& main_window) {
    for (QWidget* widget : main_window.findChildren<QWidget*>()) {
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

ThemeId current_theme() {
    return g_theme;
}

void apply_theme(QWidget* main_window, ThemeId theme) {
    g_theme = theme;
    attach_skin(theme);
    main_window->setWindowIcon(window_icon(theme));
    if (auto* toggle = main_window->findChild<QWidget*>(QStringLiteral("超级按钮_主题切换"))) {
        toggle->setToolTip(toggle_tip(theme));
    }
    allow_styled_backgrounds(*main_window);
    main_window->setStyleSheet(main_window_style_sheet(theme, *main_window));
    set_pictures(*main_window, theme);
}

}  // namespace yy
