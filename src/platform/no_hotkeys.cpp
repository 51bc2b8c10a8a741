#include "platform/no_hotkeys.h"

namespace yy {

namespace {

class NoHotkeys : public GlobalHotkeys {
  public:
    HotkeyService service() const override { return HotkeyService::none; }

  protected:
    bool grab(int, const Hotkey&, const HotkeyPurpose&) override { return false; }
    void ungrab(int) override {}
};

}  // namespace

std::unique_ptr<GlobalHotkeys> make_no_hotkeys() {
    return std::make_unique<NoHotkeys>();
}

}  // namespace yy
