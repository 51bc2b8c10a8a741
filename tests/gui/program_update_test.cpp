// The start sequence and the three-hourly check of the assembled program, with two local servers
// as the maker's update servers.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "app/program.h"
#include "gui_lookup.h"
#include "gui_tests.h"
#include "offline_program.h"
#include "store/config_layout.h"
#include "support/maker_server.h"
#include "ui/frame/main_window.h"
#include "ui/frame/update_window.h"
#include "ui/toast/toast_manager.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/url_opener.h"
#include "web/web_init.h"

using yy::MessageBox;
using yy::test::control;
using yy::test::MakerServer;

namespace {

// Port 1 on the local machine, where nothing is expected to listen, so a request fails without
// leaving the computer.
constexpr const char* kDeadServer = "http://127.0.0.1:1";
// The version matches the running program, V1.7. The address between the 网址 marks is what the help
// button opens, and the text between the bars becomes the notice in the window.
constexpr const char* kCurrentPage = "OV1.7O【网址#】http://help.example/doc【网址@】|今日公告|";
constexpr const char* kNewerPage = "OV1.8O【开头】#V1.8#\n#更快#【结尾】";
// A page that answers but names no version, which the program treats differently from no answer.
constexpr const char* kNoVersionPage = "维护中";
const QString kNoAnswerText =
    QStringLiteral("无法连接到服务器！\r\n请加QQKEFU0000，获取最新版本！");

// Goes through the application's top-level widgets, which include hidden ones. False therefore
// means that no main window exists, not merely that none is showing.
bool main_window_exists() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<yy::MainWindow*>(widget) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Each test gives its servers to start(), waits on the two spies for the outcome and leaves the
// clearing up to cleanup(). The folder is shared by the tests of the class, so the configuration
// file has to be removed between them.
class ProgramUpdateTest : public QObject {
    Q_OBJECT

    QTemporaryDir directory;
    // Filled by the hook set in init() with the addresses the program wanted to open, in place of
    // a browser.
    std::vector<QUrl> opened;
    std::unique_ptr<yy::Program> program;
    std::unique_ptr<QSignalSpy> started;
    std::unique_ptr<QSignalSpy> finished;

    void start(const std::string& primary, const std::string& secondary,
               std::chrono::milliseconds period = std::chrono::hours(3)) {
        yy::ProgramSetup setup = yy::test::offline_setup(directory.path().toStdString());
        setup.maker.update_servers = {primary, secondary};
        // With the default of three hours no periodic check falls within a test. The tests of that
        // check pass 200 ms instead.
        setup.maker.update_period = period;
        program = std::make_unique<yy::Program>(std::move(setup));
        // The spies are connected between construction and start(), so a signal sent during the
        // start is counted too.
        started = std::make_unique<QSignalSpy>(program.get(), &yy::Program::started);
        finished = std::make_unique<QSignalSpy>(program.get(), &yy::Program::finished);
        QVERIFY(program->start());
    }

    yy::UpdateWindow& update_window() { return program->maker().update_window(); }

    // The list is emptied first, so the result holds just what this click opened. That works
    // because the hook is called while click() is still running.
    std::vector<QUrl> click(const char* name) {
        opened.clear();
        control<QPushButton>(&program->window(), name)->click();
        return opened;
    }

  private slots:
    void initTestCase() { yy::init_web(); }

    void init() {
        QVERIFY(directory.isValid());
        MessageBox::record_only();
        MessageBox::take_shown();
        opened.clear();
        // The hook captures this test object, so cleanup() has to take it out again.
        yy::set_url_open_hook([this](const QUrl& url) { opened.push_back(url); });
    }

    void cleanup() {
        // The program goes first: it must not hold the configuration file when that is removed,
        // nor use the hook after it is cleared.
        program.reset();
        yy::set_url_open_hook({});
        std::filesystem::remove(directory.filePath(QStringLiteral("Config.edb")).toStdString());
    }

