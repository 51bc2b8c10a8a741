#include "ui/monitor/health_mark.h"

#include "ui/theme/theme_palette.h"

namespace yy {

std::optional<QColor> health_colour(ThemeId theme, HealthState state) {
    const ThemePalette& p = palette(theme);
    switch (state) {
        case HealthState::failing:
            return to_qcolor(p.health_failing);
        case HealthState::empty:
            return to_qcolor(p.health_empty);
        case HealthState::logged_out:
            return to_qcolor(p.health_logged_out);
        case HealthState::healthy:
            break;
    }
    return std::nullopt;
}

HealthMark::HealthMark(QWidget* host, QPoint at) : QLabel(QStringLiteral("●"), host) {
    setObjectName(QStringLiteral("来源状态标记"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignCenter);
    setGeometry(at.x(), at.y(), 14, 14);
    hide();
}

void HealthMark::show_state(std::optional<HealthState> state, ThemeId theme) {
    const auto colour = state ? health_colour(theme, *state) : std::nullopt;
    if (!colour) {
        hide();
        return;
    }
    const QString style =
        QStringLiteral("color: %1; background: transparent; font-size: 12px;").arg(colour->name());
    if (styleSheet() != style) {
        setStyleSheet(style);
    }
    if (isHidden()) {
        show();
        raise();
    }
}

}  // namespace yy
