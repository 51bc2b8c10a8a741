#pragma once
#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/global_hotkeys.h"

struct xcb_connection_t;

namespace yy {

// Global hotkeys on X11: passive key grabs on the root window, each also with the NumLock and
// CapsLock variants (without them a hotkey silently fails while NumLock is on). A grab another
// client already holds is refused.
class X11Hotkeys : public GlobalHotkeys, public QAbstractNativeEventFilter {
  public:
    // Nothing when the application does not run on X11.
    static std::unique_ptr<X11Hotkeys> create();
    ~X11Hotkeys() override;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;
    HotkeyService service() const override { return HotkeyService::x11; }

  protected:
    bool grab(int identifier, const Hotkey& hotkey, const HotkeyPurpose& purpose) override;
    void ungrab(int identifier) override;

  private:
    struct Grab {
        std::uint8_t keycode = 0;
        std::uint16_t modifiers = 0;
    };

    explicit X11Hotkeys(xcb_connection_t* connection);
    std::uint8_t keycode_of(int key) const;
    void ungrab_variants(const Grab& grab) const;

    xcb_connection_t* connection_;
    std::uint32_t root_;
    std::map<int, Grab> grabs_;
};

// The X key symbol of a logical key code; 0 for a code without one.
std::uint32_t x11_keysym(int key);

}  // namespace yy
