/*
 * Lets the web page's threads list, start and stop sources without touching the runner's start
 * path themselves. Starts and stops are queued on the main thread through tasks_, and by_hand
 * waits for the answer. Listing reads running_, a copy guarded by mutex_ that note_runs refreshes
 * on the main thread.
 */
#include "app/headless_web.h"

#include "monitor/headless_runs.h"
#include "store/settings_model.h"
#include "webui/source_rows.h"

namespace yy {

namespace {

// A start or stop the main thread has not taken up within this is answered as not done.
constexpr std::chrono::milliseconds kPatience{3000};

}  // namespace

HeadlessWebPort::HeadlessWebPort(SettingsModel& model, std::shared_ptr<const HealthBoard> health,
                                 MainTasks& tasks, HeadlessRuns& runs, const SourceStarts& starts,
                                 WorkerLauncher& launcher)
    : LaunchedMonitorPort(model, launcher),
      health_(std::move(health)),
      tasks_(tasks),
      runs_(runs),
      starts_(starts) {}

std::vector<SourceRow> HeadlessWebPort::sources() {
    std::set<std::string, std::less<>> running;
    {
        // Held just for the copy, so building the rows does not hold up note_runs.
        std::lock_guard lock(mutex_);
        running = running_;
    }
    return source_rows(model_.snapshot(), *health_,
                       [&running](const std::string& name) { return running.contains(name); });
}

std::string HeadlessWebPort::by_hand(const std::string& name, bool start) {
    // Shared with the task, which may still run after the wait has timed out and this call has
    // returned.
    auto answer = std::make_shared<std::string>();
    const bool done = tasks_.run(
        [this, name, start, answer] {
            *answer = start ? runs_.start_by_hand(name) : runs_.stop_by_hand(name);
            // Refreshed before the waiting thread is released, so a listing made after the answer
            // shows the new state.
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
    // The new set is built first and moved in whole, so readers never see a half-filled one.
    std::lock_guard lock(mutex_);
    running_ = std::move(running);
}

}  // namespace yy
