// The program on a real X server (Xvfb): global hotkeys pressed with xdotool while another
// window has the focus, a combination another client holds, the capture boxes, edge hiding, and
// the tray in a real tray host (trayer).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

#include "app/program.h"
#include "gui_lookup.h"
#include "gui_tests.h"
#include "offline_program.h"
#include "platform/global_hotkeys.h"
#include "support/command_output.h"
#include "support/x_display.h"
#include "ui/frame/main_window.h"
#include "ui/frame/tray_icon.h"
#include "ui/frame/window_options.h"
#include "ui/settings/settings_page.h"
#include "ui/toast/toast_manager.h"
#include "ui/widgets/message_box.h"

using yy::test::control;

namespace {

// The upper limit for one wait, in milliseconds. The waits end as soon as their condition holds,
// so the full 20 seconds pass only when a test fails.
constexpr int kWaitMs = 20000;

// An X client of its own (another window, the tray host), ended with the test.
class XClient {
  public:
    // If the program cannot be started, pid_ stays -1 and the object does nothing more; the test
    // then notices by the window or tray that never appears. Nobody reads the output, so the
    // pipe's end is closed at once.
    explicit XClient(const std::vector<std::string>& argv) {
        if (auto child = yy::test::spawn_with_piped_stdout(argv)) {
            pid_ = child->pid;
            close(child->stdout_fd);
        }
    }
    ~XClient() {
        // The guard matters: kill() with -1 would signal every process this user may signal.
        // waitpid() then blocks until the child is gone, so its window or tray host has ended when
        // the destructor returns, and no zombie is left.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would signal and reap the same process a second time, when its number may already
    // belong to another one.
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

  private:
    pid_t pid_ = -1;
};

// The arguments are taken by value because the program's name is put in front of them. The call
// returns after xdotool has ended, but the tested program sees the key or click only when its
// event loop runs next.
bool xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return yy::test::run_command(args).exit_code == 0;
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

// Gives the focus to a window of another program.
std::unique_ptr<XClient> focus_other_window() {
    // The name given here is what the search below looks for. The caller has to keep the returned
    // object, because dropping it ends the other program and its window loses the focus.
    auto other = std::make_unique<XClient>(
        std::vector<std::string>{"xmessage", "-name", "yy_other_window", "another program"});
    // With --sync the search waits until the window exists, as the client needs a moment after its
    // start.
    const auto found =
        yy::test::run_command({"xdotool", "search", "--sync", "--classname", "yy_other_window"});
    // The search may print several windows, one on each line, and the first is taken:
    // "4194317\n4194320\n" gives "4194317". Without a line break find() returns npos and the whole
    // text is used.
    const std::string id = trimmed(found.out.substr(0, found.out.find('\n')));
    if (id.empty() || !xdotool({"windowfocus", "--sync", id})) {
        qFatal("could not focus another window");
    }
    return other;
}

int visible_toasts(yy::Program& program) {
    // Turned into int because QCOMPARE wants the same type on both sides and the tests compare
    // with plain numbers.
    return static_cast<int>(program.toasts().open_toasts().size());
}

yy::ToastRequest toast() {
    // The tests need a toast that does not leave by itself: the boss key test expects the first
    // one to be open still when the second comes, which makes two.
    return {.title = "有新线报啦！",
            .stay_seconds = 0,
            .line1 = "【科学刀】:",
            .line2 = "标题",
            .link = "http://127.0.0.1:1/post"};
}

// The program started on the files of `folder`, its window on the screen.
std::unique_ptr<yy::Program> start_on_screen(const QTemporaryDir& folder) {
    auto program = yy::test::start_offline(folder.path().toStdString());
    // xdotool acts on what the X server shows, so the window has to be on the screen before a test
    // moves the pointer to it or gives it the focus.
    if (!QTest::qWaitForWindowExposed(&program->window())) {
        qFatal("the main window did not come on the screen");
    }
    return program;
}

// Holds a key combination on a connection of its own, as another program would.
class OtherGrab {
  public:
    OtherGrab(std::uint32_t keysym, std::uint16_t modifiers)
        : connection_(xcb_connect(nullptr, nullptr)) {
        // The connection goes to the display named in the environment, the same one the program
        // uses. The grab is made on the root window of its first screen, so it holds whichever
        // window has the focus.
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
        // X grabs keycodes, not symbols, so the symbol is looked up in the current keyboard map.
        // The list belongs to the caller and is freed after its first code is taken.
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
        keycode_ = codes[0];
        free(codes);
        xcb_key_symbols_free(symbols);
        // The check waits for the server's answer, so the combination is held for certain when the
        // constructor returns and the program under test can be started.
        xcb_generic_error_t* error = xcb_request_check(
            connection_, xcb_grab_key_checked(connection_, 1, root_, modifiers, keycode_,
                                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (error != nullptr) {
            free(error);
            qFatal("the other client could not grab its key");
        }
    }
    // The server drops the grabs of a client when its connection closes, so no separate release is
    // needed.
    ~OtherGrab() { xcb_disconnect(connection_); }

  private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_keycode_t keycode_;
};

}  // namespace

// The tests share one X server, with its pointer, focus and key grabs, so each starts the clients
// it needs and lets them end with it. Real input reaches the program with a delay, which is why a
// key press or click is followed by a wait for its effect.
class DesktopX11Test : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        yy::MessageBox::record_only();
        // The tests that start no tray host build on this: without one, the close box minimises
        // the window instead of hiding it to the tray.
        QVERIFY(!yy::TrayIcon::available());
    }

