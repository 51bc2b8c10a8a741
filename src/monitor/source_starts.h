#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>

#include "core/journal_sink.h"
#include "core/source_id.h"
#include "core/stop_flag.h"
#include "run_launcher.h"

namespace yy {

class SettingsModel;
struct AppSettings;

// Every interval below its source's floor raised to what a start raises it to.
void raise_start_intervals(AppSettings& settings);

// The one way a source is started and stopped, for the window and for the headless mode alike:
// a too-small interval is raised in the settings, the start and the stop are written to the run
// log, the forum boards get their time baseline, and the launcher runs the worker.
class SourceStarts {
  public:
    SourceStarts(SettingsModel& settings, JournalSink& journal, RunLauncher& launcher);

    // Starts a source a..m.
    void start(SourceId source);
    // Stops a running source a..m and records the stop.
    void stop(SourceId source);
    // Starts the 拾贝阁 home source, which runs until the program ends and leaves no record.
    void start_home();
    // Asks every running worker to stop (the program is ending); writes no record.
    void stop_every_run();

    bool running(SourceId source) const { return runs_[index_of(source)] != nullptr; }

    // The same for a custom source, by its name: a too-small interval is raised, the start and
    // stop are recorded under the name.
    void start_custom(const std::string& name);
    void stop_custom(const std::string& name);
    bool custom_running(const std::string& name) const { return custom_runs_.contains(name); }
    bool has_custom_runs() const { return !custom_runs_.empty(); }

  private:
    void record(SourceId source, const char* what);
    void record(const std::string& name, const char* what);

    SettingsModel& settings_;
    JournalSink& journal_;
    RunLauncher& launcher_;
    std::array<std::shared_ptr<StopFlag>, kSourceCount> runs_{};
    std::map<std::string, std::shared_ptr<StopFlag>, std::less<>> custom_runs_;
};

}  // namespace yy
