// Resident memory of the program before and after the login page first shows, when its browser
// has loaded the forum's login page from a local server. The browser's own helper processes
// are counted apart.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "app/program.h"
#include "bench_program.h"
#include "support/forum_peer.h"
#include "support/started_program.h"
#include "ui/frame/main_window.h"
#include "ui/login/login_page.h"
#include "ui/widgets/message_box.h"
#include "web/web_init.h"

namespace {

// Resident memory of every process whose parent chain leads to this one, in KiB.
long children_resident_kib() {
    long total = 0;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        std::ifstream status("/proc/" + pid.toStdString() + "/status");
        std::string key;
        long ppid = 0;
        long rss = 0;
        while (status >> key) {
            if (key == "PPid:") {
                status >> ppid;
            } else if (key == "VmRSS:") {
                status >> rss;
            }
        }
        if (QString::number(ppid) == self) {
            total += rss;
        }
    }
    return total;
}

void BM_LoginPageShown(benchmark::State& state) {
    yy::test::ForumPeer forum;
    forum.serve("/member.php", "<html><body>QQ</body></html>");
    QTemporaryDir program_dir;
    yy::ProgramSetup setup;
    setup.directory = program_dir.path().toStdString();
    setup.forum = forum.base_url();
    auto started = yy::test::start_program(std::move(setup));
    yy::Program& program = *started;
    for (auto _ : state) {
        QTest::qWait(2000);
        state.counters["rss_before_MiB"] = yy::bench::resident_kib() / 1024.0;
        program.window().show_page(yy::MainWindow::login_page);
        QSignalSpy loaded(program.window().login()->browser(), SIGNAL(loadFinished(bool)));
        loaded.wait(60000);
        QTest::qWait(5000);
        state.counters["rss_after_MiB"] = yy::bench::resident_kib() / 1024.0;
        state.counters["helpers_rss_MiB"] = children_resident_kib() / 1024.0;
    }
    program.stop_workers();
}
BENCHMARK(BM_LoginPageShown)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return yy::bench::run_window_benchmarks(argc, argv);
}
