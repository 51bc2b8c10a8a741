// All fourteen sources polling a local server for ten minutes: resident memory and average CPU of
// the process, and CPU per page request. Over plain HTTP every 5 seconds (the sites j-m at their
// minimum of 10); over HTTPS at the catalog's intervals. Then, for a minute and a half, the same
// over HTTP with thirty custom sources beside them, every 5 seconds, each reading a built-in
// source's local page with that source's markers and pattern: a custom request should cost no
// more than a built-in one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/program.h"
#include "bench_program.h"
#include "monitor/custom_source.h"
#include "monitor/list_page_fetch.h"
#include "store/config_store.h"
#include "ui/frame/main_window.h"
#include "ui/monitor/board_panel.h"
#include "ui/monitor/monitor_bottom_bar.h"
#include "ui/monitor/monitor_controller.h"
#include "ui/monitor/monitor_page.h"
#include "ui/widgets/message_box.h"
#include "web/web_init.h"

namespace {

// BENCH_SECONDS sets the length of every run, to take a quick look or to compare runs.
int run_seconds(int fallback) {
    const char* text = std::getenv("BENCH_SECONDS");
    return text ? std::atoi(text) : fallback;
}

// Runs the event loop for that long. QTest::qWait would wake the process every few milliseconds
// and measure itself instead of the program.
void idle_for(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

constexpr int kCustomSources = 30;

std::string custom_name(int number) {
    return "自定义" + std::to_string(number);
}

int group_of(const yy::Source& source, yy::PostField field) {
    for (const yy::GroupMapping& mapping : source.group_map) {
        if (mapping.field == field) {
            return mapping.group;
        }
    }
    return 0;
}

// A regex custom source doing what the built-in source does on the same local page.
yy::CustomSource custom_like(const yy::Source& source, int number) {
    yy::CustomSource custom;
    custom.name = custom_name(number);
    custom.url = yy::list_page_url(source);
    custom.charset = source.page_charset == yy::Charset::gbk ? "gbk" : "utf-8";
    custom.recipe.kind = yy::CustomKind::regex;
    custom.recipe.start_marker = source.start_marker;
    custom.recipe.end_marker = source.end_marker;
    custom.recipe.pattern = source.pattern;
    custom.recipe.title_group = source.title_from_groups ? source.title_from_groups->first
                                                         : group_of(source, yy::PostField::title);
    custom.recipe.link_group = group_of(source, yy::PostField::link);
    custom.recipe.time_group = group_of(source, yy::PostField::time);
    custom.settings.interval = "5";
    custom.settings.auto_start = true;
    return custom;
}

// Custom sources cycling over the built-in sources whose posts have a title and a link, stored
// to start with the program.
void store_custom_sources(const yy::bench::LocalSites& sites, const QString& directory, int count) {
    std::vector<yy::Source> models;
    for (yy::SourceId id : yy::kAllSources) {
        const yy::Source source = sites.source(id);
        if ((source.title_from_groups || group_of(source, yy::PostField::title) > 0) &&
            group_of(source, yy::PostField::link) > 0) {
            models.push_back(source);
        }
    }
    std::vector<yy::CustomSource> customs;
    for (int i = 0; i < count; ++i) {
        customs.push_back(custom_like(models[i % models.size()], i + 1));
    }
    yy::ConfigStore store(directory.toStdString());
    if (!store.openAtStart().ok || !store.write_custom_sources(customs)) {
        std::abort();
    }
}

// The fewest posts any custom source found on its last read: none means the benchmark measured
// failing reads instead of the work of a source.
std::size_t fewest_custom_posts(const yy::Program& program, int count) {
    std::size_t fewest = SIZE_MAX;
    for (int i = 1; i <= count; ++i) {
        const auto figures = program.health().figures(custom_name(i));
        fewest = std::min(fewest, figures ? figures->posts_found : 0);
    }
    return fewest;
}

void poll(benchmark::State& state, bool https, const QString& interval, int custom_sources = 0) {
    yy::bench::LocalSites sites(https);
    QTemporaryDir program_dir;
    if (custom_sources > 0) {
        store_custom_sources(sites, program_dir.path(), custom_sources);
    }
    yy::ProgramSetup setup;
    setup.directory = program_dir.path().toStdString();
    setup.source = [&sites](yy::SourceId id) { return sites.source(id); };
    if (custom_sources > 0) {
        // The custom sources start one after the other; the pause between starts is not measured.
        setup.pause = std::chrono::milliseconds(100);
    }
    yy::Program program(std::move(setup));
    bool loaded = false;
    QObject::connect(&program, &yy::Program::started, [&loaded] { loaded = true; });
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
    // The load starts the custom sources one after the other.
    while (!all_started || !loaded) {
        QTest::qWait(50);
    }
    for (auto _ : state) {
        const int requests_before = sites.requests_served();
        const double cpu_before = yy::bench::cpu_seconds();
        const auto begin = std::chrono::steady_clock::now();
        long peak_kib = 0;
        const int seconds = run_seconds(custom_sources > 0 ? 90 : 600);
        for (int second = 0; second < seconds; ++second) {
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
        state.counters["custom_sources"] = custom_sources;
        if (custom_sources > 0 && fewest_custom_posts(program, custom_sources) == 0) {
            state.SkipWithError("a custom source read no posts");
        }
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

void BM_FourteenSourcesAndThirtyCustomPolling(benchmark::State& state) {
    poll(state, false, QStringLiteral("5"), kCustomSources);
}
BENCHMARK(BM_FourteenSourcesAndThirtyCustomPolling)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return yy::bench::run_window_benchmarks(argc, argv);
}
