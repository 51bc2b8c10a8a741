// The toast under a real window manager: its title bar, where the countdown is shown, holds the
// countdown like the rest of the toast.
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "ui/toast/toast_manager.h"
#include "ui/toast/toast_window.h"

using yy::ToastWindow;

class ToastFrameTest : public QObject {
    Q_OBJECT

    std::unique_ptr<yy::ToastManager> toasts;

    // A point on the title bar of a toast at its place, a few pixels below the frame's top.
    static QPoint on_title_bar() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        return {screen.width() - 303 + ToastWindow::kOuterSize.width() / 2,
                screen.height() - 235 + 6};
    }

    // Raises a toast and waits until the window manager has put its frame around it.
    QPointer<ToastWindow> framed_toast(int stay_seconds) {
        const std::size_t before = toasts->open_toasts().size();
        toasts->raise({"有新线报啦！", stay_seconds, "【活动线报】:京东",
                       "【时间】:2023-5-12 10:20", "https://example.com/t/1"});
        if (!QTest::qWaitFor([&] { return toasts->open_toasts().size() > before; }, 10000)) {
            return nullptr;
        }
        QPointer<ToastWindow> toast(toasts->open_toasts().back());
        const bool framed = QTest::qWaitFor(
            [&] { return !toast || toast->windowHandle()->frameMargins().top() > 10; }, 10000);
        return framed ? toast : nullptr;
    }

  private slots:
    // The window manager starts beside the test: wait until it frames windows.
    void initTestCase() {
        QWidget probe;
        probe.show();
        QVERIFY2(
            QTest::qWaitFor([&] { return probe.windowHandle()->frameMargins().top() > 10; }, 20000),
            "no window manager frames the windows");
    }

    void init() { toasts = std::make_unique<yy::ToastManager>(); }

    void cleanup() {
        toasts.reset();
        QCursor::setPos(0, 0);
    }

    void the_countdown_stands_still_while_the_mouse_rests_on_the_title_bar() {
        // A toast of the same stay behind it counts down and closes meanwhile.
        QPointer<ToastWindow> witness = framed_toast(1);
        QVERIFY(witness);
        QCursor::setPos(on_title_bar());
        QPointer<ToastWindow> toast = framed_toast(1);
        QVERIFY2(toast, "the toast closed under the mouse");
        QVERIFY(!toast->geometry().contains(on_title_bar()));
        QVERIFY(toast->frameGeometry().contains(on_title_bar()));
        QTRY_VERIFY_WITH_TIMEOUT(!witness, 5000);
        QVERIFY(toast && toast->isVisible());
        QCursor::setPos(0, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!toast, 3000);
    }

    void only_the_front_toast_of_a_stack_stands_still() {
        QCursor::setPos(on_title_bar());
        QPointer<ToastWindow> back = framed_toast(1);
        QPointer<ToastWindow> front = framed_toast(60);
        QVERIFY(front);
        QTRY_VERIFY_WITH_TIMEOUT(!back, 5000);
        QVERIFY(front && front->isVisible());
    }
};

QTEST_MAIN(ToastFrameTest)
#include "toast_frame_test.moc"
