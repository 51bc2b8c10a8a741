#include "ui/frame/balloon_tip.h"

namespace yy {

BalloonTip::BalloonTip(const QString& name, QWidget* owner)
    : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(name);
    setStyleSheet(
        QStringLiteral("QLabel { color: #000000; background-color: #ffffe1;"
                       " border: 1px solid #767676; padding: 6px 10px; }"));
    hide_timer_.setSingleShot(true);
    hide_timer_.setInterval(kShowMs);
    connect(&hide_timer_, &QTimer::timeout, this, &QWidget::hide);
}

void BalloonTip::show_at(QPoint screen_point, const QString& text) {
    setText(text);
    adjustSize();
    move(screen_point);
    show();
    raise();
    hide_timer_.start();
}

void BalloonTip::mousePressEvent(QMouseEvent*) {
    hide();
}

}  // namespace yy
