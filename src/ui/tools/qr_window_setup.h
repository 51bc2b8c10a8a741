#pragma once
#include <QPixmap>
#include <string_view>
#include <variant>

#include "core/rgb.h"
#include "qr/encode_error.h"
#include "qr/qr_window_geometry.h"
#include "ui/theme/theme_id.h"

class QLabel;
class QWidget;

namespace yy {

// What the QR tool window and the post QR window share.

// The picture box 图片框1 both windows show their QR picture in.
QLabel* make_qr_picture_box(QWidget* window);

// A window's place for the tip and centring rules: the top-left corner of its frame and the size
// it was given.
qr::ScreenRect window_rect(const QWidget* window);

// Moves the window so that it is centred over the main window.
void centre_over(QWidget* window, const QWidget* main_window);

// The colours the theme gives the window once, when it is created: the background of 图片框1,
// text and background of 编辑框1, and the window icon.
void apply_qr_window_theme(QWidget* window, ThemeId theme);

// The text as a QR picture of level M, of `size` (an empty size: the picture box's), in the two
// colours, or the report of why it cannot be encoded (only spaces, too long).
std::variant<QPixmap, qr::EncodeError> make_qr_pixmap(std::string_view text, Rgb background,
                                                      Rgb module, QSize size = {});

}  // namespace yy
