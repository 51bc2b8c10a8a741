#include "platform/no_hotkeys.h"

namespace yy {

// A build without X11 has no hotkeys of its window system.
std::unique_ptr<GlobalHotkeys> make_window_system_hotkeys() {
    return make_no_hotkeys();
}

}  // namespace yy
