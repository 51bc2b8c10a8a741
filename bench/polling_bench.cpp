// All fourteen sources polling a local server for ten minutes: resident memory and average CPU of
// the process, and CPU per page request. Over plain HTTP every 5 seconds (the sites j-m at their
// minimum of 10); over HTTPS at the catalog's intervals.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "app/program.h"
#include "bench_program.h"
#include "ui/frame/main_window.h"
#include "ui/monitor/board_panel.h"
#include "ui/monitor/monitor_bottom_bar.h"
#include "ui/monitor/monitor_controller.h"
#include "ui/monitor/monitor_page.h"
#include "ui/widgets/message_box.h"
#include "web/web_init.h"

namespace {

// BENCH_SECONDS shortens the run for a quick look; ten minutes by default.
int run_seconds() {
    const char* text = std::getenv("BENCH_SECONDS");
    return text ? std::atoi(text) : 600;
}

// Runs the event loop for that long. QTest::qWait would wake the process every few milliseconds
// and measure itself instead of the program.
void idle_for(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void poll(benchmark::State& state, bool https, const QString& interval) {
    yy::bench::LocalSites sites(https);
    QTemporaryDir program_dir;
    yy::ProgramSetup setup;
    setup.directory = program_dir.path().toStdString();
    setup.source = [&sites](yy::SourceId id) { return sites.source(id); };
    yy::Program program(std::move(setup));
    program.start();
    yy::MainWindow& window = program.window();
    // The forum boards are read as a member would read them.
    window.show_forum_account("账号：bench 积分：0", true);
    for (yy::SourceId id : yy::kAllSources) {
        if (!interval.isEmpty()) {
            window.panel(id)->interval_box()->setText(interval);
        }
    }
    bool all_started = false;
    program.controller().start_all([&all_started] { all_started = true; });
    while (!all_started) {
        QTest::qWait(50);
    }
    for (auto _ : state) {
        const int requests_before = sites.requests_served();
        const double cpu_before = yy::bench::cpu_seconds();
        const auto begin = std::chrono::steady_clock::now();
        long peak_kib = 0;
        for (int second = 0; second < run_seconds(); ++second) {
            idle_for(1000);
            peak_kib = std::max(peak_kib, yy::bench::resident_kib());
        }
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - begin;
        state.counters["cpu_percent"] =
            100.0 * (yy::bench::cpu_seconds() - cpu_before) / wall.count();
        state.counters["rss_peak_MiB"] = peak_kib / 1024.0;
        state.counters["rss_end_MiB"] = yy::bench::resident_kib() / 1024.0;
        const int requests = sites.requests_served() - requests_before;
        state.counters["page_requests"] = requests;
        state.counters["cpu_ms_per_request"] =
            1000.0 * (yy::bench::cpu_seconds() - cpu_before) / std::max(1, requests);
    }
    program.stop_workers();
}

void BM_FourteenSourcesPolling(benchmark::State& state) {
    poll(state, false, QStringLiteral("5"));
}
BENCHMARK(BM_FourteenSourcesPolling)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_FourteenSourcesPollingHttpsAtCatalogIntervals(benchmark::State& state) {
    poll(state, true, QString());
}
BENCHMARK(BM_FourteenSourcesPollingHttpsAtCatalogIntervals)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return yy::bench::run_window_benchmarks(argc, argv);
}
