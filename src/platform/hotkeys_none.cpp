#include "platform/no_hotkeys.h"

namespace yy {

// A build without X11 has no global hotkeys.
std::unique_ptr<GlobalHotkeys> GlobalHotkeys::create() {
    return make_no_hotkeys();
}

}  // namespace yy
