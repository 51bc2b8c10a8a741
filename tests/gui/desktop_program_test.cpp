// The program's desktop side without a window system (offscreen): the 开机自启 button with a
// real autostart folder, the boss key's handler, and the window options the load restores.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/program.h"
#include "gui_lookup.h"
#include "gui_tests.h"
#include "offline_program.h"
#include "platform/global_hotkeys.h"
#include "platform/xdg_autostart.h"
#include "ui/frame/main_window.h"
#include "ui/frame/tray_icon.h"
#include "ui/frame/update_window.h"
#include "ui/frame/window_options.h"
#include "ui/monitor/monitor_controller.h"
#include "ui/widgets/message_box.h"

using yy::MessageBox;
using yy::SourceId;
using yy::test::control;

namespace {

// A file that cannot be opened gives an empty string, so a missing autostart entry fails the
// caller's text comparison instead of stopping here. Binary mode leaves the line ends as they are
// on disk, which the searches for "\n" rely on.
std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

QPushButton* system_start_button(yy::Program& program) {
    return control<QPushButton>(&program.window(), "按钮_开机自启");
}

// Clicks the 开机自启 button and waits for its message.
MessageBox::Shown click_system_start(yy::Program& program) {
    // The click only starts the change; its outcome comes back as a message box. The record is
    // polled until it has something, and the newest box of that batch is returned. A caller that
    // wants only this click's message has to empty the record beforehand.
    QTest::mouseClick(system_start_button(program), Qt::LeftButton);
    std::vector<MessageBox::Shown> shown;
    const auto told = [&] {
        shown = MessageBox::take_shown();
        return !shown.empty();
    };
    // qWaitFor keeps the event loop turning, so the result can be delivered while the test waits
    // up to 20 seconds. qFatal ends the run because QVERIFY returns without a value and cannot be
    // used in a function that returns one.
    if (!QTest::qWaitFor(told, 20000)) {
        qFatal("the 开机自启 button showed no message");
    }
    return shown.back();
}

}  // namespace

