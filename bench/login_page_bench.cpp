// Resident memory of the program and its browser helper processes before the login page shows,
// with the page open (its browser has loaded the forum's login page from a local server), and
// 90 s after the user has left it: the page lets its browser go after a minute, so the memory
// should come back to about what it was before.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/program.h"
#include "bench_program.h"
#include "support/forum_peer.h"
#include "support/process_tree.h"
#include "support/started_program.h"
#include "ui/frame/main_window.h"
#include "ui/login/login_page.h"

namespace {

// The browser program and every helper below it (the local forum, a child too, left out), MiB.
double helpers_resident_mib() {
    long kib = 0;
    for (const auto& process :
         yy::test::descendants_of(static_cast<int>(QCoreApplication::applicationPid()))) {
        if (process.command_line.find("QtWebEngineProcess") != std::string::npos ||
            process.command_line.find("yingyan-browser") != std::string::npos) {
            kib += process.resident_kib;
        }
    }
    return kib / 1024.0;
}

// The program and its browser helpers, under the name given.
void count_resident(benchmark::State& state, const std::string& when) {
    const double program = yy::bench::resident_kib() / 1024.0;
    const double helpers = helpers_resident_mib();
    state.counters["rss_" + when + "_MiB"] = program + helpers;
    state.counters["helpers_" + when + "_MiB"] = helpers;
}

void BM_LoginPageShownAndLeft(benchmark::State& state) {
    yy::test::ForumPeer forum;
    forum.serve("/member.php", "<html><body>QQ</body></html>");
    QTemporaryDir program_dir;
    yy::ProgramSetup setup;
    setup.directory = program_dir.path().toStdString();
    setup.forum = forum.base_url();
    auto started = yy::test::start_program(std::move(setup));
    yy::Program& program = *started;
    yy::MainWindow& window = program.window();
    for (auto _ : state) {
        QTest::qWait(2000);
        count_resident(state, "before");
        window.show_page(yy::MainWindow::login_page);
        QSignalSpy loaded(window.login()->browser(), SIGNAL(loadFinished(bool)));
        loaded.wait(60000);
        QTest::qWait(5000);
        count_resident(state, "open");
        window.show_page(yy::MainWindow::home_page);
        QTest::qWait(90000);
        count_resident(state, "90s_after");
    }
    program.stop_workers();
}
BENCHMARK(BM_LoginPageShownAndLeft)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return yy::bench::run_window_benchmarks(argc, argv);
}
