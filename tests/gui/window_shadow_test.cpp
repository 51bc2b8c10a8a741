// Window shadows on a real X server (Xvfb with openbox): none without a compositing manager;
// with xcompmgr running, a click-through ring window that follows its target.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "gui_lookup.h"
#include "gui_tests.h"
#include "platform/compositing.h"
#include "platform/window_place.h"
#include "support/command_output.h"
#include "support/weston_session.h"
#include "support/x_display.h"
#include "ui/frame/main_window.h"
#include "ui/frame/window_options.h"
#include "ui/frame/window_shadow.h"
#include "ui/home/donation_window.h"
#include "ui/tools/post_qr_window.h"
#include "ui/tools/qr_tool_window.h"
#include "x_windows.h"

using namespace yy;

namespace {

// The shadow windows of the process that are shown.
std::vector<QWidget*> shadows() {
    std::vector<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("窗口阴影")) {
            found.push_back(widget);
        }
    }
    return found;
}

QWidget* shadow_of(QWidget* target) {
    for (QWidget* shadow : shadows()) {
        if (shadow->parentWidget() == target) {
            return shadow;
        }
    }
    return nullptr;
}

QRect around(const QWidget* target, int size) {
    return target->frameGeometry().adjusted(-size, -size, size, size);
}

// A click of the X server's pointer on the middle of the control, as a user's hand would give
// it: it reaches whichever window the server finds at that point.
bool click_through_the_server(const QWidget& control) {
    const QPoint at = control.mapToGlobal(control.rect().center());
    return test::run_command({"xdotool", "mousemove", "--sync", std::to_string(at.x()),
                              std::to_string(at.y()), "click", "1"})
               .exit_code == 0;
}

// Shows the window and waits until the window manager has taken it and its shadow is up.
bool shown_with_shadow(QWidget& window) {
    window.show();
    return QTest::qWaitFor(
        [&] {
            return test::managed_by_window_manager(window) && shadow_of(&window) != nullptr &&
                   shadow_of(&window)->isVisible();
        },
        20000);
}

QString shown_page(const MainWindow& window) {
    return test::control<QStackedWidget>(&window, "_高级选择夹_底夹")
        ->currentWidget()
        ->accessibleName();
}

}  // namespace

class WindowShadowTest : public QObject {
    Q_OBJECT

    std::optional<test::XClient> compositor;

  public:
    static constexpr int kWestonShadow = 32;
    bool under_weston = false;
    bool without_manager = false;  // no window manager runs
    std::string screen;            // the X server that the mouse moves on

  private:
  private slots:
    // Weston composites, but tells nothing of its frames (which carry a shadow of their own):
    // a shadow could not be laid around the window.
    void no_shadow_where_the_manager_keeps_its_frames_to_itself() {
        if (!under_weston) {
            QSKIP("run with --weston");
        }
        QVERIFY(desktop_composites());
        MainWindow window;
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(test::framed_by_window_manager(window), 20000);
        QVERIFY(shadows().empty());
    }

    void rings_grow_more_opaque_towards_the_window() {
        const std::pair<int, std::vector<int>> cases[] = {
            {3, {33, 66, 99}},
            {6, {16, 32, 48, 64, 80, 96}},
            {9, {16, 32, 48, 64, 80, 96, 112, 128, 144}},
        };
        for (const auto& [size, alphas] : cases) {
            const QImage picture = shadow_picture({40, 30}, size, QColor(50, 50, 50));
            QCOMPARE(picture.size(), QSize(40 + 2 * size, 30 + 2 * size));
            for (int ring = 1; ring <= size; ++ring) {
                QCOMPARE(shadow_ring_alpha(size, ring), alphas[ring - 1]);
                const int edge = ring - 1;
                for (const QPoint at : {QPoint(edge, picture.height() / 2),
                                        QPoint(picture.width() - 1 - edge, 5 + size),
                                        QPoint(picture.width() / 2, edge), QPoint(edge, edge)}) {
                    QCOMPARE(picture.pixelColor(at), QColor(50, 50, 50, alphas[ring - 1]));
                }
            }
            for (const QPoint inside :
                 {QPoint(size, size), QPoint(size + 20, size + 15), QPoint(size + 39, size + 29)}) {
                QCOMPARE(picture.pixelColor(inside).alpha(), 0);
            }
        }
    }

