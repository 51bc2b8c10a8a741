// The toast under a real window manager (openbox, or with --weston Weston's manager of X11
// programs): its frame lies at the toast's place, and its title bar, where the countdown is
// shown, holds the countdown like the rest of the toast.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "gui_tests.h"
#include "support/weston_session.h"
#include "ui/toast/toast_manager.h"
#include "ui/toast/toast_window.h"
#include "x_windows.h"

using yy::ToastWindow;

class ToastFrameTest : public QObject {
    Q_OBJECT

    std::unique_ptr<yy::ToastManager> toasts;

  public:
    // The part of the manager's frame window that is not drawn: Weston draws a shadow there.
    QMargins invisible_frame_margins;

  private:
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
        // Framed, the window shrinks to leave room for the frame.
        const bool framed = QTest::qWaitFor(
            [&] {
                return !toast || (yy::test::framed_by_window_manager(*toast) &&
                                  toast->height() < ToastWindow::kOuterSize.height());
            },
            10000);
        return framed ? toast : nullptr;
    }

  private slots:
    // The window manager starts beside the test: wait until it frames windows.
    void initTestCase() {
        QWidget probe;
        probe.show();
        QVERIFY2(QTest::qWaitFor([&] { return yy::test::framed_by_window_manager(probe); }, 20000),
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

    // The window manager's frame is part of the toast's 300 x 200: the frame, not the client,
    // lies at the toast's place, inside the screen, and stays there as the countdown goes on.
    void the_frame_lies_at_the_toast_s_place_inside_the_screen() {
        QPointer<ToastWindow> toast = framed_toast(5);
        QVERIFY(toast);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect place(screen.width() - 303, screen.height() - 235, 300, 200);
        const auto seen_frame = [&] {
            return yy::test::frame_on_screen(*toast) - invisible_frame_margins;
        };
        QTRY_COMPARE_WITH_TIMEOUT(seen_frame(), place, 10000);
        const QString caption = toast->windowTitle();
        QTRY_VERIFY_WITH_TIMEOUT(toast->windowTitle() != caption, 10000);
        QCOMPARE(seen_frame(), place);
        QVERIFY(screen.contains(seen_frame()));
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

namespace {

// With --weston the test runs in a Wayland session of its own, as an X11 client of XWayland
// under Weston's window manager; otherwise beside the window manager on DISPLAY.
int run(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    const auto weston = std::find(args.begin(), args.end(), std::string_view("--weston"));
    std::unique_ptr<yy::test::WestonSession> session;
    ToastFrameTest test;
    if (weston != args.end()) {
        args.erase(weston);
        session =
            std::make_unique<yy::test::WestonSession>(yy::test::WestonSession::Output::headless);
        session->enter();
        constexpr int kWestonShadow = 32;
        test.invisible_frame_margins =
            QMargins(kWestonShadow, kWestonShadow, kWestonShadow, kWestonShadow);
    }
    return yy::test::exec_on_xcb(test, args);
}

}  // namespace

YY_GUI_TEST_MAIN(run);

#include "toast_frame_test.moc"
