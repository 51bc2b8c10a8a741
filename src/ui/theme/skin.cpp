#include "ui/theme/skin.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "ui/theme/theme_palette.h"

namespace yy {

QPalette skin_palette(ThemeId theme) {
    const ThemePalette& p = palette(theme);
    const QColor panel = to_qcolor(p.panel_background);
    const QColor line = to_qcolor(p.line);
    const QColor text = to_qcolor(p.text);
    const QColor raised = to_qcolor(p.hover_background);
    const QColor field = panel.lighter(112);
    const QColor highlight = to_qcolor(p.highlight_text);

    QPalette skin(text, panel, raised, line, line, text, highlight, field, panel);
    skin.setColor(QPalette::Highlight, highlight);
    skin.setColor(QPalette::HighlightedText, Qt::white);
    skin.setColor(QPalette::Link, highlight);
    skin.setColor(QPalette::LinkVisited, highlight);
    skin.setColor(QPalette::AlternateBase, panel);
    skin.setColor(QPalette::ToolTipBase, raised);
    skin.setColor(QPalette::ToolTipText, text);
    skin.setColor(QPalette::PlaceholderText, line);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        skin.setColor(QPalette::Disabled, role, to_qcolor(p.disabled_text));
    }
    return skin;
}

void attach_skin(ThemeId theme) {
    // One style for every platform, so the palette alone decides the look.
    if (QApplication::style()->name() != QLatin1String("fusion")) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    QApplication::setPalette(skin_palette(theme));
}

}  // namespace yy