    void boss_key_hides_and_shows_while_another_window_has_the_focus() {
        QTemporaryDir folder;
        auto program = start_on_screen(folder);
        yy::MainWindow& window = program->window();
        // A fresh folder gives the default keys. Identifiers are handed out in the order of
        // registration, so the boss key gets 1 and quick close 2.
        QCOMPARE(program->hotkeys().table().boss_key_ids(), std::vector<int>{1});
        QCOMPARE(program->hotkeys().table().quick_close_ids(), std::vector<int>{2});
        auto other = focus_other_window();

        // 老板键不弹窗 off: the toasts stay and new ones appear while hidden.
        program->toasts().raise(toast());
        QTRY_COMPARE_WITH_TIMEOUT(visible_toasts(*program), 1, kWaitMs);
        QVERIFY(xdotool({"key", "ctrl+alt+c"}));
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kWaitMs);
        QVERIFY(!program->tray().shown());
        program->toasts().raise(toast());
        QTRY_COMPARE_WITH_TIMEOUT(visible_toasts(*program), 2, kWaitMs);
        QVERIFY(xdotool({"key", "ctrl+alt+c"}));
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), kWaitMs);
        // No tray host runs here, so shown() tells that the program has its icon switched on, not
        // that a desktop displays it.
        QVERIFY(program->tray().shown());

        // 老板键不弹窗 on: the toasts vanish and none appear until the window is back.
        control<QCheckBox>(&window, "选择框_老板键不弹窗")->setChecked(true);
        QVERIFY(xdotool({"key", "ctrl+alt+c"}));
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kWaitMs);
        // No wait here: the toasts have to be gone already when the window is seen hidden.
        QCOMPARE(visible_toasts(*program), 0);
        program->toasts().raise(toast());
        // Delivers whatever raise() may have queued. Without it the count could be 0 merely
        // because the toast had not been handled yet.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(visible_toasts(*program), 0);
        QVERIFY(xdotool({"key", "ctrl+alt+c"}));
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), kWaitMs);
        program->toasts().raise(toast());
        // One, not two or more: the toast raised while hidden is not made up for later, and the
        // earlier ones do not return.
        QTRY_COMPARE_WITH_TIMEOUT(visible_toasts(*program), 1, kWaitMs);
        program->toasts().close_all();
        program->toasts().resume();
        program->stop_workers();
    }

    void the_close_box_without_a_tray_minimises_and_the_boss_key_still_works() {
        QTemporaryDir folder;
        auto program = start_on_screen(folder);
        yy::MainWindow& window = program->window();
        window.close();
        // Closing also saves, and that registers the keys anew. Identifiers are not used twice:
        // the boss key had 1 and quick close 2, so the boss key now gets 3 and its list reads 1,
        // 3.
        QTRY_VERIFY_WITH_TIMEOUT(window.isMinimized(), kWaitMs);
        // Released by the save, registered again right after it.
        QCOMPARE(program->hotkeys().table().boss_key_ids(), (std::vector<int>{1, 3}));
        auto other = focus_other_window();
        // Minimised counts as hidden: the key brings the window back, then hides it.
        QVERIFY(xdotool({"key", "ctrl+alt+c"}));
        // Qt calls a minimised window visible too, so both conditions are needed to know that it
        // is really back.
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible() && !window.isMinimized(), kWaitMs);
        QVERIFY(xdotool({"key", "ctrl+alt+c"}));
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kWaitMs);
        QVERIFY(xdotool({"key", "ctrl+alt+c"}));
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible() && !window.isMinimized(), kWaitMs);
        program->stop_workers();
    }

    void hidden_and_shown_again_the_window_keeps_its_place_and_size() {
        // Started before the program, so that it manages the main window from its first appearance
        // and puts a frame around it.
        auto window_manager = yy::test::start_window_manager();
        QTemporaryDir folder;
        auto program = start_on_screen(folder);
        yy::MainWindow& window = program->window();
        window.move(300, 200);
        // The move goes through the window manager and takes effect later. The place must not be
        // noted before the frame has arrived at (300, 200).
        QTRY_COMPARE_WITH_TIMEOUT(window.frameGeometry().topLeft(), QPoint(300, 200), kWaitMs);
        const QRect place = window.geometry();
        auto other = focus_other_window();
        // Both rounds compare with the place noted once above, so a shift by the frame's size at
        // each hiding and showing could not pass unnoticed.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(xdotool({"key", "ctrl+alt+c"}));
            QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kWaitMs);
            QVERIFY(xdotool({"key", "ctrl+alt+c"}));
            QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), kWaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(window.geometry(), place, kWaitMs);
        }
        program->stop_workers();
    }

    void a_window_in_the_tray_comes_back_when_the_tray_host_quits() {
        // Held by a pointer so that the tray host can be ended in the middle of the test.
        auto trayer = std::make_unique<XClient>(
            std::vector<std::string>{"trayer", "--edge", "top", "--align", "right", "--widthtype",
                                     "pixel", "--width", "200", "--height", "32"});
        // The host has to be ready before the program starts and before the close box is used;
        // otherwise the window would be minimised, not hidden.
        QTRY_VERIFY_WITH_TIMEOUT(yy::TrayIcon::available(), kWaitMs);
        QTemporaryDir folder;
        auto program = start_on_screen(folder);
        yy::MainWindow& window = program->window();
        window.close();
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kWaitMs);
        // Returns when the tray host has ended. The icon the user would click is gone then, so the
        // window has to come back by itself.
        trayer.reset();
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible() && !window.isMinimized(), kWaitMs);
        QVERIFY(!yy::TrayIcon::available());
        program->stop_workers();
    }

    void quick_close_ends_the_program_with_the_settings_saved() {
        QTemporaryDir folder;
        auto program = yy::test::start_offline(folder.path().toStdString());
        QSignalSpy finished(program.get(), &yy::Program::finished);
        // Changed in the box only and not saved here, so the value found in the store further down
        // was written by the quick close.
        control<QLineEdit>(&program->window(), "编辑框_QQ号码")->setText(QStringLiteral("12345"));
        auto other = focus_other_window();
        QVERIFY(xdotool({"key", "ctrl+alt+q"}));
        // The program reports its end by a signal and the test still owns it, so its window and
        // store can be looked at afterwards.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
        QVERIFY(!program->window().isVisible());
        QCOMPARE(program->store().read_text("QQ号码"), std::string("12345"));
        QVERIFY(yy::MessageBox::take_shown().empty());
        program->stop_workers();
    }

    void a_combination_another_client_holds_gets_identifier_0() {
        // Ctrl+Alt+C, on the plain variant only: refusing one variant refuses the hotkey.
        OtherGrab held('c', XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
        QTemporaryDir folder;
        // Started after the other grab: the X server refuses the later of two clients that want
        // the same combination, and in the opposite order OtherGrab would be the one refused.
        auto program = yy::test::start_offline(folder.path().toStdString());
        QCOMPARE(program->hotkeys().table().boss_key_ids(), std::vector<int>{0});
        // A refused hotkey uses up no number, so quick close gets 1 here and not 2.
        QCOMPARE(program->hotkeys().table().quick_close_ids(), std::vector<int>{1});
        QVERIFY(yy::MessageBox::take_shown().empty());
        program->stop_workers();
    }

    void keys_pressed_into_a_capture_box() {
        QTemporaryDir folder;
        auto program = start_on_screen(folder);
        yy::MainWindow& window = program->window();
        // The program's own grabs would take the keys before the box sees them.
        program->hotkeys().unregister_all();
        // The box can take the focus only while it is on the screen, so its page and sub page are
        // opened first.
        window.show_page(yy::MainWindow::settings_page);
        window.settings()->show_sub_page(0);
        auto* box = control<QLineEdit>(&window, "编辑框_老板键");
        QVERIFY(box->isReadOnly());
        // Two steps: X has to give the focus to the window, then Qt to the box inside it.
        // hasFocus() is true only when both have happened.
        QVERIFY(xdotool({"windowfocus", "--sync", std::to_string(window.winId())}));
        box->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), kWaitMs);

        // Each modifier is pressed and released as a key of its own, as on a keyboard. The box has
        // to wait for the C, and the releases afterwards must not change the result.
        QVERIFY(xdotool(
            {"keydown", "ctrl", "keydown", "alt", "key", "c", "keyup", "alt", "keyup", "ctrl"}));
        QTRY_COMPARE_WITH_TIMEOUT(box->text(), QStringLiteral("Ctrl + Alt + C"), kWaitMs);
        // The captured combination is in the settings at once, without a save.
        QCOMPARE(program->settings().snapshot().boss_key, std::string("Ctrl + Alt + C"));

        QVERIFY(xdotool({"keydown", "shift", "key", "F5", "keyup", "shift"}));
        QTRY_COMPARE_WITH_TIMEOUT(box->text(), QStringLiteral("Shift + F5"), kWaitMs);

        // Modifiers alone make no hotkey: the box ends at 无 and does not keep the Shift + F5 from
        // before.
        QVERIFY(
            xdotool({"keydown", "ctrl", "keydown", "shift", "keyup", "shift", "keyup", "ctrl"}));
        QTRY_COMPARE_WITH_TIMEOUT(box->text(), QStringLiteral("无"), kWaitMs);
        program->stop_workers();
    }

    void a_window_at_the_top_edge_slides_up_and_comes_back() {
        QTemporaryDir folder;
        auto program = start_on_screen(folder);
        yy::MainWindow& window = program->window();
        QVERIFY(!program->window_options().edge_hide_running());
        QTest::mouseClick(control<QCheckBox>(&window, "选择框_贴边隐藏"), Qt::LeftButton);
        QVERIFY(program->window_options().edge_hide_running());
        window.move(200, 0);
        // The pointer is moved away first, since a window under the pointer comes back from the
        // edge.
        QVERIFY(xdotool({"mousemove", "1200", "1000"}));
        const int height = window.frameGeometry().height();
        // Three pixel rows stay on the screen: a window 600 high ends at a top of -597, leaving
        // rows 0 to 2 visible. The pointer sent to row 0 below meets this strip.
        QTRY_COMPARE_WITH_TIMEOUT(window.frameGeometry().top(), 3 - height, kWaitMs);
        QVERIFY(xdotool({"mousemove", "400", "0"}));
        QTRY_COMPARE_WITH_TIMEOUT(window.frameGeometry().top(), 0, kWaitMs);
        QTest::mouseClick(control<QCheckBox>(&window, "选择框_贴边隐藏"), Qt::LeftButton);
        QVERIFY(!program->window_options().edge_hide_running());
        program->stop_workers();
    }

    void the_tray_in_a_real_tray_host() {
        // Declared first and so ended last: the tray host outlives the program and its icon.
        XClient trayer({"trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel",
                        "--width", "200", "--height", "32"});
        QTRY_VERIFY_WITH_TIMEOUT(yy::TrayIcon::available(), kWaitMs);
        QTemporaryDir folder;
        auto program = start_on_screen(folder);
        QSignalSpy finished(program.get(), &yy::Program::finished);
        yy::MainWindow& window = program->window();
        QVERIFY(program->tray().shown());

        // The close box hides to the tray; the boss key still works from there.
        window.close();
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kWaitMs);
        // With a tray the window is really hidden, not minimised as without one, and the program
        // goes on running.
        QVERIFY(!window.isMinimized());
        QCOMPARE(finished.count(), 0);
        auto other = focus_other_window();
        QVERIFY(xdotool({"key", "ctrl+alt+c"}));
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), kWaitMs);
        window.close();
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kWaitMs);

        // A left click on the icon shows the window.
        QTRY_VERIFY_WITH_TIMEOUT(program->tray().place().isValid(), kWaitMs);
        // Button 1 is the left mouse button and 3 the right one. The place is waited for first,
        // because it is known only after the host has taken the icon in.
        click(program->tray().place().center(), "1");
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), kWaitMs);

        // The menu ends the program.
        click(program->tray().place().center(), "3");
        QMenu* menu = program->tray().menu();
        // The menu is laid out when it opens, so the place of its entry is asked for only after
        // that.
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kWaitMs);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("退出程序"));
        const QRect item = menu->actionGeometry(menu->actions()[0]);
        // actionGeometry() counts from the menu's own corner, while xdotool wants a point on the
        // screen.
        click(menu->mapToGlobal(item.center()), "1");
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
        QVERIFY(!program->tray().shown());
        program->stop_workers();
    }

  private:
    static void click(QPoint at, const char* button) {
        // A failed check here returns from this helper only; the caller then goes on to its own
        // wait, which fails as well.
        QVERIFY(xdotool(
            {"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", button}));
    }
};

YY_GUI_TEST(DesktopX11Test);
#include "desktop_x11_test.moc"
