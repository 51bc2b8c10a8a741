#pragma once
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app_settings.h"

namespace yy {

// The working copy of the configuration during a run. The UI thread edits it (widgets write
// every edit straight in); workers and alerts read consistent copies from any thread.
class SettingsModel {
  public:
    // Called after a change with the new settings, on the thread that made the change, with no
    // lock held (a listener may read the model again).
    using Listener = std::function<void(const AppSettings&)>;

    explicit SettingsModel(AppSettings initial = AppSettings());

    AppSettings snapshot() const;
    SourceSettings source(SourceId id) const;
    std::string forum_cookie() const;
    // The custom source of that name; nothing when there is none (any more).
    std::optional<CustomSource> custom_source(const std::string& name) const;

    // Each of these notifies the listeners when the settings actually changed. `edit` runs
    // under the lock and must not call the model.
    void replace(AppSettings settings);
    void update(const std::function<void(AppSettings&)>& edit);
    void set_source(SourceId id, SourceSettings settings);

    // Returns an id for unsubscribe().
    int subscribe(Listener listener);
    void unsubscribe(int id);

  private:
    void notify(const AppSettings& settings);

    mutable std::mutex mutex_;
    AppSettings settings_;
    std::mutex listeners_mutex_;
    std::vector<std::pair<int, Listener>> listeners_;
    int next_listener_id_ = 1;
};

}  // namespace yy
