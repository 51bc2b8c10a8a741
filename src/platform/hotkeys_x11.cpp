#include "platform/no_hotkeys.h"
#include "platform/x11_hotkeys.h"

namespace yy {

// X11 when the program runs on an X server, none on any other display.
std::unique_ptr<GlobalHotkeys> make_window_system_hotkeys() {
    if (auto x11 = X11Hotkeys::create()) {
        return x11;
    }
    return make_no_hotkeys();
}

}  // namespace yy
