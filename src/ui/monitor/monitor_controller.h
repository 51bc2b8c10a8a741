#pragma once
#include <QObject>
#include <chrono>
#include <functional>
#include <set>
#include <vector>

#include "core/source_id.h"
#include "monitor/source_starts.h"
#include "ui/monitor/start_captions.h"

namespace yy {

class MainWindow;

// Starts and stops the monitor of each source and keeps the window's captions and settings
// controls in step with them: what a click does follows from the runs, and the captions show it.
// Everything runs on the UI thread; the pause after each start runs on a timer, so the window keeps
// handling input meanwhile.
class MonitorController : public QObject {
    Q_OBJECT

  public:
    using Done = std::function<void()>;

    static constexpr std::chrono::milliseconds kPause{1000};

    MonitorController(MainWindow& window, JournalSink& journal, SourceStarts& starts,
                      std::chrono::milliseconds pause = kPause);

    // The start/stop button of a source a..m; `done` runs once the start or stop is complete.
    void toggle(SourceId source, Done done = {});
    void start_all(Done done = {});
    void stop_all(Done done = {});
    // Starts every source whose 开机自启 box is ticked and which is not running yet.
    void auto_start(Done done = {});
    // Starts the 拾贝阁 home source, which runs until the program ends.
    void start_home();
    // Asks every running worker to stop (the program is ending).
    void stop_every_run();

    bool running(SourceId source) const { return starts_.running(source); }
    // Running counts from the start on; starting lasts for the pause after it.
    RunPhase phase(SourceId source) const;

  private:
    void start(SourceId source, Done done);
    void stop(SourceId source);
    void on_all_button();
    // Toggles, in the given order, every source that `wanted` accepts when its turn comes, each
    // after the previous one is complete.
    void toggle_each(std::vector<SourceId> order, std::function<bool(SourceId)> wanted, Done done);
    std::function<bool(SourceId)> in_phase(RunPhase wanted) const;
    void record(const std::string& text, const std::string& type);
    void set_all_buttons_enabled(bool enabled);
    void show_all_phases(RunPhase bottom_bar, RunPhase aggregated);

    MainWindow& window_;
    JournalSink& journal_;
    SourceStarts& starts_;
    std::chrono::milliseconds pause_;
    std::set<SourceId> starting_;
    // What the one-key button of the bottom bar offers; it decides what either one-key button
    // does. The aggregated page's button turns back at the end of a stop, before the pause.
    RunPhase all_phase_ = RunPhase::stopped;
    RunPhase aggregated_phase_ = RunPhase::stopped;
};

}  // namespace yy
