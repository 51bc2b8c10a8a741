#include "platform/x11_hotkeys.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QGuiApplication>
#include <array>
#include <cstdlib>
#include <vector>

namespace yy {

namespace {

// NumLock is Mod2 and CapsLock is Lock on every common keyboard map.
constexpr std::array<std::uint16_t, 4> kLockVariants = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                        XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr std::uint16_t kCombinationMask =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

std::uint16_t x11_modifiers(int modifiers) {
    std::uint16_t mask = 0;
    if (modifiers & kModAlt) {
        mask |= XCB_MOD_MASK_1;
    }
    if (modifiers & kModCtrl) {
        mask |= XCB_MOD_MASK_CONTROL;
    }
    if (modifiers & kModShift) {
        mask |= XCB_MOD_MASK_SHIFT;
    }
    if (modifiers & kModWin) {
        mask |= XCB_MOD_MASK_4;
    }
    return mask;
}

}  // namespace

std::unique_ptr<X11Hotkeys> X11Hotkeys::create() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<X11Hotkeys>(new X11Hotkeys(x11->connection()));
}

X11Hotkeys::X11Hotkeys(xcb_connection_t* connection)
    : connection_(connection),
      root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Hotkeys::~X11Hotkeys() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    for (const auto& [id, grab] : grabs_) {
        ungrab_variants(grab);
    }
    xcb_flush(connection_);
}

std::uint8_t X11Hotkeys::keycode_of(int key) const {
    const std::uint32_t keysym = x11_keysym(key);
    if (keysym == 0) {
        return 0;
    }
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
    if (symbols == nullptr) {
        return 0;
    }
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
    const std::uint8_t code = codes != nullptr ? codes[0] : 0;
    std::free(codes);
    xcb_key_symbols_free(symbols);
    return code == XCB_NO_SYMBOL ? 0 : code;
}

bool X11Hotkeys::grab(int identifier, const Hotkey& hotkey, const HotkeyPurpose&) {
    const Grab grab{keycode_of(hotkey.key), x11_modifiers(hotkey.modifiers)};
    if (grab.keycode == 0) {
        return false;
    }
    std::vector<xcb_void_cookie_t> cookies;
    for (std::uint16_t lock : kLockVariants) {
        cookies.push_back(xcb_grab_key_checked(connection_, 1, root_, grab.modifiers | lock,
                                               grab.keycode, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC));
    }
    bool granted = true;
    for (xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            granted = false;
            std::free(error);
        }
    }
    if (!granted) {
        // Gives back the variants that were granted; another client's grabs stay its own.
        ungrab_variants(grab);
        xcb_flush(connection_);
        return false;
    }
    grabs_[identifier] = grab;
    return true;
}

void X11Hotkeys::ungrab(int identifier) {
    const auto found = grabs_.find(identifier);
    if (found == grabs_.end()) {
        return;
    }
    ungrab_variants(found->second);
    grabs_.erase(found);
    xcb_flush(connection_);
}

void X11Hotkeys::ungrab_variants(const Grab& grab) const {
    for (std::uint16_t lock : kLockVariants) {
        xcb_ungrab_key(connection_, grab.keycode, root_, grab.modifiers | lock);
    }
}

bool X11Hotkeys::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS) {
        return false;
    }
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    const std::uint16_t modifiers = press->state & kCombinationMask;
    for (const auto& [id, grab] : grabs_) {
        if (grab.keycode == press->detail && grab.modifiers == modifiers) {
            activate(id);
            return true;
        }
    }
    return false;
}

}  // namespace yy
