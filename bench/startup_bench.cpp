// From the start of the program to its main window on screen, with a Config.edb in place.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/program.h"
#include "store/config_store.h"
#include "ui/frame/main_window.h"
#include "ui/widgets/message_box.h"
#include "web/web_init.h"

namespace {

QTemporaryDir* g_program_dir = nullptr;

// Seconds since this process was started, from /proc (10 ms resolution).
double seconds_since_process_start() {
    std::ifstream stat("/proc/self/stat");
    std::string field;
    for (int i = 1; i < 22 && stat >> field; ++i) {
        if (i == 2) {
            while (field.back() != ')') {
                stat >> field;
            }
        }
    }
    long long start_ticks = 0;
    stat >> start_ticks;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9 -
           static_cast<double>(start_ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// One start of the program: store, window, configuration load, shown.
void start_and_show() {
    yy::ProgramSetup setup;
    setup.directory = g_program_dir->path().toStdString();
    yy::Program program(std::move(setup));
    program.start();
    if (!QTest::qWaitForWindowExposed(&program.window())) {
        std::abort();
    }
    program.stop_workers();
}

void BM_StartToWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        start_and_show();
    }
}
BENCHMARK(BM_StartToWindowShown)->Unit(benchmark::kMillisecond);

// The part of a start that opens Config.edb (key derivation) and Journal.edb.
void BM_OpenFiles(benchmark::State& state) {
    for (auto _ : state) {
        yy::ConfigStore store(g_program_dir->path().toStdString());
        benchmark::DoNotOptimize(store.openAtStart());
    }
}
BENCHMARK(BM_OpenFiles)->Unit(benchmark::kMillisecond);

// The part that builds the main window with its controls.
void BM_BuildMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        yy::MainWindow window;
        benchmark::DoNotOptimize(window.winId());
    }
}
BENCHMARK(BM_BuildMainWindow)->Unit(benchmark::kMillisecond);

}  // namespace

// A Config.edb and Journal.edb as an installed program has them; made before any timing.
void prepare_files(const QTemporaryDir& directory) {
    yy::ConfigStore store(directory.path().toStdString());
    if (!store.openAtStart().ok) {
        std::abort();
    }
}

int main(int argc, char** argv) {
    const double to_main = seconds_since_process_start();
    const auto app_begin = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    yy::init_web();
    const std::chrono::duration<double> app_time = std::chrono::steady_clock::now() - app_begin;
    yy::MessageBox::record_only();
    QTemporaryDir program_dir;
    g_program_dir = &program_dir;
    prepare_files(program_dir);
    const auto first_begin = std::chrono::steady_clock::now();
    start_and_show();
    const std::chrono::duration<double> first_time = std::chrono::steady_clock::now() - first_begin;
    std::printf("process start to main(): %.0f ms (10 ms resolution)\n", to_main * 1000.0);
    std::printf("QApplication and HTTP set-up: %.1f ms\n", app_time.count() * 1000.0);
    std::printf("first start to window shown: %.1f ms\n", first_time.count() * 1000.0);
    std::printf("process start to main window shown: about %.0f ms\n",
                (to_main + app_time.count() + first_time.count()) * 1000.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
