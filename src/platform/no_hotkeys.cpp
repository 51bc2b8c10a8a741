#include "platform/global_hotkeys.h"
#include "platform/x11_hotkeys.h"

namespace yy {

namespace {

// A desktop without global hotkeys (the offscreen platform): every registration is refused.
class NoHotkeys : public GlobalHotkeys {
  protected:
    bool grab(int, const Hotkey&) override { return false; }
    void ungrab(int) override {}
};

}  // namespace

std::unique_ptr<GlobalHotkeys> GlobalHotkeys::create() {
    if (auto x11 = X11Hotkeys::create()) {
        return x11;
    }
    return std::make_unique<NoHotkeys>();
}

}  // namespace yy
