#include "settings_model.h"

#include <algorithm>

namespace yy {

SettingsModel::SettingsModel(AppSettings initial) : settings_(std::move(initial)) {}

AppSettings SettingsModel::snapshot() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

SourceSettings SettingsModel::source(SourceId id) const {
    std::lock_guard lock(mutex_);
    return settings_.source(id);
}

std::optional<CustomSource> SettingsModel::custom_source(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto found = std::ranges::find(settings_.custom_sources, name, &CustomSource::name);
    if (found == settings_.custom_sources.end()) {
        return std::nullopt;
    }
    return *found;
}

std::string SettingsModel::forum_cookie() const {
    std::lock_guard lock(mutex_);
    return settings_.forum_cookie;
}

void SettingsModel::replace(AppSettings settings) {
    update([&](AppSettings& s) { s = std::move(settings); });
}

void SettingsModel::update(const std::function<void(AppSettings&)>& edit) {
    AppSettings changed;
    {
        std::lock_guard lock(mutex_);
        AppSettings edited = settings_;
        edit(edited);
        if (edited == settings_) {
            return;
        }
        settings_ = edited;
        changed = std::move(edited);
    }
    notify(changed);
}

void SettingsModel::set_source(SourceId id, SourceSettings settings) {
    update([&](AppSettings& s) { s.source(id) = std::move(settings); });
}

int SettingsModel::subscribe(Listener listener) {
    std::lock_guard lock(listeners_mutex_);
    listeners_.emplace_back(next_listener_id_, std::move(listener));
    return next_listener_id_++;
}

void SettingsModel::unsubscribe(int id) {
    std::lock_guard lock(listeners_mutex_);
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void SettingsModel::notify(const AppSettings& settings) {
    std::vector<std::pair<int, Listener>> listeners;
    {
        std::lock_guard lock(listeners_mutex_);
        listeners = listeners_;
    }
    for (const auto& entry : listeners) {
        entry.second(settings);
    }
}

}  // namespace yy
