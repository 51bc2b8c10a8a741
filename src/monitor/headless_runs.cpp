#include "headless_runs.h"

#include <algorithm>

#include "catalog.h"
#include "site_addresses.h"
#include "store/settings_model.h"

namespace yy {

namespace {

bool forum_board_ticked(const AppSettings& settings) {
    return std::ranges::any_of(kAllSources, [&settings](SourceId id) {
        return is_forum_board(id) && settings.source(id).auto_start;
    });
}

bool address_changed(SourceId id, const AppSettings& before, const AppSettings& loaded) {
    const std::string field = site_address_field(id);
    return site_address(before.site_addresses, field) != site_address(loaded.site_addresses, field);
}

// The parts a custom run keeps from its start; its settings it reads afresh.
bool same_definition(const CustomSource& a, CustomSource b) {
    b.settings = a.settings;
    return a == b;
}

const CustomSource* custom_named(const AppSettings& settings, const std::string& name) {
    const auto found = std::ranges::find(settings.custom_sources, name, &CustomSource::name);
    return found == settings.custom_sources.end() ? nullptr : &*found;
}

}  // namespace

HeadlessRuns::HeadlessRuns(SettingsModel& settings, SourceStarts& starts,
                           std::function<std::string(const std::string&)> check_login,
                           std::function<void(std::string_view who, std::string_view reason)> say)
    : settings_(settings),
      starts_(starts),
      check_login_(std::move(check_login)),
      say_(std::move(say)) {}

void HeadlessRuns::apply(AppSettings loaded, const std::string& stored_cookie) {
    loaded.forum_cookie = forum_cookie(loaded, stored_cookie);
    const AppSettings before = settings_.snapshot();
    raise_start_intervals(loaded);
    settings_.replace(loaded);
    apply_sites(before, loaded);
    apply_custom(before, loaded);
}

std::string HeadlessRuns::forum_cookie(const AppSettings& loaded,
                                       const std::string& stored_cookie) {
    if (!forum_board_ticked(loaded)) {
        return {};
    }
    if (checked_stored_ != stored_cookie) {
        checked_stored_ = stored_cookie;
        cookie_ = stored_cookie.empty() ? std::string() : check_login_(stored_cookie);
    }
    return cookie_;
}

bool HeadlessRuns::wanted(const std::string& name, bool ticked) const {
    const auto held = by_hand_.find(name);
    return held != by_hand_.end() ? held->second : ticked;
}

bool HeadlessRuns::may_start(SourceId id, const AppSettings& loaded) {
    if (id == SourceId::sbg ||
        !wanted(std::string(source_name(id)), loaded.source(id).auto_start)) {
        return false;
    }
    if (is_forum_board(id) && loaded.forum_cookie.empty()) {
        if (!starts_.running(id)) {
            say_(source_name(id), "赚客吧账号未登录，不监控");
        }
        return false;
    }
    return true;
}

void HeadlessRuns::apply_sites(const AppSettings& before, const AppSettings& loaded) {
    for (SourceId id : kAllSources) {
        const bool wanted = may_start(id, loaded);
        if (starts_.running(id) && (!wanted || address_changed(id, before, loaded))) {
            starts_.stop(id);
        }
        if (wanted && !starts_.running(id)) {
            starts_.start(id);
        }
    }
}

void HeadlessRuns::apply_custom(const AppSettings& before, const AppSettings& loaded) {
    for (const CustomSource& old : before.custom_sources) {
        const CustomSource* now = custom_named(loaded, old.name);
        const bool same_run = now != nullptr && wanted(old.name, now->settings.auto_start) &&
                              same_definition(*now, old);
        if (starts_.custom_running(old.name) && !same_run) {
            starts_.stop_custom(old.name);
        }
    }
    for (const CustomSource& custom : loaded.custom_sources) {
        if (wanted(custom.name, custom.settings.auto_start) &&
            !starts_.custom_running(custom.name)) {
            starts_.start_custom(custom.name);
        }
    }
}

bool HeadlessRuns::any_running() const {
    return std::ranges::any_of(kAllSources, [this](SourceId id) { return starts_.running(id); }) ||
           starts_.has_custom_runs();
}

std::string HeadlessRuns::start_by_hand(const std::string& name) {
    const AppSettings settings = settings_.snapshot();
    const auto id = source_id_named(name);
    if (id.has_value()) {
        if (*id == SourceId::sbg) {
            return "拾贝阁随程序运行，不能单独开始或停止";
        }
        if (is_forum_board(*id) && settings.forum_cookie.empty()) {
            return "赚客吧账号未登录：先在窗口中登录，或用 yingyan config 存入登录";
        }
        by_hand_[name] = true;
        if (!starts_.running(*id)) {
            starts_.start(*id);
        }
        return {};
    }
    if (custom_named(settings, name) == nullptr) {
        return "没有名为“" + name + "”的来源";
    }
    by_hand_[name] = true;
    if (!starts_.custom_running(name)) {
        starts_.start_custom(name);
    }
    return {};
}

std::string HeadlessRuns::stop_by_hand(const std::string& name) {
    const auto id = source_id_named(name);
    if (id.has_value()) {
        if (*id == SourceId::sbg) {
            return "拾贝阁随程序运行，不能单独开始或停止";
        }
        by_hand_[name] = false;
        if (starts_.running(*id)) {
            starts_.stop(*id);
        }
        return {};
    }
    if (custom_named(settings_.snapshot(), name) == nullptr) {
        return "没有名为“" + name + "”的来源";
    }
    by_hand_[name] = false;
    if (starts_.custom_running(name)) {
        starts_.stop_custom(name);
    }
    return {};
}

}  // namespace yy
