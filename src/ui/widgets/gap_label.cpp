/*
 * Paints a caption in two parts, split at its first and last blank, with a gap of set pixel width
 * between them. Sizing, gap position and painting share one split and one font measure, so a
 * control placed at gap_start() lines up with the drawn text. The width is worked out only in
 * set_gap_width(), so call it again after changing text or font.
 */
#include "ui/widgets/gap_label.h"

#include <QPainter>
#include <QStyle>

namespace yy {

namespace {
constexpr Qt::Alignment kAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}  // namespace

GapLabel::GapLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAlignment(kAlignment);
}

void GapLabel::set_gap_width(int width) {
    gap_width_ = width;
    // With no margins, 40 px before the gap, a gap of 50 and 12 px after it, the label becomes 102
    // px wide.
    resize(after_gap_start() + fontMetrics().horizontalAdvance(after_gap()) +
               contentsMargins().right(),
           height());
    update();
}

int GapLabel::gap_start() const {
    return contentsMargins().left() + fontMetrics().horizontalAdvance(before_gap());
}

int GapLabel::after_gap_start() const {
    return gap_start() + gap_width_;
}

QString GapLabel::before_gap() const {
    const qsizetype blank = text().indexOf(QLatin1Char(' '));
    return blank < 0 ? text() : text().left(blank);
}

QString GapLabel::after_gap() const {
    // In "ab   c" the blanks run from 2 to 4, so "c" is taken from 5; words between the first and
    // last blank are not drawn.
    const qsizetype blank = text().lastIndexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : text().mid(blank + 1);
}

void GapLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    style()->drawItemText(&painter, area, kAlignment, palette(), isEnabled(), before_gap(),
                          foregroundRole());
    const QRect after(QPoint(after_gap_start(), area.top()), area.bottomRight());
    style()->drawItemText(&painter, after, kAlignment, palette(), isEnabled(), after_gap(),
                          foregroundRole());
}

}  // namespace yy
