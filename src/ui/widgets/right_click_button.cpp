/*
 * Emits right_clicked() after the base class has handled the release, and only if the pointer is
 * still inside the button.
 */
#include "ui/widgets/right_click_button.h"

#include <QMouseEvent>

namespace yy {

void RightClickButton::mouseReleaseEvent(QMouseEvent* event) {
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton && rect().contains(event->position().toPoint())) {
        emit right_clicked();
    }
}

}  // namespace yy
