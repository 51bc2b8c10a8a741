#pragma once
#include <memory>

#include "platform/global_hotkeys.h"

namespace yy {

// A desktop without global hotkeys (the offscreen platform, a build without X11): every
// registration is refused.
std::unique_ptr<GlobalHotkeys> make_no_hotkeys();

// The hotkeys of the window system the build is for: X11's when the program runs on an X
// server, else none.
std::unique_ptr<GlobalHotkeys> make_window_system_hotkeys();

}  // namespace yy
