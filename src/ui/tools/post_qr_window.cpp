#include "ui/tools/post_qr_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include "ui/frame/balloon_tip.h"
#include "ui/frame/window_shadow.h"
#include "ui/theme/theme_palette.h"
#include "ui/tools/qr_window_setup.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

PostQrWindow::PostQrWindow(QWidget* main_window, ThemeId theme, const QString& post_link)
    : QDialog(main_window),
      post_link_(post_link),
      tip_(new BalloonTip(QStringLiteral("_气泡提示框"), this)) {
    setModal(true);
    setWindowTitle(QStringLiteral("转换二维码完成 . . ."));
    attach_shadow(this, 3);
    setFixedSize(300, 372);
    build_controls();
    if (main_window != nullptr) {
        centre_over(this, main_window);
    }
    apply_qr_window_theme(this, theme);
    show_link_picture(theme);
}

void PostQrWindow::show_link_picture(ThemeId theme) {
    const ThemePalette& colours = yy::palette(theme);
    const auto made = make_qr_pixmap(utf8(post_link_), colours.qr_background, colours.qr_module);
    if (const auto* picture = std::get_if<QPixmap>(&made)) {
        picture_->setPixmap(*picture);
        return;
    }
    // The link comes from a fetched page, so an empty or over-long one must not end the program
    // the way the tool's own input does.
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setWordWrap(true);
    picture_->setStyleSheet(QStringLiteral("color: %1;").arg(to_qcolor(colours.text).name()));
    picture_->setText(kNoPictureText);
}

void PostQrWindow::show_modal(QWidget* main_window, ThemeId theme, const QString& post_link) {
    PostQrWindow window(main_window, theme, post_link);
    window.exec();
}

void PostQrWindow::build_controls() {
    // Only takes the theme's colours; the picture box lies over it.
    make_edit_box(this, QStringLiteral("编辑框1"), QString(), {4, 259, 285, 29});
    picture_ = make_qr_picture_box(this);
    auto* copy = make_push_button(this, QStringLiteral("复制帖子_按钮"),
                                  QStringLiteral("复制帖子链接"), {18, 296, 115, 32});
    connect(copy, &QPushButton::clicked, this, &PostQrWindow::copy_link);
    auto* close_button = make_push_button(this, QStringLiteral("关闭_按钮"), QStringLiteral("关闭"),
                                          {159, 296, 115, 32});
    connect(close_button, &QPushButton::clicked, this, &QDialog::close);
}

void PostQrWindow::copy_link() {
    QGuiApplication::clipboard()->setText(post_link_);
    const qr::ScreenPoint at = qr::copy_tip_point(window_rect(this));
    tip_->show_at({at.x, at.y}, QStringLiteral("链接已复制"));
}

}  // namespace yy
