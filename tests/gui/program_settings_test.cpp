// The assembled program and its files: the first start in an empty folder, settings kept over a
// save and a restart, the save and exit questions, and the start-up failures.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program.h"
#include "cli/config_command.h"
#include "gui_lookup.h"
#include "gui_tests.h"
#include "monitor/catalog.h"
#include "offline_program.h"
#include "store/journal_store.h"
#include "support/push_peer.h"
#include "ui/frame/main_window.h"
#include "ui/widgets/message_box.h"
#include "web/web_init.h"

using yy::MessageBox;
using yy::SourceId;
using yy::test::control;

namespace {

// Gives the started program, owned by the caller, or null when the start failed; the failure tests
// rely on the null.
std::unique_ptr<yy::Program> start_in(const std::string& directory) {
    return yy::test::start_offline(directory);
}

using yy::test::records;

// Counts exact matches only. The cast gives QCOMPARE the same type on both sides, which it
// requires.
std::size_t count(const std::vector<std::string>& texts, const std::string& text) {
    return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
}

// Replaces the whole content. The stream lives only for this statement, so the file is closed
// before a program opens it.
void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Reads the file unchanged, so a test can show that a failed start left it byte for byte as it
// was.
std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Edits made through the widgets, and what the controls hold after a save and a restart.
struct Edit {
    // The object name under which the window's control is found; it also serves as the failure
    // message for check boxes.
    const char* control;
    const char* text;  // typed into an edit box; nullptr: a check box that gets ticked
};

// The table is used twice, to make the edits and to check them after the restart, so a new row
// covers both. Check boxes listed here must be unticked by default, since the click toggles them.
// Texts such as "60x" and "*任务" must come back just as typed.
const Edit kEdits[] = {
    {"编辑框_监控间隔_活动线报", "30"},
    {"编辑框_弹窗停留_科学刀", "15"},
    {"编辑框_关键词语_赚客大家谈", "京东*淘宝"},
    {"编辑框_关键词语_做任务赚果", "*任务"},
    {"编辑框_监控间隔_券妈妈", "60x"},
    {"选择框_音效提醒_果果换物", nullptr},
    {"选择框_弹窗提醒_爱Q生活网", nullptr},
    {"选择框_邮件提醒_QQ业务乐园", nullptr},
    {"选择框_弹窗提醒_拾贝阁", nullptr},
    {"选择框_邮件提醒_拾贝阁", nullptr},
    {"编辑框_QQ号码", "123456789"},
    {"编辑框_授权码", "abcdefgh"},
    {"编辑框_接收方", "me@example.com"},
    {"选择框_来源异常提醒", nullptr},
    {"选择框_窗口置顶", nullptr},
    {"选择框_贴边隐藏", nullptr},
    {"选择框_老板键不弹窗", nullptr},
    {"编辑框_文档地址", "http://example.com/doc"},
    {"编辑框_读取间隔", "600"},
    {"选择框_推送_bark", nullptr},
    {"编辑框_推送_bark.key", "barkkey"},
    {"编辑框_推送_ntfy.server", "http://ntfy.example"},
    {"选择框_推送提醒_活动线报", nullptr},
    {"选择框_推送提醒_拾贝阁", nullptr},
};

}  // namespace

// The tests act as a user does, through named controls, and then look at the window, the recorded
// message boxes, the journal and the stored fields. Each test has its own temporary folders, so no
// settings pass from one to another; what they share is the static message box record, which
// init() empties.
class ProgramSettingsTest : public QObject {
    Q_OBJECT