    void the_current_version_opens_the_window() {
        MakerServer primary(kCurrentPage);
        start(primary.base(), kDeadServer);
        // start() returns before the server has answered. The started signal comes when the
        // version was found to be current, and the window is looked at after that.
        QTRY_COMPARE_WITH_TIMEOUT(started->count(), 1, 30000);
        QVERIFY(program->window().isVisible());
        QVERIFY(!update_window().isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(
            control<QLabel>(&program->window(), "透明标签_拾贝阁官网")->text(),
            QStringLiteral("在线公告：今日公告"), 30000);
        QCOMPARE(click("超级按钮_首页帮助文档"),
                 std::vector{QUrl(QStringLiteral("http://help.example/doc"))});
        // The official site button opens the server whose answer was used, here the primary.
        QCOMPARE(click("超级按钮_官网网址"),
                 std::vector{QUrl(QString::fromStdString(primary.base()))});
        QVERIFY(MessageBox::take_shown().empty());
    }

    void another_version_offers_the_update_and_never_opens_the_main_window() {
        MakerServer primary(kNewerPage);
        start(primary.base(), kDeadServer);
        QTRY_VERIFY_WITH_TIMEOUT(update_window().isVisible(), 30000);
        QCOMPARE(update_window().windowTitle(), QStringLiteral("更新检测 当前版本：V1.7"));
        QCOMPARE(update_window().notes_box()->toPlainText(),
                 QStringLiteral("【最新版本：】V1.8\n\n【更新说明：】\n\n2、更快\n\n"));
        // The window must not have been built at all, since a start with an outdated version stops
        // at the offer.
        QVERIFY(!main_window_exists());
        QCOMPARE(started->count(), 0);

        update_window().update_button()->click();
        const auto shown = MessageBox::take_shown();
        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown[0].title, QStringLiteral("注意："));
        QCOMPARE(shown[0].text, QStringLiteral("如网址失效，请加QQKEFU0000获取最新版本！"));
        QCOMPARE(opened, std::vector{QUrl(QString::fromStdString(primary.base()))});
        // The end is signalled within the click itself, so no waiting is needed, and it comes
        // after the message and the opened address.
        QCOMPARE(finished->count(), 1);
        QVERIFY(!main_window_exists());
    }

