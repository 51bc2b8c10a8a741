#include "app/headless_web.h"

#include "monitor/catalog.h"
#include "monitor/headless_runs.h"
#include "monitor/health_texts.h"
#include "monitor/worker_launcher.h"
#include "store/settings_model.h"

namespace yy {

namespace {

// A start or stop the main thread has not taken up within this is answered as not done.
constexpr std::chrono::milliseconds kPatience{3000};

std::string_view kind_of(SourceId id) {
    if (id == SourceId::sbg) {
        return "home";
    }
    return is_forum_board(id) ? "forum" : "site";
}

SourceRow row_of(const Source& source, std::string_view kind, const std::string& interval,
                 bool running, const std::optional<HealthFigures>& figures) {
    SourceRow row;
    row.id = source_letter(source.id);
    row.name = health_key(source);
    row.kind = kind;
    row.running = running;
    row.interval = interval;
    if (running && figures) {
        row.health = health_state_text(figures->state);
        row.reason = figures->state == HealthState::healthy ? "" : health_reason(source, *figures);
        row.last_fetch = figures->last_fetch_time;
        row.outcome = figures->last_fetch_time.empty() ? "" : outcome_text(figures->outcome);
    }
    return row;
}

}  // namespace

HeadlessWebPort::HeadlessWebPort(SettingsModel& model, std::shared_ptr<const HealthBoard> health,
                                 MainTasks& tasks, HeadlessRuns& runs, const SourceStarts& starts,
                                 WorkerLauncher& launcher)
    : model_(model),
      health_(std::move(health)),
      tasks_(tasks),
      runs_(runs),
      starts_(starts),
      launcher_(launcher) {}

std::vector<SourceRow> HeadlessWebPort::sources() {
    const AppSettings settings = model_.snapshot();
    std::set<std::string, std::less<>> running;
    {
        std::lock_guard lock(mutex_);
        running = running_;
    }
    std::vector<SourceRow> rows;
    for (SourceId id : kAllSources) {
        const Source& source = catalog_entry(id);
        const std::string name(source_name(id));
        rows.push_back(row_of(source, kind_of(id), settings.source(id).interval,
                              running.contains(name), health_->figures(id)));
    }
    for (const CustomSource& custom : settings.custom_sources) {
        rows.push_back(row_of(source_record(custom), "custom", custom.settings.interval,
                              running.contains(custom.name), health_->figures(custom.name)));
    }
    return rows;
}

std::string HeadlessWebPort::by_hand(const std::string& name, bool start) {
    auto answer = std::make_shared<std::string>();
    const bool done = tasks_.run(
        [this, name, start, answer] {
            *answer = start ? runs_.start_by_hand(name) : runs_.stop_by_hand(name);
            note_runs();
        },
        kPatience);
    return done ? *answer : "程序正忙，请稍后再试";
}

std::string HeadlessWebPort::start(const std::string& name) {
    return by_hand(name, true);
}

std::string HeadlessWebPort::stop(const std::string& name) {
    return by_hand(name, false);
}

std::string HeadlessWebPort::forum_login() {
    return model_.forum_cookie().empty() ? "未登录" : "已登录";
}

std::string HeadlessWebPort::test_mail() {
    return launcher_.mail().send_test().message;
}

std::string HeadlessWebPort::test_push(const std::string& channel) {
    const PushOutcome outcome = launcher_.push().send_test(channel);
    return outcome.ok ? "" : outcome.reason.empty() ? "推送失败" : outcome.reason;
}

void HeadlessWebPort::note_runs() {
    std::set<std::string, std::less<>> running;
    for (SourceId id : kAllSources) {
        if (starts_.running(id)) {
            running.emplace(source_name(id));
        }
    }
    for (const CustomSource& custom : model_.snapshot().custom_sources) {
        if (starts_.custom_running(custom.name)) {
            running.insert(custom.name);
        }
    }
    std::lock_guard lock(mutex_);
    running_ = std::move(running);
}

}  // namespace yy
