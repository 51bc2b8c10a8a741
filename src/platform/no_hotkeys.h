#pragma once
#include <memory>

#include "platform/global_hotkeys.h"

namespace yy {

// A desktop without global hotkeys (the offscreen platform, a build without X11): every
// registration is refused.
std::unique_ptr<GlobalHotkeys> make_no_hotkeys();

}  // namespace yy
