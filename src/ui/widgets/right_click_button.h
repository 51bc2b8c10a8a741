#pragma once
#include <QPushButton>

namespace yy {

// A caption button that also reports the release of the right mouse button.
class RightClickButton : public QPushButton {
    Q_OBJECT

  public:
    using QPushButton::QPushButton;

  signals:
    void right_clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace yy
