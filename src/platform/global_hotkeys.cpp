#include "platform/global_hotkeys.h"

#include <algorithm>

#include "desktop/desktop_session.h"
#include "platform/no_hotkeys.h"
#ifdef YY_HAVE_PORTAL
#include "platform/portal_hotkeys.h"
#endif

namespace yy {

// Under XWayland the X11 grabs only see keys while one of the program's windows has the focus;
// the portal's shortcuts work whatever has it.
std::unique_ptr<GlobalHotkeys> GlobalHotkeys::create() {
#ifdef YY_HAVE_PORTAL
    if (is_wayland_session(SessionEnvironment::of_process())) {
        if (auto portal = PortalHotkeys::create()) {
            return portal;
        }
    }
#endif
    return make_window_system_hotkeys();
}

GlobalHotkeys::~GlobalHotkeys() = default;

int GlobalHotkeys::register_hotkey(const Hotkey& hotkey, const HotkeyPurpose& purpose,
                                   HotkeyTable::Handler handler) {
    if (hotkey.key == 0 || !grab(table_.next_identifier(), hotkey, purpose)) {
        return 0;
    }
    return table_.add(hotkey, std::move(handler));
}

void GlobalHotkeys::unregister_all() {
    for (const std::vector<int>* ids : {&table_.boss_key_ids(), &table_.quick_close_ids()}) {
        for (int id : *ids) {
            if (id != 0) {
                ungrab(id);
            }
        }
    }
}

void GlobalHotkeys::refused(int identifier) {
    for (std::vector<int>* ids : {&table_.boss_key_ids(), &table_.quick_close_ids()}) {
        std::replace(ids->begin(), ids->end(), identifier, 0);
    }
}

void GlobalHotkeys::activate(int identifier) {
    QMetaObject::invokeMethod(
        this, [this, identifier] { table_.run(identifier); }, Qt::QueuedConnection);
}

}  // namespace yy
