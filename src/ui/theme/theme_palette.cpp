#include "ui/theme/theme_palette.h"

namespace yy {

namespace {

constexpr ThemePalette kGrayBlack{
    .panel_background = {241, 241, 241},
    .line = {172, 172, 172},
    .text = {0, 0, 0},
    .disabled_text = {118, 118, 118},
    .hover_text = {0, 0, 0},
    .hover_background = {255, 255, 255},
    .highlight_text = {0, 136, 255},
    .cookie_text = {136, 136, 136},
    .run_log_line = {136, 136, 136},
    .qr_background = {241, 241, 241},
    .qr_module = {0, 0, 0},
    .picture = {51, 51, 51},
    .picture_hover = {0, 136, 255},
    .picture_disabled = {172, 172, 172},
    .health_failing = {214, 40, 40},
    .health_empty = {222, 132, 0},
    .health_logged_out = {0, 110, 220},
};

constexpr ThemePalette kBlackOrange{
    .panel_background = {48, 48, 56},
    .line = {85, 85, 99},
    .text = {136, 136, 136},
    .disabled_text = {125, 125, 135},
    .hover_text = {254, 92, 54},
    .hover_background = {60, 75, 80},
    .highlight_text = {254, 92, 54},
    .cookie_text = {136, 136, 136},
    .run_log_line = {85, 85, 99},
    .qr_background = {48, 48, 56},
    .qr_module = {136, 136, 136},
    .picture = {150, 150, 150},
    .picture_hover = {254, 92, 54},
    .picture_disabled = {85, 85, 99},
    .health_failing = {255, 80, 80},
    .health_empty = {255, 190, 60},
    .health_logged_out = {90, 170, 255},
};

}  // namespace

const ThemePalette& palette(ThemeId theme) {
    return theme == ThemeId::gray_black ? kGrayBlack : kBlackOrange;
}

}  // namespace yy
