#pragma once
#include <string>

#include "desktop/hotkey.h"

namespace yy {

// A combination as the desktop portal's global shortcuts take it (the freedesktop shortcut
// text: modifiers CTRL, ALT, SHIFT, LOGO and an XKB key name, joined by "+"), e.g. "CTRL+ALT+c"
// for "Ctrl + Alt + C". Empty for a combination without a key, or with a modifier as its key.
std::string portal_trigger(const Hotkey& hotkey);

}  // namespace yy
