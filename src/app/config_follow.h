#pragma once
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "store/app_settings.h"
#include "store/config_stamp.h"

namespace yy {

class ConfigStore;
class SettingsModel;

// Keeps the window's settings and Config.edb together while another process (`yingyan config
// set`, `yingyan sources import`) writes the file: a change is seen within a second, as the
// headless runner sees it, and merged into the model (settings_merge.h), so the controls show it
// and the window's next save keeps it. Running sources keep running and take the new settings at
// their next pass. Only the local file is read, on the UI thread.
class ConfigFollow : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::seconds kLook{1};

    struct Hooks {
        // The file holds another stored login than the one the window last saw.
        std::function<void(const std::string& stored)> outside_login;
        // Whether the custom source of that name is running: one removed outside stays while
        // it runs, as its board and list serve its worker.
        std::function<bool(const std::string& name)> custom_running;
        // A merge changed the model from `before` to `after`.
        std::function<void(const AppSettings& before, const AppSettings& after)> merged;
    };

    ConfigFollow(ConfigStore& store, SettingsModel& model, Hooks hooks, QObject* parent);

    // The load is done: the model holds the file, whose stored login is `stored_cookie`.
    void loaded(const std::string& stored_cookie);
    // Merges a change another process made since the last look, if there is one.
    void catch_up();
    // A write of the window: changes made outside are merged first, so the write keeps them,
    // and what the file holds after it becomes the base of the next merge.
    bool write(const std::function<bool()>& write_file);
    // The custom sources' window stores a whole list built from the model; changes made outside
    // since are merged into it before it is stored.
    bool write_custom_sources(std::vector<CustomSource>& sources,
                              const std::function<bool(const std::vector<CustomSource>&)>& store);

  private:
    struct FileState {
        AppSettings settings;
        std::string stored_cookie;
    };
    FileState read_file() const;
    void take_base(FileState file);
    void keep_running_sources(const AppSettings& mine, AppSettings& theirs) const;

    ConfigStore& store_;
    SettingsModel& model_;
    Hooks hooks_;
    QTimer timer_;
    ConfigStamp stamp_;
    AppSettings base_;
    std::string base_cookie_;
    bool following_ = false;
};

}  // namespace yy
