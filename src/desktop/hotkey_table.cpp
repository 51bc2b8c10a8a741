#include "desktop/hotkey_table.h"

namespace yy {

int HotkeyTable::add(const Hotkey& hotkey, Handler handler) {
    entries_.push_back({hotkey, std::move(handler)});
    return static_cast<int>(entries_.size());
}

const Hotkey* HotkeyTable::find(int identifier) const {
    if (identifier < 1 || identifier > static_cast<int>(entries_.size())) {
        return nullptr;
    }
    return &entries_[identifier - 1].hotkey;
}

bool HotkeyTable::run(int identifier) const {
    if (find(identifier) == nullptr) {
        return false;
    }
    // A copy: the handler may register again, which grows the table.
    const Handler handler = entries_[identifier - 1].handler;
    if (handler) {
        handler();
    }
    return true;
}

}  // namespace yy
