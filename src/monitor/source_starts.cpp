#include "source_starts.h"

#include <string>
#include <utility>

#include "catalog.h"
#include "core/run_log_time.h"
#include "core/text_rules.h"
#include "core/time_scale.h"
#include "store/settings_model.h"

namespace yy {

namespace {

void raise_interval(AppSettings& settings, SourceId source) {
    if (const auto raised = raised_start_interval(source, settings.source(source).interval)) {
        settings.source(source).interval = *raised;
    }
}

void raise_interval(AppSettings& settings, const std::string& name) {
    for (CustomSource& source : settings.custom_sources) {
        if (source.name == name && leading_integer(source.settings.interval) < kCustomMinInterval) {
            source.settings.interval = "10";
        }
    }
}

}  // namespace

void raise_start_intervals(AppSettings& settings) {
    for (SourceId source : kAllSources) {
        raise_interval(settings, source);
    }
    for (const CustomSource& source : settings.custom_sources) {
        raise_interval(settings, source.name);
    }
}

SourceStarts::SourceStarts(SettingsModel& settings, JournalSink& journal, RunLauncher& launcher)
    : settings_(settings), journal_(journal), launcher_(launcher) {}

void SourceStarts::start(SourceId source) {
    if (raised_start_interval(source, settings_.source(source).interval)) {
        settings_.update([source](AppSettings& s) { raise_interval(s, source); });
    }
    record(source, "开始监控");
    // The forum boards alert only posts later than their start.
    const std::int64_t baseline = is_forum_board(source) ? now_ms() : 0;
    runs_[index_of(source)] = launcher_.launch(source, baseline);
}

void SourceStarts::stop(SourceId source) {
    if (auto run = std::exchange(runs_[index_of(source)], nullptr)) {
        run->request_stop();
    }
    record(source, "停止监控");
}

void SourceStarts::start_home() {
    runs_[index_of(SourceId::sbg)] = launcher_.launch(SourceId::sbg, 0);
}

void SourceStarts::stop_every_run() {
    for (auto& run : runs_) {
        if (run) {
            std::exchange(run, nullptr)->request_stop();
        }
    }
    for (auto& [name, run] : custom_runs_) {
        run->request_stop();
    }
    custom_runs_.clear();
}

void SourceStarts::start_custom(const std::string& name) {
    settings_.update([&name](AppSettings& s) { raise_interval(s, name); });
    record(name, "开始监控");
    if (auto run = launcher_.launch_custom(name)) {
        custom_runs_[name] = std::move(run);
    }
}

void SourceStarts::stop_custom(const std::string& name) {
    if (const auto run = custom_runs_.find(name); run != custom_runs_.end()) {
        run->second->request_stop();
        custom_runs_.erase(run);
    }
    record(name, "停止监控");
}

void SourceStarts::record(SourceId source, const char* what) {
    record(std::string(source_name(source)), what);
}

void SourceStarts::record(const std::string& name, const char* what) {
    journal_.append({name + what, what, run_log_time_now(), ""});
}

}  // namespace yy
