/*
 * Paints the icon, centred, in place of the whole QPushButton look. Each paint asks current_mode()
 * afresh, so the hover events need only request a repaint.
 */
#include "ui/widgets/picture_button.h"

#include <QPainter>

namespace yy {

PictureButton::PictureButton(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

QSize PictureButton::sizeHint() const {
    return iconSize() + QSize(8, 8);
}

QIcon::Mode PictureButton::current_mode() const {
    // Tested first, so a disabled button under the pointer stays Disabled.
    if (!isEnabled()) {
        return QIcon::Disabled;
    }
    return underMouse() ? QIcon::Active : QIcon::Normal;
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatioF(), current_mode());
    // Centring needs logical pixels: a picture 48 pixels wide at ratio 2 counts as 24, and in a
    // width of 32 starts at x = 4.
    const QSize shown = picture.deviceIndependentSize().toSize();
    const QPoint top_left((width() - shown.width()) / 2, (height() - shown.height()) / 2);
    painter.drawPixmap(top_left, picture);
}

// Hover changes the picture, so repaint on entering and leaving.
void PictureButton::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    update();
}

void PictureButton::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    update();
}

}  // namespace yy