// Every test that starts a program gives it a temporary data folder of its own, so no stored
// setting passes from one test to the next. The folder is declared before the program and is
// therefore deleted after it. The workers are stopped before a program goes away. The record of
// message boxes is shared by the whole process, so a test takes its own boxes out.
class DesktopProgramTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the other slots, so every box they cause goes to the record that
    // take_shown() reads.
    void initTestCase() { MessageBox::record_only(); }

    // 科学刀 ticked, registered and unregistered again: the entry is gone, 开机自启 is "假",
    // j开机自启 stays "真", and at the next start 科学刀 starts by itself.
    void autostart_register_unregister_and_restart() {
        // The settings and the autostart entry live in separate folders. The first has to outlast
        // the restart below, the second stands in for the desktop's autostart folder.
        QTemporaryDir data;
        QTemporaryDir config;
        // filePath() only joins the names and creates nothing, so the folder does not exist yet
        // and registering has to make it. The blank in its name is part of the test.
        const std::filesystem::path folder =
            config.filePath(QStringLiteral("auto start")).toStdString();
        auto system = std::make_shared<yy::XdgAutostart>(folder);
        auto program = yy::test::start_offline(data.path().toStdString(), system);
        yy::MainWindow& window = program->window();
        auto* group = control<QGroupBox>(&window, "分组框_自启监控选择");
        control<QCheckBox>(&window, "选择框_开机自启_科学刀")->click();

        // Clicked directly, not through click_system_start(), because that helper waits for the
        // message and would miss the state in between. Nothing returns to the event loop before
        // the next three checks, so they see the button and the group locked while the change is
        // under way.
        QTest::mouseClick(system_start_button(*program), Qt::LeftButton);
        QCOMPARE(system_start_button(*program)->text(), QStringLiteral("修改设置中"));
        QVERIFY(!system_start_button(*program)->isEnabled());
        QVERIFY(!group->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(system_start_button(*program)->text(),
                                  QStringLiteral("取消开机自启"), 20000);
        // Read without a further wait: the message has to be recorded by the time the new caption
        // can be seen. Taking it here also leaves the record empty for the removal further down.
        auto shown = MessageBox::take_shown();
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].text, QStringLiteral("已设置开机自动运行程序"));
        QCOMPARE(shown[0].title, QStringLiteral("注意："));
        QVERIFY(system_start_button(*program)->isEnabled());
        // While the program is registered, the selection stays locked although the button works
        // again; it opens only after the removal.
        QVERIFY(!group->isEnabled());
        // One registration stores both the switch itself and the ticked selection. Source i was
        // not ticked and serves as the counter-check.
        QCOMPARE(program->store().read_text("开机自启"), std::string("真"));
        QCOMPARE(program->store().read_text("j开机自启"), std::string("真"));
        QCOMPARE(program->store().read_text("i开机自启"), std::string("假"));
        // The path is that of the running test binary. It must stand in quotes and be followed
        // directly by the line end, so an entry with extra arguments would not match.
        const std::string entry = read_bytes(system->entry_path());
        const std::string exec =
            "Exec=\"" + QCoreApplication::applicationFilePath().toStdString() + "\"\n";
        // Prints the whole entry on failure, since the bare condition would not tell what was
        // written.
        QVERIFY2(entry.find(exec) != std::string::npos, entry.c_str());
        QVERIFY(entry.find("Name=鹰眼速递程序\n") != std::string::npos);

        const MessageBox::Shown removed = click_system_start(*program);
        QCOMPARE(removed.text, QStringLiteral("已取消开机自动运行程序"));
        QCOMPARE(system_start_button(*program)->text(), QStringLiteral("设置开机自启"));
        QVERIFY(group->isEnabled());
        QVERIFY(!std::filesystem::exists(system->entry_path()));
        QCOMPARE(program->store().read_text("开机自启"), std::string("假"));
        QCOMPARE(program->store().read_text("j开机自启"), std::string("真"));
        // The first program must be gone before a second one opens the same data folder. The
        // autostart object is shared and lives on, so the restart sees the same, now empty,
        // autostart folder.
        program->stop_workers();
        program.reset();

        auto restarted = yy::test::start_offline(data.path().toStdString(), system);
        QVERIFY(restarted->controller().running(SourceId::j));
        QVERIFY(!restarted->controller().running(SourceId::i));
        QCOMPARE(system_start_button(*restarted)->text(), QStringLiteral("设置开机自启"));
        restarted->stop_workers();
    }

    void autostart_folder_that_cannot_be_written() {
        QTemporaryDir data;
        QTemporaryDir config;
        // A file where the folder should be: no entry can be made there, also not by root.
        const std::filesystem::path blocked =
            config.filePath(QStringLiteral("autostart")).toStdString();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the program starts.
        std::ofstream(blocked) << "not a folder";
        auto program = yy::test::start_offline(data.path().toStdString(),
                                               std::make_shared<yy::XdgAutostart>(blocked));
        yy::MainWindow& window = program->window();
        // Read before the tick, to compare with after the failure: a selection ticked for a
        // registration that failed must not reach the store.
        const std::string stored_selection = program->store().read_text("j开机自启");
        control<QCheckBox>(&window, "选择框_开机自启_科学刀")->click();
        const MessageBox::Shown failed = click_system_start(*program);
        QCOMPARE(failed.text, QStringLiteral("修改自启设置失败，请检查是否被拦截"));
        QCOMPARE(failed.title, QStringLiteral("注意："));
        // After a failure the controls are back where they began, button and group both usable, so
        // the user can try again.
        QCOMPARE(system_start_button(*program)->text(), QStringLiteral("设置开机自启"));
        QVERIFY(system_start_button(*program)->isEnabled());
        QVERIFY(control<QGroupBox>(&window, "分组框_自启监控选择")->isEnabled());
        QCOMPARE(program->store().read_text("开机自启"), std::string("假"));
        QCOMPARE(program->store().read_text("j开机自启"), stored_selection);
        // The settings in memory have to agree with the store; otherwise a later save could write
        // the failed registration as done.
        QVERIFY(!program->settings().snapshot().program_auto_start);
        program->stop_workers();
    }

    void an_entry_for_a_path_with_blanks_and_its_removal() {
        QTemporaryDir config;
        yy::XdgAutostart system(config.filePath(QStringLiteral("autostart")).toStdString());
        QVERIFY(system.add("/opt/my programs/鹰眼 速递/yingyan"));
        QVERIFY(
            read_bytes(system.entry_path()).find("Exec=\"/opt/my programs/鹰眼 速递/yingyan\"\n") !=
            std::string::npos);
        QVERIFY(system.remove());
        QVERIFY(!std::filesystem::exists(system.entry_path()));
        // Removing an entry that is already gone counts as success: the wanted state is reached.
        QVERIFY(system.remove());
        // An entry is made of lines, so a line break inside the path would end the Exec line early
        // and turn the rest into a line of its own. Such a path is refused.
        QVERIFY(!system.add("/opt/a\nb"));
    }

    // The stored 窗口置顶 and 贴边隐藏 take effect at the load, not only as check marks.
    void restored_window_options_take_effect() {
        QTemporaryDir data;
        {
            // The inner block ends the first program before the second one starts on the same
            // folder.
            auto program = yy::test::start_offline(data.path().toStdString());
            QVERIFY(!program->window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QVERIFY(!program->window_options().edge_hide_running());
            // Written straight to the store, without touching the check boxes, so the second start
            // has nothing but the stored values to go by.
            QVERIFY(program->store().write_all(
                {{"窗口置顶", std::string("真")}, {"贴边隐藏", std::string("真")}}));
            program->stop_workers();
        }
        auto program = yy::test::start_offline(data.path().toStdString());
        yy::MainWindow& window = program->window();
        QVERIFY(control<QCheckBox>(&window, "选择框_窗口置顶")->isChecked());
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Qt hides a window when its flags change, so a load that sets the stay-on-top flag has to
        // show the window again. The same holds for the click below, which takes the flag away.
        QVERIFY(window.isVisible());
        QVERIFY(program->window_options().edge_hide_running());
        QTest::mouseClick(control<QCheckBox>(&window, "选择框_窗口置顶"), Qt::LeftButton);
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.isVisible());
        program->stop_workers();
    }

    // The hidden update window keeps 9 pixels up and left of the main window and takes its
    // normal or maximised state, never the minimised one.
    void the_update_window_follows_the_main_window() {
        QTemporaryDir data;
        auto program = yy::test::start_offline(data.path().toStdString());
        yy::MainWindow& window = program->window();
        QWidget& update = program->maker().update_window();
        QVERIFY(!update.isVisible());
        window.move(300, 200);
        // A main window at (300, 200) puts the update window at (291, 191). Both positions are
        // read anew at each try, so it does not matter which of the two moves first.
        QTRY_COMPARE(update.pos(), window.pos() - QPoint(9, 9));
        window.showMaximized();
        QTRY_VERIFY(update.windowState().testFlag(Qt::WindowMaximized));
        window.showMinimized();
        // Waits until the main window really is minimised. Only then do the next two checks mean
        // something: the update window has kept the maximised state from before.
        QTRY_VERIFY(window.windowState().testFlag(Qt::WindowMinimized));
        QVERIFY(!update.windowState().testFlag(Qt::WindowMinimized));
        QVERIFY(update.windowState().testFlag(Qt::WindowMaximized));
        window.showNormal();
        QTRY_COMPARE(update.windowState(), Qt::WindowNoState);
        // Following the main window must not bring the hidden window onto the screen.
        QVERIFY(!update.isVisible());
        program->stop_workers();
    }

    // Without a desktop hotkey service nothing registers; the identifiers are 0 and a save
    // shows nothing about it.
    void the_boss_key_handler_and_refused_registrations() {
        QTemporaryDir data;
        auto program = yy::test::start_offline(data.path().toStdString());
        QCOMPARE(program->hotkeys().table().boss_key_ids(), std::vector<int>{0});
        QCOMPARE(program->hotkeys().table().quick_close_ids(), std::vector<int>{0});
        QVERIFY(!yy::TrayIcon::available());
        // With neither hotkey nor tray the handler is called directly. It has to hide the window
        // all the same, and the second call has to bring it back.
        program->toggle_boss_key();
        QVERIFY(!program->window().isVisible());
        QVERIFY(!program->tray().shown());
        program->toggle_boss_key();
        QVERIFY(program->window().isVisible());
        QVERIFY(MessageBox::take_shown().empty());
        program->stop_workers();
    }

    // In a Wayland session without global keys or a tray the start says so once, with what to
    // do instead; the settings page of the keys keeps saying it.
    void a_wayland_session_without_keys_or_tray_is_told_once() {
        // Set before the program starts, because the start decides by it what to report. It
        // belongs to the whole process and is removed at the end for the tests that follow.
        qputenv("XDG_SESSION_TYPE", "wayland");
        QTemporaryDir data;
        // Both starts use the same folder, which is how the second one can know that the user was
        // told already.
        for (int start = 0; start < 2; ++start) {
            auto program = yy::test::start_offline(data.path().toStdString());
            auto* limits = control<QLabel>(&program->window(), "透明标签_桌面限制");
            // isVisible() would also be false while the label's page is closed; isHidden() tells
            // only whether the label itself was hidden.
            QVERIFY(!limits->isHidden());
            QVERIFY(limits->text().contains(QStringLiteral("老板键和快捷关闭键在此会话中无效")));
            QVERIFY(limits->text().contains(QStringLiteral("yingyan --toggle")));
            QVERIFY(limits->text().contains(QStringLiteral("点 × 时窗口最小化")));
            if (start == 0) {
                std::vector<MessageBox::Shown> shown;
                // The lambda is called anew at each try. take_shown() empties the record, so the
                // boxes are collected in a list outside it, where the count below finds them all.
                QTRY_VERIFY([&] {
                    for (MessageBox::Shown& box : MessageBox::take_shown()) {
                        shown.push_back(std::move(box));
                    }
                    return !shown.empty();
                }());
                QCOMPARE(shown.size(), std::size_t{1});
                QVERIFY(shown[0].text.contains(QStringLiteral("此桌面会话不能提供以下功能")));
                QVERIFY(shown[0].text.contains(QStringLiteral("yingyan --quit")));
            } else {
                // A box that must not come cannot be waited for, so the event loop gets 200 ms in
                // which a late one would show up.
                QTest::qWait(200);
                QVERIFY(MessageBox::take_shown().empty());
            }
            program->stop_workers();
        }
        qunsetenv("XDG_SESSION_TYPE");
    }

    void outside_a_wayland_session_nothing_is_said() {
        QTemporaryDir data;
        auto program = yy::test::start_offline(data.path().toStdString());
        QVERIFY(control<QLabel>(&program->window(), "透明标签_桌面限制")->isHidden());
        QTest::qWait(200);
        QVERIFY(MessageBox::take_shown().empty());
        program->stop_workers();
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output is included below, after
// the class is complete.
YY_GUI_TEST(DesktopProgramTest);
#include "desktop_program_test.moc"
