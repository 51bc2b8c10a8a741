#pragma once
#include <QString>

#include "ui/theme/theme_id.h"

namespace yy {

// Style-sheet rules that draw every check box indicator from the theme's colours: the box in
// the text colour, the mark in the highlight colour, and both in the locked-text colour when
// the box is locked. The skin's own mark of a locked box is darker than the dark theme's text
// and all but vanishes. The pictures are drawn once per theme into a folder that lives as long
// as the process; "" when they cannot be written (the skin's look stays).
QString check_box_rules(ThemeId theme);

}  // namespace yy
