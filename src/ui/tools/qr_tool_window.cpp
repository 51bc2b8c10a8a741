#include "ui/tools/qr_tool_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/frame/balloon_tip.h"
#include "ui/frame/window_shadow.h"
#include "ui/tools/qr_error_box.h"
#include "ui/tools/qr_window_setup.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

}  // namespace

QrToolWindow::QrToolWindow(QWidget* main_window, ThemeId theme)
    : QWidget(main_window, Qt::Window),
      picture_(make_qr_picture_box(this)),
      input_(make_edit_box(this, QStringLiteral("编辑框1"), QString(), {4, 300, 285, 29})),
      tip_(new BalloonTip(QStringLiteral("气球提示框"), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("二维码生成工具"));
    attach_shadow(this, 3);
    setFixedSize(300, 431);
    build_controls();
    if (main_window != nullptr) {
        centre_over(this, main_window);
    }
    apply_qr_window_theme(this, theme);
}

void QrToolWindow::build_controls() {
    auto* convert = make_push_button(this, QStringLiteral("_确定转换二维码_按钮"),
                                     QStringLiteral("确定转换二维码"), {23, 336, 115, 32});
    connect(convert, &QPushButton::clicked, this, &QrToolWindow::convert);
    auto* clear = make_push_button(this, QStringLiteral("_清空输入内容_按钮"),
                                   QStringLiteral("清空输入内容"), {155, 336, 115, 32});
    connect(clear, &QPushButton::clicked, this, &QrToolWindow::clear_input);
    make_label(this, QStringLiteral("透明标签1"),
               QStringLiteral("注意“链接类以https://开头，否则扫描是文字”"), {20, 378, 272, 16});
}

void QrToolWindow::convert() {
    const QString text = input_->text();
    if (text.isEmpty()) {
        const qr::ScreenPoint at = qr::tool_tip_point(window_rect(this));
        tip_->show_at({at.x, at.y}, QStringLiteral("请先输入内容再转换二维码哦~"));
        return;
    }
    // Text that cannot be encoded keeps the last picture; the window stays for another try.
    const auto made = make_qr_pixmap(utf8(text), kWhite, kBlack);
    if (const auto* error = std::get_if<qr::EncodeError>(&made)) {
        show_qr_error(this, *error);
        return;
    }
    picture_->setPixmap(std::get<QPixmap>(made));
}

void QrToolWindow::clear_input() {
    input_->clear();
}

}  // namespace yy
