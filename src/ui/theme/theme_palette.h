#pragma once
#include <QColor>

#include "core/rgb.h"
#include "ui/theme/theme_id.h"

namespace yy {

inline QColor to_qcolor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Every colour a theme gives: the main window's roles, the secondary windows' colours and the
// post QR picture. The one place where theme colours are written down.
struct ThemePalette {
    Rgb panel_background;   // shape boxes, edit boxes, lists, caption buttons
    Rgb line;               // borders, 1-pixel separators, container backgrounds
    Rgb text;               // labels, edit boxes, lists, caption buttons
    Rgb disabled_text;      // locked controls: 3:1 or more against panel_background
    Rgb hover_text;         // ordinary caption buttons under the pointer
    Rgb hover_background;   // ordinary caption buttons under the pointer
    Rgb highlight_text;     // page buttons under the pointer, current login tab
    Rgb cookie_text;        // 编辑框_cookie
    Rgb run_log_line;       // 图片框_顶部横线 of the run-log window
    Rgb qr_background;      // light modules of the post QR picture
    Rgb qr_module;          // dark modules of the post QR picture
    Rgb picture;            // the picture buttons' pictures: normal,
    Rgb picture_hover;      // under the pointer,
    Rgb picture_disabled;   // and disabled
    Rgb health_failing;     // the state mark of a source whose fetches fail,
    Rgb health_empty;       // whose pages hold no posts,
    Rgb health_logged_out;  // and whose forum login has ended
};

const ThemePalette& palette(ThemeId theme);

}  // namespace yy