  private:
    // Chinese text comes as an input method's commit, as it does from a user.
    static void type_into(QLineEdit* box, const char* text) {
        // Clears the box first, so the committed text replaces the default instead of being added
        // to it.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QInputMethodEvent input;
        input.setCommitString(QString::fromUtf8(text));
        // sendEvent delivers at once, so the box holds the text when this returns and the caller
        // needs no wait.
        QCoreApplication::sendEvent(box, &input);
    }
    static void click(QWidget* root, const char* name) {
        // The lookup by the common base class lets one helper serve check boxes and radio buttons.
        // The click goes near the left edge, at half the height, where their indicators are.
        auto* button = control<QAbstractButton>(root, name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

  private slots:
    void initTestCase() {
        yy::init_web();
        MessageBox::record_only();
    }
    // Qt Test calls this before each test. Messages left over from the previous one are thrown
    // away, so the counts in a test start at zero.
    void init() { MessageBox::take_shown(); }

    void a_first_start_makes_the_files_and_shows_the_defaults() {
        QTemporaryDir folder;
        auto program = start_in(folder.path().toStdString());
        QVERIFY(program);
        QVERIFY(
            std::filesystem::exists(folder.filePath(QStringLiteral("Config.edb")).toStdString()));
        QVERIFY(
            std::filesystem::exists(folder.filePath(QStringLiteral("Journal.edb")).toStdString()));
        // Making the files anew is a normal start and must not be reported to the user.
        QVERIFY(MessageBox::take_shown().empty());
        yy::MainWindow& window = program->window();
        QVERIFY(window.isVisible());
        QCOMPARE(window.theme(), yy::ThemeId::gray_black);
        QVERIFY(control<QRadioButton>(&window, "单选框_灰黑主题")->isChecked());
        QCOMPARE(control<QWidget>(&window, "超级按钮_主题切换")->toolTip(),
                 QStringLiteral("切换到黑橙主题"));
        // Every source must have its full set of controls. Their names are put together from the
        // source's name, and sbg is the exception in the expectations: it stays 10 instead of 20
        // seconds and its button says that it is already being monitored.
        for (SourceId id : yy::kAllSources) {
            const QString name = QString::fromUtf8(yy::source_name(id).data());
            const bool home = id == SourceId::sbg;
            QCOMPARE(
                window.findChild<QLineEdit*>(QStringLiteral("编辑框_监控间隔_") + name)->text(),
                QStringLiteral("10"));
            QCOMPARE(
                window.findChild<QLineEdit*>(QStringLiteral("编辑框_弹窗停留_") + name)->text(),
                home ? QStringLiteral("10") : QStringLiteral("20"));
            // Three cases: the home page's box explains that it cannot be customised, a forum
            // board's box starts empty for the user's keywords, and the box of another source says
            // that none are needed.
            const QString keywords =
                home ? QStringLiteral("本页不支持自定义 不支持停止监控")
                     : (yy::is_forum_board(id) ? QString()
                                               : QStringLiteral("更新频率较低 无需设置关键词"));
            QCOMPARE(
                window.findChild<QLineEdit*>(QStringLiteral("编辑框_关键词语_") + name)->text(),
                keywords);
            QCOMPARE(
                window.findChild<QPushButton*>(QStringLiteral("按钮_开始监控_") + name)->text(),
                home ? QStringLiteral("正在监控") : QStringLiteral("开始监控"));
        }
        QCOMPARE(control<QLineEdit>(&window, "编辑框_老板键")->text(),
                 QStringLiteral("Ctrl + Alt + C"));
        QCOMPARE(control<QLineEdit>(&window, "编辑框_快捷关闭")->text(),
                 QStringLiteral("Ctrl + Alt + Q"));
        QCOMPARE(control<QLineEdit>(&window, "编辑框_接收方")->text(), QStringLiteral("@qq.com"));
        QCOMPARE(control<QLineEdit>(&window, "编辑框_QQ号码")->text(), QString());
        QCOMPARE(control<QLabel>(&window, "透明标签_账号信息")->text(),
                 QStringLiteral("赚客吧账号：未登录"));
        QCOMPARE(control<QPushButton>(&window, "按钮_开机自启")->text(),
                 QStringLiteral("设置开机自启"));
        QVERIFY(control<QGroupBox>(&window, "分组框_自启监控选择")->isEnabled());
        QCOMPARE(records(*program), (std::vector<std::string>{"1", "读取程序配置"}));
        // Journal numbers start at 1, so after the two entries above the last one has number 2.
        QCOMPARE(program->store().journal().records().back().id, 2);
    }

    void edited_settings_survive_a_save_and_a_restart() {
        QTemporaryDir folder;
        {
            // The inner block destroys the first program before the second opens the same folder,
            // so what is read later comes from the files and not from memory.
            auto program = start_in(folder.path().toStdString());
            yy::MainWindow& window = program->window();
            for (const Edit& edit : kEdits) {
                if (edit.text) {
                    type_into(control<QLineEdit>(&window, edit.control), edit.text);
                } else {
                    click(&window, edit.control);
                }
            }
            // This box holds a notice rather than a setting, so text typed here must be gone after
            // the restart, which the second half checks.
            type_into(control<QLineEdit>(&window, "编辑框_关键词语_科学刀"), "不会保存");
            click(&window, "单选框_黑橙主题");
            // The event loop runs until the window is visible after the theme change, since the
            // clicks below need it on screen.
            QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 3000);
            QCOMPARE(window.theme(), yy::ThemeId::black_orange);
            // The remote document's address and interval have a save button of their own. The 600
            // from the table is above the minimum, so this click adds no message to the one
            // expected below.
            QTest::mouseClick(control<QPushButton>(&window, "按钮_保存远程配置"), Qt::LeftButton);
            // The answer must be set before the click, because the question is asked and answered
            // while the click is being handled.
            MessageBox::set_next_answer(MessageBox::Answer::ok);
            QTest::mouseClick(control<QAbstractButton>(&window, "超级按钮_保存配置"),
                              Qt::LeftButton);
            const auto shown = MessageBox::take_shown();
            QCOMPARE(shown.size(), std::size_t{1});
            QCOMPARE(shown[0].text, QStringLiteral("确定要保存当前配置吗？"));
            QCOMPARE(shown[0].title, QStringLiteral("确定要保存当前配置吗？"));
            // One entry means one save of the configuration; the remote settings' button does not
            // write this entry.
            QCOMPARE(count(records(*program), "保存程序配置"), std::size_t{1});
            program->stop_workers();
        }
        auto program = start_in(folder.path().toStdString());
        yy::MainWindow& window = program->window();
        for (const Edit& edit : kEdits) {
            if (edit.text) {
                QCOMPARE(control<QLineEdit>(&window, edit.control)->text(),
                         QString::fromUtf8(edit.text));
            } else {
                // Passes the control's name as the message, since a bare failure in this loop
                // would not tell which box was wrong.
                QVERIFY2(control<QCheckBox>(&window, edit.control)->isChecked(), edit.control);
            }
        }
        QCOMPARE(control<QLineEdit>(&window, "编辑框_关键词语_科学刀")->text(),
                 QStringLiteral("更新频率较低 无需设置关键词"));
        QCOMPARE(window.theme(), yy::ThemeId::black_orange);
        QVERIFY(control<QRadioButton>(&window, "单选框_黑橙主题")->isChecked());
        // A box that was never clicked must stay unticked, which rules out a load that simply
        // ticks them all.
        QVERIFY(!control<QCheckBox>(&window, "选择框_音效提醒_活动线报")->isChecked());
        program->stop_workers();
    }

    void settings_set_from_a_terminal_show_in_the_window() {
        QTemporaryDir folder;
        const std::string dir = folder.path().toStdString();
        // The names are those of the stored fields, not of the controls: "b监控间隔" appears in the
        // interval box of 活动线报, 真 ticks a box, and theme number 2 is the black and orange one.
        const std::vector<std::pair<std::string, std::string>> sets = {
            {"b监控间隔", "30"}, {"QQ号码", "12345"}, {"b推送提醒", "真"},   {"bark.on", "真"},
            {"bark.key", "k"},   {"主题ID", "2"},     {"来源异常提醒", "真"}};
        for (const auto& [field, value] : sets) {
            std::ostringstream out, err;
            // Each command writes to the folder and ends before the program starts on it. A result
            // of 0 is success; a refused field or value would stop the test here instead of
            // showing up as a wrong control.
            QCOMPARE(yy::run_config_command({"set", field, value, "--dir", dir}, "/", out, err), 0);
        }
        auto program = start_in(dir);
        yy::MainWindow& window = program->window();
        QCOMPARE(control<QLineEdit>(&window, "编辑框_监控间隔_活动线报")->text(),
                 QStringLiteral("30"));
        QCOMPARE(control<QLineEdit>(&window, "编辑框_QQ号码")->text(), QStringLiteral("12345"));
        QVERIFY(control<QCheckBox>(&window, "选择框_推送提醒_活动线报")->isChecked());
        QVERIFY(control<QCheckBox>(&window, "选择框_推送_bark")->isChecked());
        QVERIFY(control<QCheckBox>(&window, "选择框_来源异常提醒")->isChecked());
        QCOMPARE(control<QLineEdit>(&window, "编辑框_推送_bark.key")->text(), QStringLiteral("k"));
        QCOMPARE(window.theme(), yy::ThemeId::black_orange);
        program->stop_workers();
    }

    void test_push_runs_off_the_ui_thread_and_shows_the_answer() {
        QTemporaryDir folder;
        yy::test::PushPeer peer;
        auto program = start_in(folder.path().toStdString());
        yy::MainWindow& window = program->window();
        // Sends the push to the local peer instead of the public service. The temporary string
        // lives until the end of the statement, long enough for type_into to copy the text.
        type_into(control<QLineEdit>(&window, "编辑框_推送_bark.server"),
                  (peer.base_url() + "/bark").c_str());
        type_into(control<QLineEdit>(&window, "编辑框_推送_bark.key"), peer.secret().c_str());
        auto* button = control<QPushButton>(&window, "按钮_测试推送_bark");
        auto* answer = control<QLabel>(&window, "透明标签_测试推送_bark");
        QTest::mouseClick(button, Qt::LeftButton);
        // The button is already disabled when the click returns, so the push is still under way
        // and did not block the window. Being enabled again is the sign that the answer has come.
        QVERIFY(!button->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 30000);
        QCOMPARE(answer->text(), QStringLiteral("推送成功"));
        // Checked before the second click, so the one push counted is the one with the right key.
        QCOMPARE(peer.pushes().size(), std::size_t{1});
        type_into(control<QLineEdit>(&window, "编辑框_推送_bark.key"), "wrong");
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 30000);
        // Only the beginning is compared, as the reason after it depends on the peer's answer.
        QVERIFY(answer->text().startsWith(QStringLiteral("推送失败：")));
        program->stop_workers();
    }

