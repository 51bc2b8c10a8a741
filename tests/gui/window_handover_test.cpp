// A second start of the window hands over to the first through a local socket named after the
// data folder.
#include <QSignalSpy>
#include <QTest>

#include "app/window_handover.h"
#include "gui_tests.h"
#include "support/temp_dir.h"

// Each test plays both sides in one process: a listener on a fresh temporary folder and a call
// that hands over to it. The spies are attached before the call, and their wait turns the event
// loop in which the listener answers.
class WindowHandoverTest : public QObject {
    Q_OBJECT

  private slots:
    void asksTheWindowOfTheSameFolderOnly() {
        const yy::test::TempDir folder, other;
        yy::HandoverListener listener(folder.path());
        QSignalSpy asked(&listener, &yy::HandoverListener::asked);
        QVERIFY(yy::hand_over_to_running_window(folder.path()));
        // wait counts only signals that arrive while it runs, so the listener must not emit within
        // the call above.
        QVERIFY(asked.wait(10000));
        QCOMPARE(asked.count(), 1);
        QVERIFY(!yy::hand_over_to_running_window(other.path()));
        // A repeat request shows that the listener goes on listening after its first.
        QVERIFY(yy::hand_over_to_running_window(folder.path()));
        QVERIFY(asked.wait(10000));
    }

    void toggleAndQuitReachTheirOwnSignals() {
        const yy::test::TempDir folder;
        yy::HandoverListener listener(folder.path());
        QSignalSpy forward(&listener, &yy::HandoverListener::asked);
        QSignalSpy toggle(&listener, &yy::HandoverListener::toggle_asked);
        QSignalSpy quit(&listener, &yy::HandoverListener::quit_asked);
        QVERIFY(yy::hand_over_to_running_window(folder.path(), yy::WindowRequest::toggle));
        QVERIFY(toggle.wait(10000));
        QVERIFY(yy::hand_over_to_running_window(folder.path(), yy::WindowRequest::quit));
        QVERIFY(quit.wait(10000));
        QCOMPARE(toggle.count(), 1);
        // Neither request may also raise the signal of a plain second start.
        QCOMPARE(forward.count(), 0);
    }

    void aSocketLeftByACrashIsTakenOver() {
        const yy::test::TempDir folder;
        // Lives until the test ends, so its destructor cannot clear the socket away before the
        // second listener starts.
        auto first = std::make_unique<yy::HandoverListener>(folder.path());
        // A second listener of the same folder replaces the first, as after a crash.
        yy::HandoverListener second(folder.path());
        QSignalSpy asked(&second, &yy::HandoverListener::asked);
        QVERIFY(yy::hand_over_to_running_window(folder.path()));
        QVERIFY(asked.wait(10000));
    }
};

YY_GUI_TEST(WindowHandoverTest);
#include "window_handover_test.moc"
