#include "ui/theme/check_box_pictures.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include "ui/theme/theme_palette.h"

namespace yy {

namespace {

constexpr int kIndicatorSize = 13;

struct IndicatorState {
    const char* name;
    const char* selector;
    bool checked;
    bool locked;
};

constexpr IndicatorState kStates[] = {
    {"unchecked", ":unchecked", false, false},
    {"checked", ":checked", true, false},
    {"unchecked_locked", ":unchecked:disabled", false, true},
    {"checked_locked", ":checked:disabled", true, true},
};

QImage draw_indicator(const ThemePalette& p, const IndicatorState& state, int scale) {
    QImage image(kIndicatorSize * scale, kIndicatorSize * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    const QColor edge = to_qcolor(state.locked ? p.disabled_text : p.text);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(to_qcolor(p.panel_background));
    painter.drawRect(QRectF(0.5, 0.5, kIndicatorSize - 1, kIndicatorSize - 1));
    if (state.checked) {
        const QColor mark = to_qcolor(state.locked ? p.disabled_text : p.highlight_text);
        painter.setPen(QPen(mark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick(QPointF(3, 6.5));
        tick.lineTo(5.5, 9);
        tick.lineTo(10, 3.5);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    return image;
}

// Writes name.png and name@2x.png (for high-DPI screens) unless an earlier theme change did;
// the path of the first, or "".
QString write_indicator(const QString& folder, const QString& name, const ThemePalette& p,
                        const IndicatorState& state) {
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    const QString sharp = folder + QLatin1Char('/') + name + QStringLiteral("@2x.png");
    if (QFileInfo::exists(path) && QFileInfo::exists(sharp)) {
        return path;
    }
    const bool written =
        draw_indicator(p, state, 1).save(path) && draw_indicator(p, state, 2).save(sharp);
    return written ? path : QString();
}

const QTemporaryDir& picture_folder() {
    static const QTemporaryDir folder;
    return folder;
}

}  // namespace

QString check_box_rules(ThemeId theme) {
    const QTemporaryDir& folder = picture_folder();
    if (!folder.isValid()) {
        return {};
    }
    const QString suffix = theme == ThemeId::gray_black ? QStringLiteral("_gray_black")
                                                        : QStringLiteral("_black_orange");
    QString rules =
        QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }\n").arg(kIndicatorSize);
    for (const IndicatorState& state : kStates) {
        const QString path = write_indicator(folder.path(), QLatin1String(state.name) + suffix,
                                             palette(theme), state);
        if (path.isEmpty()) {
            return {};
        }
        rules += QStringLiteral("QCheckBox::indicator%1 { image: url(\"%2\"); }\n")
                     .arg(QLatin1String(state.selector), path);
    }
    return rules;
}

}  // namespace yy
