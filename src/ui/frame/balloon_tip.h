#pragma once
#include <QLabel>
#include <QTimer>

namespace yy {

// A balloon tip for short messages: a small frameless window that appears with its top-left
// corner at a point of the screen and goes away after a few seconds or on a click. It belongs
// to its owner window and carries its control name as objectName.
class BalloonTip : public QLabel {
    Q_OBJECT
  public:
    static constexpr int kShowMs = 3000;

    BalloonTip(const QString& name, QWidget* owner);

    void show_at(QPoint screen_point, const QString& text);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QTimer hide_timer_;
};

}  // namespace yy
