#include "ui/tools/qr_window_setup.h"

#include <QImage>
#include <QLabel>
#include <variant>

#include "qr/qr_picture.h"
#include "ui/theme/theme_palette.h"
#include "ui/theme/theme_pictures.h"

namespace yy {

namespace {

constexpr QRect kPictureBox{-4, -4, 300, 300};

QImage to_image(const qr::RgbPicture& picture) {
    return QImage(picture.data(), picture.width(), picture.height(), picture.bytes_per_line(),
                  QImage::Format_RGB888)
        .copy();  // the picture's pixels go away with it
}

}  // namespace

QLabel* make_qr_picture_box(QWidget* window) {
    auto* box = new QLabel(window);
    box->setObjectName(QStringLiteral("图片框1"));
    box->setGeometry(kPictureBox);
    return box;
}

qr::ScreenRect window_rect(const QWidget* window) {
    return {window->x(), window->y(), window->width(), window->height()};
}

void centre_over(QWidget* window, const QWidget* main_window) {
    const qr::ScreenPoint at =
        qr::centred_over(window_rect(main_window), window->width(), window->height());
    window->move(at.x, at.y);
}

void apply_qr_window_theme(QWidget* window, ThemeId theme) {
    const ThemePalette& p = palette(theme);
    const QString panel = to_qcolor(p.panel_background).name();
    window->setStyleSheet(QStringLiteral("#图片框1 { background-color: %1; }\n"
                                         "#编辑框1 { color: %2; background-color: %1; }\n")
                              .arg(panel, to_qcolor(p.text).name()));
    window->setWindowIcon(window_icon(theme));
}

std::variant<QPixmap, qr::EncodeError> make_qr_pixmap(std::string_view text, Rgb background,
                                                      Rgb module, QSize size) {
    if (size.isEmpty()) {
        size = kPictureBox.size();
    }
    auto made = qr::make_qr_picture(text, "M", size.width(), size.height(), background, module);
    if (auto* error = std::get_if<qr::EncodeError>(&made)) {
        return std::move(*error);
    }
    return QPixmap::fromImage(to_image(std::get<qr::QrPicture>(made).picture));
}

}  // namespace yy
