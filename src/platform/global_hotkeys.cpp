#include "platform/global_hotkeys.h"

namespace yy {

GlobalHotkeys::~GlobalHotkeys() = default;

int GlobalHotkeys::register_hotkey(const Hotkey& hotkey, HotkeyTable::Handler handler) {
    if (hotkey.key == 0 || !grab(table_.next_identifier(), hotkey)) {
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

void GlobalHotkeys::activate(int identifier) {
    QMetaObject::invokeMethod(
        this, [this, identifier] { table_.run(identifier); }, Qt::QueuedConnection);
}

}  // namespace yy
