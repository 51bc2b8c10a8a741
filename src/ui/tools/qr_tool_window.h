#pragma once
#include <QWidget>

#include "ui/theme/theme_id.h"

class QLabel;
class QLineEdit;

namespace yy {

class BalloonTip;

// 二维码生成工具: turns any text typed by the user into a QR code, always black on white. Create
// it with new; it destroys itself when closed. The main window is its owner and the window it
// opens centred over; the theme gives the colours of its picture box and edit box.
class QrToolWindow : public QWidget {
    Q_OBJECT
  public:
    QrToolWindow(QWidget* main_window, ThemeId theme);

    // 确定转换二维码: the text as a QR picture, or the tip asking for some text first.
    void convert();
    // 清空输入内容: empties the edit box; the picture stays.
    void clear_input();

  private:
    void build_controls();

    QLabel* picture_;
    QLineEdit* input_;
    BalloonTip* tip_;
};

}  // namespace yy
