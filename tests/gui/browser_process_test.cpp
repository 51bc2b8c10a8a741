// The browser program's end as its owner brings it about: letting it go during use never waits
// on it, and it ends (by itself at the end of its stdin, or killed after the patience); destroyed
// while running, at the program's exit, it is ended and reaped at once, without Qt's warning.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "gui_tests.h"
#include "ui/login/browser_process.h"

using yy::BrowserProcess;
using namespace std::chrono_literals;

namespace {

constexpr int kPatience = 30000;

// A browser that ends at the end of its stdin, and one that never does.
constexpr const char* kEndsWithItsStdin = "#!/bin/sh\ncat >/dev/null\n";
constexpr const char* kIgnoresItsStdin = "#!/bin/sh\nexec sleep 600\n";

bool alive(qint64 pid) {
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

}  // namespace

class BrowserProcessTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Destroyed while process")));
    }

    void letting_it_go_never_waits_and_it_ends_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("patience_ms");
        QTest::newRow("ends at the end of its stdin") << QByteArray(kEndsWithItsStdin) << 600000;
        QTest::newRow("killed after the patience") << QByteArray(kIgnoresItsStdin) << 200;
    }

    void letting_it_go_never_waits_and_it_ends() {
        QFETCH(QByteArray, script);
        QFETCH(int, patience_ms);
        QPointer<BrowserProcess> process = start(script);
        QVERIFY(process);
        const qint64 pid = process->processId();

        process->let_go(std::chrono::milliseconds(patience_ms));
        QVERIFY(alive(pid));
        QCOMPARE(process->parent(), QCoreApplication::instance());
        QTRY_VERIFY_WITH_TIMEOUT(!process, kPatience);
        QVERIFY(!alive(pid));
    }

    void still_running_at_the_exit_it_is_ended_at_once_data() {
        QTest::addColumn<bool>("let_go_first");
        QTest::newRow("its owner destroyed at the exit") << false;
        QTest::newRow("let go, then the application ends") << true;
    }

    void still_running_at_the_exit_it_is_ended_at_once() {
        QFETCH(bool, let_go_first);
        BrowserProcess* process = start(kIgnoresItsStdin);
        QVERIFY(process != nullptr);
        const qint64 pid = process->processId();
        if (let_go_first) {
            process->let_go(600s);
        }

        delete process;
        QVERIFY(!alive(pid));
    }

  private:
    BrowserProcess* start(const QByteArray& script) {
        const QString path = folder_.filePath(QStringLiteral("browser.sh"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script) < 0) {
            return nullptr;
        }
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto* process = new BrowserProcess(&owner_);
        process->start(path, {});
        if (!process->waitForStarted(kPatience)) {
            delete process;
            return nullptr;
        }
        return process;
    }

    QTemporaryDir folder_;
    QObject owner_;
};

YY_GUILESS_TEST(BrowserProcessTest);
#include "browser_process_test.moc"