    // The forum cannot be asked, so the account stays logged out; the stored login must still
    // come through every save unchanged.
    void a_stored_login_survives_the_saves() {
        QTemporaryDir folder;
        // A long value, so a save that cut off the stored login would be noticed.
        const std::string cookie_a(500, 'a');
        // This first program exists only for this statement: it writes the login straight to the
        // store and is destroyed before the next start reads it.
        QVERIFY(start_in(folder.path().toStdString())
                    ->store()
                    .write_all({{"CookieA", cookie_a}, {"CookieB", std::string("tail=1")}}));
        auto program = start_in(folder.path().toStdString());
        QCOMPARE(control<QLabel>(&program->window(), "透明标签_账号信息")->text(),
                 QStringLiteral("赚客吧账号：未登录"));
        // A stored login that cannot be confirmed is reported once at the start, but it is not
        // removed.
        const auto shown = MessageBox::take_shown();
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].text, QStringLiteral("赚客吧账号已失效，请重新登录！"));
        QVERIFY(program->save());
        // Closing the window saves as well, so together with the call above two saves are
        // recorded, and the login has to pass through both.
        program->window().close();
        QCOMPARE(count(records(*program), "保存程序配置"), std::size_t{2});
        QCOMPARE(program->store().read_text("CookieA"), cookie_a);
        QCOMPARE(program->store().read_text("CookieB"), std::string("tail=1"));
        program->stop_workers();
    }

    // The stored 开机自启 choices as the load shows them, the automatic start they cause, and a
    // save that leaves them to the autostart switch.
    void stored_autostart_choices_show_start_and_stay() {
        QTemporaryDir folder;
        // The first field is the general switch, the others are the choices per source: j and b
        // are on, m is off. The unticked one shows that the stored values are read, not just the
        // presence of the field.
        const std::vector<yy::ConfigWrite> stored = {{"开机自启", std::string("真")},
                                                     {"j开机自启", std::string("真")},
                                                     {"b开机自启", std::string("真")},
                                                     {"m开机自启", std::string("假")}};
        QVERIFY(start_in(folder.path().toStdString())->store().write_all(stored));
        auto program = start_in(folder.path().toStdString());
        yy::MainWindow& window = program->window();
        // The caption names what a click would do, so it offers to cancel while autostart is on.
        // The group with the choices is locked during that time.
        QCOMPARE(control<QPushButton>(&window, "按钮_开机自启")->text(),
                 QStringLiteral("取消开机自启"));
        QVERIFY(!control<QGroupBox>(&window, "分组框_自启监控选择")->isEnabled());
        QVERIFY(control<QCheckBox>(&window, "选择框_开机自启_活动线报")->isChecked());
        QVERIFY(control<QCheckBox>(&window, "选择框_开机自启_科学刀")->isChecked());
        QVERIFY(!control<QCheckBox>(&window, "选择框_开机自启_券妈妈")->isChecked());
        // The two ticked sources differ: 科学刀 starts by itself, while 活动线报 needs a login, so its
        // button stays at start and the message below asks for one.
        QCOMPARE(control<QPushButton>(&window, "按钮_开始监控_科学刀")->text(),
                 QStringLiteral("停止监控"));
        QCOMPARE(control<QPushButton>(&window, "按钮_开始监控_活动线报")->text(),
                 QStringLiteral("开始监控"));
        const auto shown = MessageBox::take_shown();
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].text, QStringLiteral("请先登录赚吧账号！"));
        QCOMPARE(shown[0].title, QStringLiteral("注意"));
        const std::vector<std::string> texts = records(*program);
        // Only the last two entries matter. The source's start is recorded before the entry for
        // the finished load, because it happens as part of loading.
        QCOMPARE(std::vector<std::string>(texts.end() - 2, texts.end()),
                 (std::vector<std::string>{"科学刀开始监控", "读取程序配置"}));

        QVERIFY(program->save());
        // Every stored choice must read back with its old value after a save. The comparison is
        // with an optional, so a field that had vanished would fail too.
        for (const yy::ConfigWrite& write : stored) {
            QCOMPARE(program->store().read(write.field), std::optional(write.value));
        }
        program->stop_workers();
    }

    void refused_and_cancelled_saves_write_nothing() {
        QTemporaryDir folder;
        auto program = start_in(folder.path().toStdString());
        yy::MainWindow& window = program->window();
        auto* save = control<QAbstractButton>(&window, "超级按钮_保存配置");
        // First case: the user says no to the question. One message is shown and no save is
        // recorded.
        MessageBox::set_next_answer(MessageBox::Answer::cancel);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(MessageBox::take_shown().size(), std::size_t{1});
        QCOMPARE(count(records(*program), "保存程序配置"), std::size_t{0});

        // Second case: this is the default of the other shortcut box, 编辑框_老板键, so the two keys now
        // collide.
        control<QLineEdit>(&window, "编辑框_快捷关闭")->setText(QStringLiteral("Ctrl + Alt + C"));
        MessageBox::set_next_answer(MessageBox::Answer::ok);
        QTest::mouseClick(save, Qt::LeftButton);
        auto shown = MessageBox::take_shown();
        // The question comes first and the refusal second: the collision is looked for only after
        // the user has agreed to save.
        QCOMPARE(shown.size(), std::size_t{2});
        QCOMPARE(shown[1].text, QStringLiteral("按键设置存在冲突无法保存"));
        QCOMPARE(shown[1].title, QStringLiteral("警告"));
        QCOMPARE(count(records(*program), "保存程序配置"), std::size_t{0});
        // The store still has the former shortcut, so the refusal came before anything was
        // written.
        QCOMPARE(program->store().read_text("快捷关闭键"), std::string("Ctrl + Alt + Q"));

        auto* interval = control<QLineEdit>(&window, "编辑框_读取间隔");
        // Third case, the remote interval: 299 is one second below the minimum of 300, which is
        // five minutes, and "abc" is no number. Both put 300 back into the box with a warning, and
        // the corrected value is not stored either.
        for (const char* typed : {"299", "abc"}) {
            interval->setText(QString::fromUtf8(typed));
            QTest::mouseClick(control<QPushButton>(&window, "按钮_保存远程配置"), Qt::LeftButton);
            QCOMPARE(interval->text(), QStringLiteral("300"));
            shown = MessageBox::take_shown();
            QCOMPARE(shown.size(), std::size_t{1});
            QCOMPARE(shown[0].text,
                     QStringLiteral("为保证程序稳定运行\r\n读取间隔时长不能少于5分钟"));
            QCOMPARE(shown[0].title, QStringLiteral("注意："));
            QCOMPARE(program->store().read_text("读取间隔"), std::string());
        }
        program->stop_workers();
    }

    void exit_asks_first_and_the_close_box_saves() {
        QTemporaryDir folder;
        auto program = start_in(folder.path().toStdString());
        yy::MainWindow& window = program->window();
        // Connected before any action, so the later check for a count of 0 really means that the
        // signal has not come yet.
        QSignalSpy finished(program.get(), &yy::Program::finished);

        // Without a notification area (offscreen) the close box minimises and saves.
        window.close();
        QVERIFY(window.isMinimized());
        QCOMPARE(count(records(*program), "保存程序配置"), std::size_t{1});
        // Brings the window back from the minimised state, so the exit button can be clicked and
        // the visibility checks mean something.
        window.showNormal();

        auto* exit = control<QAbstractButton>(&window, "超级按钮_退出程序");
        MessageBox::set_next_answer(MessageBox::Answer::cancel);
        QTest::mouseClick(exit, Qt::LeftButton);
        auto shown = MessageBox::take_shown();
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].text,
                 QString(15, QLatin1Char(' ')) + QStringLiteral("确定要关闭程序吗？"));
        QCOMPARE(shown[0].title, QStringLiteral("确定要关闭程序吗？"));
        // After a cancel the window stays and no further save is made: the count is still the 1
        // from the close box.
        QVERIFY(window.isVisible());
        QCOMPARE(count(records(*program), "保存程序配置"), std::size_t{1});

        // OK: the window goes and the configuration is saved at once, the end follows a
        // second later.
        MessageBox::set_next_answer(MessageBox::Answer::ok);
        QTest::mouseClick(exit, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(count(records(*program), "保存程序配置"), std::size_t{2});
        // The click returns before the program has ended, so the signal must not have been sent
        // yet; the wait below lets the event loop run until it is.
        QCOMPARE(finished.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        // Ending the program asks a single question; the save on exit adds none of its own.
        QVERIFY(MessageBox::take_shown().size() == 1);
        program->stop_workers();
    }

    void start_up_failures_show_their_message_and_stop_the_start() {
        // Three starts that must fail, each in a folder of its own. In every case the start gives
        // null and exactly one message is shown.
        QTemporaryDir damaged_config;
        const std::filesystem::path config =
            damaged_config.filePath(QStringLiteral("Config.edb")).toStdString();
        write_bytes(config, "this is no table file");
        QVERIFY(!start_in(damaged_config.path().toStdString()));
        auto shown = MessageBox::take_shown();
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].text,
                 QStringLiteral("打开配置数据库失败，删除旧版本Config.edb数据库，再打开"));
        QCOMPARE(shown[0].title, QStringLiteral("非常抱歉"));
        // The damaged file must be left as found: the message asks the user to delete it, so the
        // program does not overwrite it on its own.
        QCOMPARE(read_bytes(config), std::string("this is no table file"));

        QTemporaryDir damaged_journal;
        // A complete start first, so that the configuration is valid and the journal is the only
        // damaged file in the next one. The program is destroyed at the end of the statement,
        // before its file is overwritten.
        start_in(damaged_journal.path().toStdString())->stop_workers();
        write_bytes(damaged_journal.filePath(QStringLiteral("Journal.edb")).toStdString(),
                    std::string(4096, 'x'));
        // SQLite keeps recent changes in these two companion files and could use them to restore
        // pages, so they must go for the damage to count. Removing a file that is not there is no
        // error.
        for (const char* side : {"-wal", "-shm"}) {
            std::filesystem::remove(
                damaged_journal.filePath(QStringLiteral("Journal.edb")).toStdString() + side);
        }
        QVERIFY(!start_in(damaged_journal.path().toStdString()));
        shown = MessageBox::take_shown();
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].text,
                 QStringLiteral("打开日志数据库失败，删除旧版本Journal.edb数据库，再打开"));
        QCOMPARE(shown[0].title, QStringLiteral("非常抱歉"));

        QTemporaryDir parent;
        // Third case: the folder itself does not exist, and the program must report that rather
        // than create it.
        QVERIFY(!start_in(parent.filePath(QStringLiteral("missing")).toStdString()));
        shown = MessageBox::take_shown();
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].title, QStringLiteral("非常抱歉"));
        // Only the fixed ending is compared, since the text before it describes the particular
        // error.
        QVERIFY(shown[0].text.endsWith(QStringLiteral(",请截图并联系QQKEFU0000解决！")));
    }
};

// As with other Q_OBJECT classes in a source file, the moc output has to follow the class, hence
// the include below.
YY_GUI_TEST(ProgramSettingsTest);
#include "program_settings_test.moc"