    void without_a_compositing_manager_there_is_no_shadow_window() {
        QVERIFY(!desktop_composites());
        QWidget target;
        target.resize(200, 100);
        attach_shadow(&target, 3);
        // The shadow is made or not when the window is shown; what the window manager does with
        // the window afterwards (expose, activate, frame) only moves a shadow that exists.
        target.show();
        MainWindow window;
        window.show();
        QVERIFY(target.isVisible() && window.isVisible());
        QCoreApplication::processEvents();
        QVERIFY(shadows().empty());
    }

    // Where the window's frame lies as the user sees it: Weston's frame window holds an invisible
    // shadow around it.
    QRect seen_frame(const QWidget& window) const {
        const QRect frame = test::frame_on_screen(window);
        return under_weston
                   ? frame - QMargins(kWestonShadow, kWestonShadow, kWestonShadow, kWestonShadow)
                   : frame;
    }

    // Hidden and shown again by the boss key, or by a plain hide and show (the always-on-top
    // switch), the window comes back where it was, frame and all. Weston's manager shows a
    // window again where its frame window stood, shadow included: it came back up and left.
    void a_window_hidden_and_brought_back_keeps_its_place() {
        MainWindow window;
        window.move(200, 150);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(test::managed_by_window_manager(window), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(test::framed_by_window_manager(window), 20000);
        // Weston's manager tells the X server where it put the frame only once it is active.
        const QRect place(QPoint(200, 150), seen_frame(window).size());
        const auto inside_frame = [&] {
            return test::position_on_screen(window) - test::frame_on_screen(window).topLeft();
        };
        const QPoint in_its_frame = inside_frame();
        using HideAndShow = std::pair<std::function<void()>, std::function<void()>>;
        const HideAndShow boss_key{[&] { window.hide_keeping_place(); },
                                   [&] { window.bring_back(); }};
        const HideAndShow plain{[&] { window.hide(); }, [&] { window.show(); }};
        for (const auto& [hide, show] : {boss_key, boss_key, boss_key, plain, plain}) {
            hide();
            QTRY_VERIFY_WITH_TIMEOUT(!test::managed_by_window_manager(window), 20000);
            show();
            QTRY_VERIFY_WITH_TIMEOUT(test::managed_by_window_manager(window), 20000);
            QTRY_COMPARE_WITH_TIMEOUT(seen_frame(window), place, 20000);
            QTRY_COMPARE_WITH_TIMEOUT(inside_frame(), in_its_frame, 20000);
        }
    }

    // A window the program never placed is placed by the manager and comes back there when
    // hidden and shown again. Weston's compositor would place it at random, at each show: there
    // it is shown in the middle of its screen.
    void a_window_never_placed_keeps_the_place_it_was_given() {
        MainWindow window;
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(test::managed_by_window_manager(window), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(test::framed_by_window_manager(window), 20000);
        if (under_weston) {
            QRect middle(QPoint(0, 0), window.size());
            middle.moveCenter(window.screen()->availableGeometry().center());
            QTRY_COMPARE_WITH_TIMEOUT(seen_frame(window).topLeft(), middle.topLeft(), 20000);
        }
        const QRect place = seen_frame(window);
        for (int show = 0; show < 3; ++show) {
            window.hide();
            QTRY_VERIFY_WITH_TIMEOUT(!test::managed_by_window_manager(window), 20000);
            window.show();
            QTRY_VERIFY_WITH_TIMEOUT(test::managed_by_window_manager(window), 20000);
            QTRY_COMPARE_WITH_TIMEOUT(seen_frame(window), place, 20000);
        }
    }

    // Presses the mouse on the title bar and moves it, through the display server, until the
    // window manager has moved the window's frame there. The manager starts the move only once
    // it has heard of the press, and Weston tells the X server where the frame went at the
    // window's next repaint.
    bool drag(QWidget& window, QPoint from_corner, QPoint to_corner) const {
        const auto pointer = [&](std::vector<std::string> args) {
            args.insert(args.begin(), {"env", "DISPLAY=" + screen, "xdotool"});
            return test::run_command(args).exit_code == 0;
        };
        const auto at = [](QPoint point) {
            return std::vector<std::string>{"mousemove", std::to_string(point.x()),
                                            std::to_string(point.y())};
        };
        const QPoint on_title_bar(300, 10);
        const QPoint from = from_corner + on_title_bar;
        const QPoint to = to_corner + on_title_bar;
        const bool moved = pointer(at({0, 0})) && pointer(at(from)) &&
                           pointer({"mousedown", "1"}) &&
                           QTest::qWaitFor(
                               [&] {
                                   window.update();
                                   return pointer(at(to - QPoint(1, 1))) && pointer(at(to)) &&
                                          seen_frame(window).topLeft() == to_corner;
                               },
                               20000);
        return pointer({"mouseup", "1"}) && moved;
    }

    // A window the user moved comes back where it was moved to, not where it was first shown.
    void a_window_moved_by_the_user_comes_back_where_it_was_moved() {
        MainWindow window;
        window.move(200, 150);
        window.bring_back();
        // Weston's manager tells the X server where it put the frame once it maps the window.
        QTRY_VERIFY_WITH_TIMEOUT(test::framed_by_window_manager(window), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(seen_frame(window).topLeft(), QPoint(200, 150), 20000);
        const QPoint by(120, 80);
        QVERIFY(drag(window, QPoint(200, 150), QPoint(200, 150) + by));
        const QRect place(QPoint(200, 150) + by, seen_frame(window).size());
        QTRY_COMPARE_WITH_TIMEOUT(seen_frame(window), place, 20000);
        // The boss key is heard after the news of the move, on the same connection (Weston's
        // manager tells the window nothing of it).
        if (!under_weston) {
            QTRY_COMPARE_WITH_TIMEOUT(window.geometry().topLeft(), test::position_on_screen(window),
                                      20000);
        }
        for (int show = 0; show < 2; ++show) {
            window.hide_keeping_place();
            QTRY_VERIFY_WITH_TIMEOUT(!test::managed_by_window_manager(window), 20000);
            window.bring_back();
            QTRY_VERIFY_WITH_TIMEOUT(test::managed_by_window_manager(window), 20000);
            QTRY_COMPARE_WITH_TIMEOUT(seen_frame(window), place, 20000);
        }
    }

    // A manager that does not frame windows leaves the window where it is moved (by the user, or
    // here by the program): hidden and shown again, it comes back there.
    void a_window_not_framed_comes_back_where_it_was_moved() {
        if (!without_manager) {
            QSKIP("run with --manager-without-frames");
        }
        test::pose_as_manager_without_frames();
        QVERIFY(!window_places_known());
        MainWindow window;
        window.move(200, 150);
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(test::position_on_screen(window), QPoint(200, 150), 20000);
        const QPoint moved(320, 230);
        window.move(moved);
        QTRY_COMPARE_WITH_TIMEOUT(test::position_on_screen(window), moved, 20000);
        using HideAndShow = std::pair<std::function<void()>, std::function<void()>>;
        const HideAndShow boss_key{[&] { window.hide_keeping_place(); },
                                   [&] { window.bring_back(); }};
        const HideAndShow plain{[&] { window.hide(); }, [&] { window.show(); }};
        for (const auto& [hide, show] : {boss_key, plain}) {
            hide();
            QTRY_VERIFY_WITH_TIMEOUT(!shown_on_screen(*window.windowHandle()), 20000);
            show();
            QTRY_VERIFY_WITH_TIMEOUT(shown_on_screen(*window.windowHandle()), 20000);
            QTRY_COMPARE_WITH_TIMEOUT(test::position_on_screen(window), moved, 20000);
            QCOMPARE(window.geometry().topLeft(), moved);
        }
    }

    // The 窗口置顶 switch acts on the window as it stands: a window made anew for it took down
    // the window another program keeps inside it (the login page's browser) and the window's
    // own children with it.
    void the_on_top_switch_keeps_the_window_and_what_it_holds() {
        auto* window = new MainWindow;
        const std::unique_ptr<MainWindow> owner(window);
        auto* on_top = new QCheckBox(window);
        new WindowOptions(window, on_top, new QCheckBox(window));
        auto* holder = new QWidget(window);
        holder->setAttribute(Qt::WA_NativeWindow);
        holder->setGeometry(10, 60, 200, 100);
        window->move(200, 150);
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(test::managed_by_window_manager(*window), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(test::framed_by_window_manager(*window), 20000);
        const test::ForeignChild browser(holder->winId());
        const QRect place = test::frame_on_screen(*window);
        for (const bool on : {true, false, true}) {
            on_top->setChecked(on);
            QTRY_COMPARE_WITH_TIMEOUT(test::kept_above_by_window_manager(*window), on, 20000);
            QVERIFY(window->isVisible());
            QVERIFY(browser.exists());
            QTRY_COMPARE_WITH_TIMEOUT(test::frame_on_screen(*window), place, 20000);
        }
        // The manager lets the state go with the window: shown again, it is kept above again.
        window->hide_keeping_place();
        QTRY_VERIFY_WITH_TIMEOUT(!test::managed_by_window_manager(*window), 20000);
        window->bring_back();
        QTRY_VERIFY_WITH_TIMEOUT(test::managed_by_window_manager(*window), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(test::kept_above_by_window_manager(*window), 20000);
        QVERIFY(browser.exists());
    }

    void the_shadow_follows_its_window_and_hides_with_it() {
        compositor.emplace(std::vector<std::string>{"xcompmgr"});
        QTRY_VERIFY_WITH_TIMEOUT(desktop_composites(), 20000);
        QWidget target;
        target.setGeometry(200, 200, 300, 200);
        attach_shadow(&target, 6);
        // No wait for the window to be exposed: while the compositing manager takes over the
        // screen, the server may report it obscured for a while.
        target.show();
        QTRY_VERIFY_WITH_TIMEOUT(shadow_of(&target) != nullptr, 20000);
        QWidget* shadow = shadow_of(&target);
        QTRY_VERIFY_WITH_TIMEOUT(shadow->isVisible(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(shadow->geometry(), around(&target, 6), 20000);
        QVERIFY(shadow->windowFlags().testFlag(Qt::WindowTransparentForInput));
        QVERIFY(shadow->testAttribute(Qt::WA_TranslucentBackground));

        target.move(350, 260);
        QTRY_COMPARE_WITH_TIMEOUT(shadow->geometry(), around(&target, 6), 20000);
        target.resize(420, 240);
        QTRY_COMPARE_WITH_TIMEOUT(shadow->geometry(), around(&target, 6), 20000);

        target.hide();
        QVERIFY(!shadow->isVisible());
        target.show();
        QTRY_VERIFY_WITH_TIMEOUT(shadow->isVisible(), 20000);
        target.showMinimized();
        QTRY_VERIFY_WITH_TIMEOUT(!shadow->isVisible(), 20000);
        // Shown again before the manager has minimised it, it would minimise it afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(!test::managed_by_window_manager(target), 20000);
        target.showNormal();
        QTRY_VERIFY_WITH_TIMEOUT(shadow->isVisible(), 20000);
        target.showMaximized();
        QTRY_VERIFY_WITH_TIMEOUT(!shadow->isVisible(), 20000);
        target.showNormal();
        QTRY_VERIFY_WITH_TIMEOUT(shadow->isVisible(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(shadow->geometry(), around(&target, 6), 20000);
    }

    void the_program_windows_carry_their_shadows() {
        QTRY_VERIFY_WITH_TIMEOUT(desktop_composites(), 20000);
        MainWindow window;
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(shadow_of(&window) != nullptr, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(shadow_of(&window)->geometry(), around(&window, 6), 20000);
        auto* tool = new QrToolWindow(&window, ThemeId::gray_black);
        tool->show();
        QTRY_VERIFY_WITH_TIMEOUT(shadow_of(tool) != nullptr, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(shadow_of(tool)->geometry(), around(tool, 3), 20000);
        delete tool;
    }

    // A frame would stand apart from the window it shades, and a title bar would cover it.
    void no_window_manager_frames_a_shadow() {
        QTRY_VERIFY_WITH_TIMEOUT(desktop_composites(), 20000);
        MainWindow window;
        QVERIFY(shown_with_shadow(window));
        const QWidget& shadow = *shadow_of(&window);
        QVERIFY(!test::managed_by_window_manager(shadow));
        QVERIFY(!test::framed_by_window_manager(shadow));
        QTRY_COMPARE_WITH_TIMEOUT(test::position_on_screen(shadow), around(&window, 6).topLeft(),
                                  20000);
    }

    // Turning to another desktop, the manager hides the window's frame without a word to the
    // window: the shadow goes and comes back with the frame.
    void the_shadow_stays_on_its_window_s_desktop() {
        QTRY_VERIFY_WITH_TIMEOUT(desktop_composites(), 20000);
        MainWindow window;
        QVERIFY(shown_with_shadow(window));
        QCOMPARE(test::run_command({"xdotool", "set_desktop", "1"}).exit_code, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!shadow_of(&window)->isVisible(), 20000);
        QCOMPARE(test::run_command({"xdotool", "set_desktop", "0"}).exit_code, 0);
        QTRY_VERIFY_WITH_TIMEOUT(shadow_of(&window)->isVisible(), 20000);
        const std::vector<const QWidget*> bottom_up{shadow_of(&window), &window};
        QTRY_VERIFY_WITH_TIMEOUT(test::stacking_order(bottom_up) == bottom_up, 20000);
    }

    // A modal window raises its owner with it; its shadow must come along between the two.
    void a_modal_window_s_shadow_lies_between_it_and_the_main_window() {
        QTRY_VERIFY_WITH_TIMEOUT(desktop_composites(), 20000);
        MainWindow window;
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(shadow_of(&window) != nullptr && shadow_of(&window)->isVisible(),
                                 20000);
        const std::vector<std::function<QDialog*()>> modal_windows{
            [&window] { return new DonationWindow(&window, ThemeId::gray_black, {}); },
            [&window] {
                return new PostQrWindow(&window, ThemeId::gray_black,
                                        QStringLiteral("https://a.example/p/1"));
            }};
        for (const auto& make : modal_windows) {
            const std::unique_ptr<QDialog> modal(make());
            modal->open();
            QTRY_VERIFY_WITH_TIMEOUT(shadow_of(modal.get()) != nullptr, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(test::managed_by_window_manager(*modal), 20000);
            const std::vector<const QWidget*> bottom_up{shadow_of(&window), &window,
                                                        shadow_of(modal.get()), modal.get()};
            QTRY_VERIFY_WITH_TIMEOUT(test::stacking_order(bottom_up) == bottom_up, 20000);
        }
    }

    // The window manager places a window shown again where there is room; the shadow left at
    // the old place must not count.
    void a_window_shown_again_keeps_its_place() {
        QTRY_VERIFY_WITH_TIMEOUT(desktop_composites(), 20000);
        MainWindow window;
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(test::managed_by_window_manager(window), 20000);
        const QPoint place = test::position_on_screen(window);
        for (int show = 0; show < 3; ++show) {
            window.hide();
            QTRY_VERIFY_WITH_TIMEOUT(!test::managed_by_window_manager(window), 20000);
            window.show();
            QTRY_VERIFY_WITH_TIMEOUT(test::managed_by_window_manager(window), 20000);
            QCOMPARE(test::position_on_screen(window), place);
        }
    }

    void the_shadows_go_and_come_back_with_the_compositing_manager() {
        QTRY_VERIFY_WITH_TIMEOUT(desktop_composites(), 20000);
        QWidget target;
        target.resize(200, 100);
        attach_shadow(&target, 3);
        target.show();
        QTRY_VERIFY_WITH_TIMEOUT(shadow_of(&target) != nullptr && shadow_of(&target)->isVisible(),
                                 20000);
        // Without a hide and show of the window in between.
        compositor.reset();
        QTRY_VERIFY_WITH_TIMEOUT(shadow_of(&target) == nullptr, 20000);
        compositor.emplace(std::vector<std::string>{"xcompmgr"});
        QTRY_VERIFY_WITH_TIMEOUT(shadow_of(&target) != nullptr && shadow_of(&target)->isVisible(),
                                 20000);
        QTRY_COMPARE_WITH_TIMEOUT(shadow_of(&target)->geometry(), around(&target, 3), 20000);
    }

    // At login the program may come up before the compositing manager: the shadow made then
    // must neither cover the window nor catch its clicks.
    void a_window_shown_before_the_compositing_manager_still_takes_clicks() {
        compositor.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!desktop_composites(), 20000);
        MainWindow window;
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(test::managed_by_window_manager(window), 20000);
        compositor.emplace(std::vector<std::string>{"xcompmgr"});
        QTRY_VERIFY_WITH_TIMEOUT(shadow_of(&window) != nullptr && shadow_of(&window)->isVisible(),
                                 20000);
        const std::vector<const QWidget*> bottom_up{shadow_of(&window), &window};
        QTRY_VERIFY_WITH_TIMEOUT(test::stacking_order(bottom_up) == bottom_up, 20000);
        QVERIFY(shown_page(window) != QStringLiteral("监控页面"));
        QVERIFY(click_through_the_server(
            *test::control<QAbstractButton>(&window, "超级按钮_监控页面")));
        QTRY_COMPARE_WITH_TIMEOUT(shown_page(window), QStringLiteral("监控页面"), 20000);
    }

    void a_compositing_manager_that_ends_takes_the_shadows_away_at_the_next_show() {
        QWidget target;
        target.resize(200, 100);
        attach_shadow(&target, 3);
        target.show();
        QTRY_VERIFY_WITH_TIMEOUT(shadow_of(&target) != nullptr, 20000);
        compositor.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!desktop_composites(), 20000);
        target.hide();
        target.show();
        QTRY_VERIFY_WITH_TIMEOUT(shadow_of(&target) == nullptr, 20000);
    }
};

namespace {

// The test needs a real X server, a window manager and, later, a compositing manager of its own;
// with --weston it runs in a Wayland session of its own instead, under Weston's manager of X11
// programs.
int run(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    const auto weston = std::find(args.begin(), args.end(), std::string_view("--weston"));
    const auto without_frames =
        std::find(args.begin(), args.end(), std::string_view("--manager-without-frames"));
    std::unique_ptr<test::WestonSession> session;
    std::unique_ptr<test::XDisplay> display;
    std::unique_ptr<test::XClient> window_manager;
    WindowShadowTest test;
    if (weston != args.end()) {
        args.erase(weston);
        // Weston in a window of an X server of the test's own, where the mouse moves.
        display = std::make_unique<test::XDisplay>();
        setenv("DISPLAY", display->name().c_str(), 1);
        session = std::make_unique<test::WestonSession>(test::WestonSession::Output::nested_in_x11);
        session->enter();
        test.under_weston = true;
    } else if (without_frames != args.end()) {
        args.erase(without_frames);
        display = std::make_unique<test::XDisplay>();
        setenv("DISPLAY", display->name().c_str(), 1);
        test.without_manager = true;
    } else {
        display = std::make_unique<test::XDisplay>();
        setenv("DISPLAY", display->name().c_str(), 1);
        window_manager = test::start_window_manager();
    }
    test.screen = display->name();
    return test::exec_on_xcb(test, args);
}

}  // namespace

YY_GUI_TEST_MAIN(run);

#include "window_shadow_test.moc"
