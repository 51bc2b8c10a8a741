#include "app/config_follow.h"

#include <algorithm>

#include "store/config_loader.h"
#include "store/config_store.h"
#include "store/settings_merge.h"
#include "store/settings_model.h"

namespace yy {

ConfigFollow::ConfigFollow(ConfigStore& store, SettingsModel& model, Hooks hooks, QObject* parent)
    : QObject(parent), store_(store), model_(model), hooks_(std::move(hooks)) {
    timer_.setInterval(kLook);
    connect(&timer_, &QTimer::timeout, this, &ConfigFollow::catch_up);
}

void ConfigFollow::loaded(const std::string& stored_cookie) {
    stamp_ = ConfigStamp::of(store_.config_path());
    base_ = model_.snapshot();
    base_cookie_ = stored_cookie;
    following_ = true;
    timer_.start();
}

// The file's settings around the window's cookie (the load leaves it): the login is the
// account's, and one stored from outside goes through the account check (hooks_.outside_login)
// before the boards use it.
ConfigFollow::FileState ConfigFollow::read_file() const {
    FileState file{model_.snapshot(), {}};
    file.stored_cookie = load_configuration(store_, file.settings).stored_cookie;
    return file;
}

void ConfigFollow::take_base(FileState file) {
    base_ = std::move(file.settings);
    base_cookie_ = std::move(file.stored_cookie);
}

void ConfigFollow::keep_running_sources(const AppSettings& mine, AppSettings& theirs) const {
    for (const CustomSource& source : mine.custom_sources) {
        const bool in_file =
            std::any_of(theirs.custom_sources.begin(), theirs.custom_sources.end(),
                        [&source](const CustomSource& s) { return s.name == source.name; });
        if (!in_file && hooks_.custom_running && hooks_.custom_running(source.name)) {
            theirs.custom_sources.push_back(source);
        }
    }
}

void ConfigFollow::catch_up() {
    if (!following_) {
        return;
    }
    const ConfigStamp now = ConfigStamp::of(store_.config_path());
    if (now == stamp_) {
        return;
    }
    stamp_ = now;
    FileState file = read_file();
    const AppSettings mine = model_.snapshot();
    const bool login_changed = file.stored_cookie != base_cookie_;
    const std::string stored = file.stored_cookie;
    AppSettings theirs = file.settings;
    keep_running_sources(mine, theirs);
    const AppSettings merged = merge_settings(base_, mine, theirs);
    take_base(std::move(file));
    if (merged != mine) {
        model_.replace(merged);
        if (hooks_.merged) {
            hooks_.merged(mine, merged);
        }
    }
    if (login_changed && stored != mine.forum_cookie && hooks_.outside_login) {
        hooks_.outside_login(stored);
    }
}

bool ConfigFollow::write(const std::function<bool()>& write_file) {
    catch_up();
    const bool written = write_file();
    if (following_) {
        stamp_ = ConfigStamp::of(store_.config_path());
        take_base(read_file());
    }
    return written;
}

bool ConfigFollow::write_custom_sources(
    std::vector<CustomSource>& sources,
    const std::function<bool(const std::vector<CustomSource>&)>& store) {
    AppSettings built_from = model_.snapshot();
    AppSettings wanted = built_from;
    wanted.custom_sources = sources;
    return write([&] {
        sources = merge_settings(built_from, wanted, model_.snapshot()).custom_sources;
        return store(sources);
    });
}

}  // namespace yy
