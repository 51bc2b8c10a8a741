#pragma once
#include <QPushButton>

namespace yy {

// A button that shows only its picture: the icon's Normal picture, its Active picture under the
// pointer and its Disabled picture while disabled. The theme sets the icon.
class PictureButton : public QPushButton {
    Q_OBJECT
  public:
    explicit PictureButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QIcon::Mode current_mode() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

}  // namespace yy
