#include "worker_harness.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "monitor/catalog.h"
#include "support/peer_query.h"
#include "support/poll.h"
#include "web/web_init.h"

namespace yy::test {

namespace {

constexpr std::chrono::seconds kPatience{15};

std::string page_file_name(const std::string& list_path) {
    // "/forum.php" becomes "forum.php", and both "/" and empty text become "index.html". The check
    // for empty text is needed because substr(1) would throw on it.
    const std::string name = list_path.empty() ? "" : list_path.substr(1);
    return name.empty() ? "index.html" : name;
}

}  // namespace

// The directory is declared before the peer and so exists when the peer starts. The source is the
// harness's own copy, so its new address does not touch the catalogue.
WorkerHarness::WorkerHarness(SourceId id)
    : source(catalog_source(id)),
      peer_(std::make_unique<PeerProcess>(std::vector<std::string>{
          "/usr/bin/python3", peer_script("http_peer.py"), "--root", root_.path().string()})),
      base_url_(peer_->base_url()) {
    init_web();
    source.base_address = base_url_;
}

WorkerHarness::~WorkerHarness() {
    stop();
}

std::filesystem::path WorkerHarness::page_path() const {
    return root_.path() / page_file_name(source.list_path);
}

void WorkerHarness::serve(const std::string& page) {
    const auto temp = root_.path() / "next.tmp";
    std::ofstream(temp, std::ios::binary) << page;
    std::filesystem::rename(temp, page_path());
}

void WorkerHarness::serve_steps(const std::vector<Step>& steps) {
    std::string script;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].status == 0) {
            script += "close\n";
            continue;
        }
        const std::string name = "step" + std::to_string(i) + ".html";
        std::ofstream(root_.path() / name, std::ios::binary) << steps[i].page;
        const bool drip = steps[i].status == kDrip;
        script +=
            (drip ? std::string("drip") : std::to_string(steps[i].status)) + " " + name + "\n";
    }
    std::ofstream(page_path().string() + ".steps") << script;
    std::filesystem::remove(page_path());
}

void WorkerHarness::start(const SourceSettings& settings, std::int64_t baseline_ms) {
    MonitorRun run;
    run.source = source;
    run.baseline_ms = baseline_ms;
    // Must come before the thread starts, as the worker may read the settings at once.
    set_settings(settings);
    start_with(std::move(run));
}

void WorkerHarness::start_with(MonitorRun run) {
    // A callback, not a copy, so that set_settings also reaches a worker already running.
    run.settings = [this] {
        std::lock_guard lock(settings_mutex_);
        return settings_;
    };
    run.forum_cookie = [] { return std::string("auth=test"); };
    run.stop = stop_;
    run.health_board = health;
    // A test may bring its own receiver; the recording one is just the default.
    if (!run.health_alert) {
        run.health_alert = [this](const SourceNotice& notice) { ports.send_health_alert(notice); };
    }
    thread_ = std::thread([run = std::move(run), this]() mutable {
        MonitorWorker(std::move(run),
                      MonitorPorts{ports, ports, ports, ports, ports, &ports, nullptr, deals})
            .run();
    });
}

void WorkerHarness::set_settings(const SourceSettings& settings) {
    std::lock_guard lock(settings_mutex_);
    settings_ = settings;
}

int WorkerHarness::served() const {
    return test::peer_count(base_url_, "served");
}

int WorkerHarness::page_connections() const {
    return test::peer_count(base_url_, "file-connections");
}

bool WorkerHarness::wait_served(int count) {
    // At least, not exactly: the worker may fetch again between two polls.
    return poll_until([&] { return served() >= count; }, kPatience);
}

bool WorkerHarness::wait_answered(int count) {
    return poll_until([&] { return test::peer_count(base_url_, "answered") >= count; }, kPatience);
}

bool WorkerHarness::wait_failed_passes(int count) {
    return poll_until(
        [&] {
            // There may be no figures for this source yet, which counts as not reached.
            const auto figures = health->figures(source.id);
            return figures && figures->failed_passes >= count;
        },
        kPatience);
}

void WorkerHarness::stop() {
    // The request comes first, or the join could wait forever. A second call, such as the
    // destructor's after a test's own, finds nothing left to join.
    stop_->request_stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

SourceSettings alert_settings(bool popup, bool sound, bool mail, std::string keywords) {
    SourceSettings s;
    s.interval = "1";
    s.popup_stay = "7";
    s.popup_alert = popup;
    s.sound_alert = sound;
    s.mail_alert = mail;
    s.keywords = std::move(keywords);
    return s;
}

std::string time_text_from_now(std::chrono::seconds offset) {
    const std::time_t t =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + offset);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[80];
    // Month, day and hour are not padded, but minutes and seconds are. tm_mon counts from 0 and
    // tm_year from 1900, so 123 and 4 print as 2023-5.
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

}  // namespace yy::test
