/*
 * Opens the settings store on first use and keeps it. The lock is held while `use` runs, so `use`
 * must not call `with` again.
 */
#include "webui/settings_access.h"

namespace yy {

SettingsAccess::SettingsAccess(std::filesystem::path directory)
    : directory_(std::move(directory)) {}

bool SettingsAccess::with(const std::function<void(ConfigStore&)>& use) {
    std::lock_guard lock(mutex_);
    if (!store_) {
        auto store = std::make_unique<ConfigStore>(directory_);
        if (!store->open_settings().ok) {
            return false;
        }
        // Kept only once it has opened, so after a failure the next call tries afresh.
        store_ = std::move(store);
    }
    use(*store_);
    return true;
}

}  // namespace yy