    void no_answer_at_start_shows_the_message_and_ends() {
        // The secondary is up and would report the current version, yet the start still ends. It
        // is no substitute for a primary that cannot be reached.
        MakerServer secondary(kCurrentPage);
        start(kDeadServer, secondary.base());
        QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 30000);
        const auto shown = MessageBox::take_shown();
        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown[0].title, QStringLiteral("注意："));
        QCOMPARE(shown[0].text, kNoAnswerText);
        QVERIFY(!main_window_exists());
        QCOMPARE(started->count(), 0);
    }

    void the_secondary_decides_when_the_primary_names_no_version() {
        // Here the primary does answer, only without a version, and that is the case in which the
        // secondary is asked.
        MakerServer primary(kNoVersionPage);
        MakerServer secondary(kCurrentPage);
        start(primary.base(), secondary.base());
        QTRY_COMPARE_WITH_TIMEOUT(started->count(), 1, 30000);
        // The secondary's page carries a help address, but it is not taken over: both help buttons
        // open nothing. The official site button does follow the secondary.
        QCOMPARE(click("超级按钮_工具栏帮助文档").size(), 0u);
        QCOMPARE(click("超级按钮_首页帮助文档").size(), 0u);
        QCOMPARE(click("超级按钮_官网网址"),
                 std::vector{QUrl(QString::fromStdString(secondary.base()))});
    }

    void no_version_anywhere_at_start_ends_without_a_message() {
        MakerServer primary(kNoVersionPage);
        start(primary.base(), kDeadServer);
        // The primary did answer, so the message about an unreachable server would be wrong. The
        // program ends silently, unlike a start with no answer from the primary.
        QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 30000);
        QVERIFY(MessageBox::take_shown().empty());
        QVERIFY(!main_window_exists());
    }

    void the_periodic_check_warns_offers_the_update_and_the_close_box_ends_after_saving() {
        MakerServer primary(kCurrentPage);
        start(primary.base(), kDeadServer, std::chrono::milliseconds(200));
        QTRY_COMPARE_WITH_TIMEOUT(started->count(), 1, 30000);

        // No answer: the message, and the program runs on.
        primary.serve("");
        std::vector<MessageBox::Shown> shown;
        // take_shown empties the record, and the waiting macro evaluates its condition repeatedly.
        // Collecting the boxes in a list of its own keeps those found by an earlier poll.
        const auto message_shown = [&shown] {
            for (MessageBox::Shown& box : MessageBox::take_shown()) {
                shown.push_back(std::move(box));
            }
            return !shown.empty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(message_shown(), 30000);
        QCOMPARE(shown[0].title, QStringLiteral("注意："));
        QCOMPARE(shown[0].text, kNoAnswerText);
        QVERIFY(program->window().isVisible());
        QCOMPARE(finished->count(), 0);

        // The changed keywords serve as a marker for the save at the end. An ordinary save would
        // be refused because of the key conflict, so finding them in the store shows that the
        // final save goes ahead regardless.
        program->settings().update([](yy::AppSettings& s) {
            s.source(yy::SourceId::a).keywords = "kept";
            s.quick_close_key = "F10";  // the same key twice refuses the save
        });
        primary.serve(kNewerPage);
        QTRY_VERIFY_WITH_TIMEOUT(update_window().isVisible(), 30000);
        // Once the update is offered the main window is hidden and disabled and open toasts are
        // closed, leaving the offer as the only way on.
        QVERIFY(!program->window().isVisible());
        QVERIFY(!program->window().isEnabled());
        QVERIFY(program->toasts().open_toasts().empty());
        QCOMPARE(update_window().notes_box()->toPlainText(),
                 QStringLiteral("【最新版本：】V1.8\n\n【更新说明：】\n\n2、更快\n\n"));
        // The offer stands: no further check runs.
        primary.serve("");
        // One second covers five periods of 200 ms. Boxes recorded up to then, which may include
        // repeats from before the offer, are dropped.
        QTest::qWait(1000);
        MessageBox::take_shown();

        update_window().close();
        // Closing the offer ends the program just as accepting it does, but saves the settings on
        // the way.
        QCOMPARE(finished->count(), 1);
        QCOMPARE(program->store().read_text("a关键词语"), std::string("kept"));
    }

    void the_periodic_check_without_any_version_saves_and_ends() {
        MakerServer primary(kCurrentPage);
        start(primary.base(), kDeadServer, std::chrono::milliseconds(200));
        QTRY_COMPARE_WITH_TIMEOUT(started->count(), 1, 30000);
        program->settings().update([](yy::AppSettings& s) {
            s.source(yy::SourceId::a).keywords = "kept";
            s.quick_close_key = "F10";  // the same key twice refuses the save
        });
        primary.serve(kNoVersionPage);
        // A page without a version ends a running program too, silently and after saving, whereas
        // no answer only brings a message and lets it run on.
        QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 30000);
        QVERIFY(MessageBox::take_shown().empty());
        QCOMPARE(program->store().read_text("a关键词语"), std::string("kept"));
    }

    // The main window refuses its close box (it goes to the tray), which must not keep the
    // program alive.
    void the_recheck_without_any_version_ends_the_event_loop_with_the_window_open() {
        MakerServer primary(kCurrentPage);
        start(primary.base(), kDeadServer);
        QTRY_COMPARE_WITH_TIMEOUT(started->count(), 1, 30000);
        QVERIFY(program->window().isVisible());
        primary.serve(kNoVersionPage);
        // Asks for the check directly, as the three-hourly timer would not fire during the test.
        program->maker().check_again();
        // The loop has to return by itself with exit code 0 while the main window is still open.
        QCOMPARE(yy::test::run_event_loop(*program), 0);
        QCOMPARE(finished->count(), 1);
        QVERIFY(MessageBox::take_shown().empty());
    }
};

YY_GUI_TEST(ProgramUpdateTest);
#include "program_update_test.moc"
