#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/source_settings.h"
#include "monitor/monitor_worker.h"
#include "recording_ports.h"
#include "support/peer_process.h"
#include "support/temp_dir.h"

namespace yy::test {

// One source's MonitorWorker on its own thread, polling a real local HTTP server whose list
// page the test replaces between passes, with every visible effect recorded.
class WorkerHarness {
  public:
    explicit WorkerHarness(SourceId id);
    ~WorkerHarness();

    // The page the next fetch gets; written whole, so a fetch never sees half of it.
    void serve(const std::string& page);

    // One answer of a script: a status and a page, or, with status 0, no answer at all; with
    // kDrip, the page at 2 bytes a second (fast enough for the stall check).
    struct Step {
        int status;
        std::string page;
    };
    static constexpr int kDrip = -1;
    // The answers of the following fetches, one per fetch, the last one repeating.
    void serve_steps(const std::vector<Step>& steps);

    void start(const SourceSettings& settings, std::int64_t baseline_ms = 0);
    void start_with(MonitorRun run);

    // Waits until the server has answered `count` list-page requests; false on time-out. Once
    // pass n+1 has fetched, every effect of pass n is recorded.
    bool wait_served(int count);
    // How many list-page requests the server has answered so far.
    int served() const;
    // Waits until the server has written out `count` list pages whole; false on time-out.
    bool wait_answered(int count);
    // Waits until the run has failed `count` passes in a row; false on time-out.
    bool wait_failed_passes(int count);

    // How many connections the server has answered a list page on.
    int page_connections() const;

    void set_settings(const SourceSettings& settings);
    void stop_peer() { peer_.reset(); }
    void stop();                                    // requests the stop and joins the worker
    void request_stop() { stop_->request_stop(); }  // from any thread, the worker's own too

    RecordingPorts ports;
    Source source;
    std::shared_ptr<HealthBoard> health = std::make_shared<HealthBoard>();
    DealLedger* deals = nullptr;  // shared with other harnesses' workers; set before start

  private:
    std::filesystem::path page_path() const;

    TempDir root_;
    std::unique_ptr<PeerProcess> peer_;
    std::string base_url_;
    mutable std::mutex settings_mutex_;
    SourceSettings settings_;
    std::shared_ptr<StopFlag> stop_ = std::make_shared<StopFlag>();
    std::thread thread_;
};

// Settings of a source with the interval every test uses and the alerts it asks for.
SourceSettings alert_settings(bool popup, bool sound, bool mail, std::string keywords = "");

// A post time text "2023-5-12 10:20:30" that lies `offset` from now in local time.
std::string time_text_from_now(std::chrono::seconds offset);

}  // namespace yy::test
