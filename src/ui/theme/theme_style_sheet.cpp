#include "ui/theme/theme_style_sheet.h"

#include <QStringList>
#include <QWidget>
#include <map>

#include "ui/theme/check_box_pictures.h"
#include "ui/theme/theme_palette.h"
#include "ui/theme/theme_role.h"

namespace yy {

namespace {

QString css(Rgb colour) {
    return to_qcolor(colour).name();
}

QString selectors(const QStringList& names, const QString& suffix = {}) {
    QStringList parts;
    for (const QString& name : names) {
        parts.append(QLatin1Char('#') + name + suffix);
    }
    return parts.join(QStringLiteral(", "));
}

QString rule(const QStringList& names, const QString& body, const QString& suffix = {}) {
    return selectors(names, suffix) + QStringLiteral(" { ") + body + QStringLiteral(" }\n");
}

QString colours(Rgb text, Rgb background) {
    return QStringLiteral("color: %1; background-color: %2;").arg(css(text), css(background));
}

QString background(Rgb colour) {
    return QStringLiteral("background-color: %1;").arg(css(colour));
}

// Caption buttons: one look when normal or focused, another under the pointer.
QString caption_button_rules(const QStringList& names, const ThemePalette& p, Rgb hover_text,
                             Rgb hover_background) {
    const QString normal = colours(p.text, p.panel_background) + QStringLiteral(" border: none;");
    return rule(names, normal) + rule(names, normal, QStringLiteral(":focus")) +
           rule(names, colours(hover_text, hover_background), QStringLiteral(":hover"));
}

QString page_button_rules(const QStringList& names, const ThemePalette& p) {
    // The selected page button keeps the highlight colour and an underline.
    const QString selected =
        QStringLiteral("color: %1; border-bottom: 2px solid %1;").arg(css(p.highlight_text));
    return caption_button_rules(names, p, p.highlight_text, p.panel_background) +
           rule(names, selected, QStringLiteral(":checked"));
}

QString container_rules(const QStringList& names, Rgb colour) {
    return rule(names, background(colour)) +
           rule(names, background(colour) + QStringLiteral(" border: none;"),
                QStringLiteral("::pane"));
}

// The login container is the one whose tab strip shows.
const QString kLoginTabs = QStringLiteral("_高级选择夹_赚吧登录");

QString login_tab_rules(const ThemePalette& p) {
    const QStringList login{kLoginTabs};
    const QString tab = QStringLiteral(" QTabBar::tab");
    return rule(login, colours(p.text, p.panel_background) + QStringLiteral(" padding: 5px 16px;"),
                tab) +
           rule(login, QStringLiteral("color: %1;").arg(css(p.highlight_text)),
                tab + QStringLiteral(":selected")) +
           rule(login, QStringLiteral("color: %1;").arg(css(p.highlight_text)),
                tab + QStringLiteral(":hover"));
}

QString rules_for(ThemeRole role, const QStringList& names, const ThemePalette& p) {
    const QString border_line = QStringLiteral(" border: 1px solid %1;").arg(css(p.line));
    switch (role) {
        case ThemeRole::shape_box:
            return rule(names, background(p.panel_background) + border_line);
        case ThemeRole::separator:
            return rule(names, background(p.line) + QStringLiteral(" border: none;"));
        case ThemeRole::label:
            return rule(names,
                        QStringLiteral("color: %1; background: transparent;").arg(css(p.text))) +
                   rule(names, QStringLiteral("color: %1;").arg(css(p.disabled_text)),
                        QStringLiteral(":disabled"));
        case ThemeRole::edit_box:
            return rule(names, colours(p.text, p.panel_background) + border_line);
        case ThemeRole::lockable_box:
            return rule(names, colours(p.text, p.hover_background) + border_line) +
                   rule(names, colours(p.disabled_text, p.panel_background) + border_line,
                        QStringLiteral(":disabled"));
        case ThemeRole::cookie_box:
            return rule(names, colours(p.cookie_text, p.panel_background) + border_line);
        case ThemeRole::list:
            return rule(names, colours(p.text, p.panel_background));
        case ThemeRole::caption_button:
            return caption_button_rules(names, p, p.hover_text, p.hover_background);
        case ThemeRole::page_button:
            return page_button_rules(names, p);
        case ThemeRole::page_indicator:
            return caption_button_rules(names, p, p.text, p.panel_background);
        case ThemeRole::line_container:
            return container_rules(names, p.line);
        case ThemeRole::panel_container:
            return container_rules(names, p.panel_background);
        case ThemeRole::none:
        case ThemeRole::picture_button:
            return {};
    }
    return {};
}

}  // namespace

QString window_style_sheet(ThemeId theme, const QWidget& root) {
    std::map<ThemeRole, QStringList> names_by_role;
    bool login_tabs = false;
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        const QString& name = widget->objectName();
        // Secondary windows owned by this one are styled on their own.
        if (!name.isEmpty() && widget->window() == &root) {
            names_by_role[theme_role(*widget)].append(name);
            login_tabs = login_tabs || name == kLoginTabs;
        }
    }
    const ThemePalette& p = palette(theme);
    QString sheet;
    for (auto& [role, names] : names_by_role) {
        names.removeDuplicates();
        sheet += rules_for(role, names, p);
    }
    if (login_tabs) {
        sheet += login_tab_rules(p);
    }
    return sheet + check_box_rules(theme);
}

}  // namespace yy
