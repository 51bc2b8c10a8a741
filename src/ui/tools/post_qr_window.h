#pragma once
#include <QDialog>

#include "ui/theme/theme_id.h"

class QLabel;

namespace yy {

class BalloonTip;

// 转换二维码完成 . . .: the link of the post chosen in a list as a QR code in the theme's colours,
// with a button that copies the link. The main window is its owner and the window it opens
// centred over.
class PostQrWindow : public QDialog {
    Q_OBJECT
  public:
    PostQrWindow(QWidget* main_window, ThemeId theme, const QString& post_link);

    // Opens the window modally and returns once it is closed and gone.
    static void show_modal(QWidget* main_window, ThemeId theme, const QString& post_link);

    // What the picture box says when the link cannot be made into a QR code.
    static inline const QString kNoPictureText = QStringLiteral("该帖子链接无法转换为二维码");

    // 复制帖子链接: the link to the clipboard, and a tip that says so.
    void copy_link();

  private:
    void build_controls();
    void show_link_picture(ThemeId theme);

    QString post_link_;
    QLabel* picture_ = nullptr;
    BalloonTip* tip_;
};

}  // namespace yy
