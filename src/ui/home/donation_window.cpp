#include "ui/home/donation_window.h"

#include <QLabel>
#include <QPixmap>

#include "ui/frame/window_shadow.h"
#include "ui/theme/theme_palette.h"
#include "ui/tools/qr_window_setup.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

namespace {

constexpr QSize kPictureSize{220, 300};

QPixmap donation_picture(const std::string& link, ThemeId theme) {
    if (!link.empty()) {
        const auto made = make_qr_pixmap(link, {255, 255, 255}, {0, 0, 0}, kPictureSize);
        if (const auto* picture = std::get_if<QPixmap>(&made)) {
            return *picture;
        }
    }
    QPixmap plain(kPictureSize);
    plain.fill(to_qcolor(palette(theme).panel_background));
    return plain;
}

}  // namespace

DonationWindow::DonationWindow(QWidget* main_window, ThemeId theme, const DonationLinks& links)
    : QDialog(main_window) {
    setModal(true);
    setWindowTitle(QStringLiteral("支付宝捐赠先领红包更实惠！"));
    attach_shadow(this, 3);
    setFixedSize(664, 366);
    add_picture("图片框_微信", 0, links[0], theme);
    add_picture("图片框_微信1", 219, links[1], theme);
    add_picture("图片框_微信2", 439, links[2], theme);
    QLabel* thanks = make_label(this, QStringLiteral("透明标签1"),
                                QStringLiteral("感谢支持作者！有了你的支持，我才有动力更新！ "),
                                {8, 303, 648, 32});
    thanks->setStyleSheet(
        QStringLiteral("color: %1;").arg(to_qcolor(yy::palette(theme).text).name()));
    if (main_window != nullptr) {
        centre_over(this, main_window);
    }
}

void DonationWindow::add_picture(const char* name, int x, const std::string& link, ThemeId theme) {
    auto* box = new QLabel(this);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(x, -1, kPictureSize.width(), kPictureSize.height());
    box->setPixmap(donation_picture(link, theme));
}

void DonationWindow::show_modal(QWidget* main_window, ThemeId theme, const DonationLinks& links) {
    DonationWindow window(main_window, theme, links);
    window.exec();
}

}  // namespace yy
