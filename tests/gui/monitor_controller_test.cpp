// Starting and stopping the monitors from the window: captions, locked settings, the minimum
// interval, the login rule, the one-key buttons, the automatic start and the run-log records.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <map>
#include <mutex>

#include "core/time_scale.h"
#include "gui_lookup.h"
#include "gui_tests.h"
#include "store/settings_model.h"
#include "ui/frame/main_window.h"
#include "ui/lists/post_list_view.h"
#include "ui/monitor/monitor_controller.h"
#include "ui/settings/settings_binder.h"
#include "ui/widgets/message_box.h"

using yy::MessageBox;
using yy::SourceId;
using yy::test::control;

namespace {

// Given to the controller as its pause. A start keeps the caption "正在启动" for this long, so checks
// made right after a click see that stage and the tests still run quickly.
constexpr std::chrono::milliseconds kShortPause{20};

// The run log, with the caption of the source's button at the moment each record came.
struct Journal : yy::JournalSink {
    std::vector<yy::JournalEntry> entries;
    // Entry i here belongs to entries[i] only while both vectors are emptied together; a test that
    // clears entries alone must not compare the two by index afterwards.
    std::vector<QString> captions_at_entry;
    // Empty unless a test sets it; append() then stores an empty caption.
    std::function<QString()> caption_probe;
    // Reads the caption inside the call, which is how a test can see a caption that is already
    // gone again when the click returns.
    void append(const yy::JournalEntry& entry) override {
        entries.push_back(entry);
        captions_at_entry.push_back(caption_probe ? caption_probe() : QString());
    }
    std::vector<std::string> records() const {
        std::vector<std::string> texts;
        for (const auto& e : entries) {
            texts.push_back(e.record);
        }
        return texts;
    }
};

// The workers started, by source, with their baselines and stop flags.
struct Runs : yy::RunLauncher {
    // In order of launch; a source that is stopped and started again appears twice.
    std::vector<SourceId> started;
    std::map<SourceId, std::int64_t> baselines;
    // Holds the flag of the latest launch of each source; a restart replaces the earlier one.
    std::map<SourceId, std::shared_ptr<yy::StopFlag>> stops;
    std::shared_ptr<yy::StopFlag> launch(SourceId id, std::int64_t baseline) override {
        started.push_back(id);
        baselines[id] = baseline;
        // The map and the caller share one flag, so a stop requested by the controller can be read
        // here by the test. No worker thread is created.
        return stops[id] = std::make_shared<yy::StopFlag>();
    }
    // Custom sources get a working flag but leave no entry in started.
    std::shared_ptr<yy::StopFlag> launch_custom(const std::string&) override {
        return std::make_shared<yy::StopFlag>();
    }
};

QString name_of(SourceId id) {
    // Passes the length with the pointer, so the name needs no terminating zero.
    return QString::fromUtf8(yy::source_name(id).data(),
                             static_cast<qsizetype>(yy::source_name(id).size()));
}

}  // namespace

class MonitorControllerTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<yy::MainWindow> window;
    Journal journal;
    Runs runs;
    std::unique_ptr<yy::SettingsModel> model;
    std::unique_ptr<yy::SourceStarts> starts;
    // A plain pointer that this class never deletes; it must not be used after cleanup(), when the
    // window and the starts it was given are gone.
    yy::MonitorController* controller = nullptr;

    // Controls are found by object name, a fixed prefix plus the source's name, for example
    // "按钮_开始监控_科学刀" for j. findChild returns null when no control has that name.
    QPushButton* button(SourceId id) const {
        return window->findChild<QPushButton*>(QStringLiteral("按钮_开始监控_") + name_of(id));
    }
    QLineEdit* interval(SourceId id) const {
        return window->findChild<QLineEdit*>(QStringLiteral("编辑框_监控间隔_") + name_of(id));
    }
    QPushButton* menu_entry(SourceId id) const {
        return window->findChild<QPushButton*>(QStringLiteral("超级按钮_") + name_of(id));
    }
    QPushButton* all_button() const {
        return control<QPushButton>(window.get(), "超级按钮_一键全开");
    }
    QPushButton* aggregated_all_button() const {
        return control<QPushButton>(window.get(), "按钮_聚合一键全开");
    }
    // Only the window is told about the login; the second argument is the state that the login
    // rule is tested against.
    void log_in() { window->show_forum_account("账号：测试 积分：12", true); }
    void log_out() { window->show_forum_account("赚客吧账号：未登录", false); }
    // Clicks the source's button and waits until the start or stop is complete.
    void click_and_settle(SourceId id) {
        // After a start the caption leaves "正在启动" when the pause ends. A stop or a refused start
        // never shows it, so the wait below ends at once.
        QTest::mouseClick(button(id), Qt::LeftButton);
        QTRY_VERIFY(button(id)->text() != QStringLiteral("正在启动"));
    }
    void run_until_done(const std::function<void(yy::MonitorController::Done)>& operation) {
        bool done = false;
        operation([&done] { done = true; });
        // A timeout marks the test as failed but returns from this helper only; the calling test
        // goes on with its next line.
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
    }

  private slots:
    void init() {
        // Qt Test calls init() before each test. Recording keeps a warning from opening a modal
        // box that nobody would close, and take_shown() drops boxes left by the test before.
        MessageBox::record_only();
        MessageBox::take_shown();
        // A new Journal also removes the caption probe, whose lambda may read buttons of the
        // window of an earlier test.
        journal = Journal();
        runs = Runs();
        window = std::make_unique<yy::MainWindow>();
        model = std::make_unique<yy::SettingsModel>();
        new yy::SettingsBinder(*window, *model);
        // Needs the model, and the controller below needs both this and the window, so the order
        // of these lines matters.
        starts = std::make_unique<yy::SourceStarts>(*model, journal, runs);
        controller = new yy::MonitorController(*window, journal, *starts, kShortPause);
        window->show();
    }
    void cleanup() {
        // The window goes first, while the starts and the model it was wired to still exist; the
        // starts hold the model, so the model goes last.
        window.reset();
        starts.reset();
        model.reset();
    }

    void minimum_interval_is_enforced_at_start() {
        log_in();
        // A number that is too low becomes 10, not the minimum itself: b accepts 5 but turns 3
        // into 10, while j turns 5 into 10. Empty text and letters also give 10. An accepted text
        // stays exactly as typed, as " 7x" shows for h.
        const struct {
            SourceId id;
            const char* typed;
            const char* started_with;
        } cases[] = {{SourceId::b, "3", "10"},   {SourceId::b, "5", "5"},
                     {SourceId::b, "20", "20"},  {SourceId::j, "5", "10"},
                     {SourceId::j, "10", "10"},  {SourceId::g, "", "10"},
                     {SourceId::k, "abc", "10"}, {SourceId::h, " 7x", " 7x"}};
        for (const auto& c : cases) {
            interval(c.id)->setText(QString::fromUtf8(c.typed));
            click_and_settle(c.id);
            QCOMPARE(interval(c.id)->text(), QString::fromUtf8(c.started_with));
            // Stops the source again. b and j come up more than once in the table, and a click on
            // a source still running would stop it instead of testing the next interval.
            click_and_settle(c.id);
        }
    }

    void a_start_and_a_stop_change_captions_controls_and_the_run_log() {
        journal.caption_probe = [this] { return button(SourceId::j)->text(); };
        yy::PostListView* list = window->source_list(SourceId::j);
        // A row from before the start, there to show that starting empties the list.
        list->append_row({"类型", "旧帖", "时间", "https://e.com"});
        // The checks up to the first QTRY line run without returning to the event loop, so the
        // pause cannot end between them and the caption is still "正在启动".
        QTest::mouseClick(button(SourceId::j), Qt::LeftButton);
        QCOMPARE(button(SourceId::j)->text(), QStringLiteral("正在启动"));
        QVERIFY(!button(SourceId::j)->isEnabled());
        QCOMPARE(menu_entry(SourceId::j)->text(), QStringLiteral("◆ 科学刀 ◆"));
        QVERIFY(!interval(SourceId::j)->isEnabled());
        QVERIFY(!control<QCheckBox>(window.get(), "选择框_邮件提醒_科学刀")->isEnabled());
        QVERIFY(!control<QCheckBox>(window.get(), "选择框_推送提醒_科学刀")->isEnabled());
        // The keywords of a site stay open while it runs, unlike its interval and its mail and
        // push boxes.
        QVERIFY(control<QLineEdit>(window.get(), "编辑框_关键词语_科学刀")->isEnabled());
        QCOMPARE(list->topLevelItemCount(), 0);
        QCOMPARE(runs.started, std::vector<SourceId>{SourceId::j});
        // A site starts from baseline 0; a forum board gets the current time instead, as the next
        // test shows.
        QCOMPARE(runs.baselines[SourceId::j], 0);
        QTRY_COMPARE(button(SourceId::j)->text(), QStringLiteral("停止监控"));
        QVERIFY(button(SourceId::j)->isEnabled());

        // Added while the source runs; the count of 1 after the stop shows that stopping keeps the
        // list.
        list->append_row({"类型", "新帖", "时间", "https://e.com"});
        QTest::mouseClick(button(SourceId::j), Qt::LeftButton);
        // A stop has no pause: the flag, the captions and the controls have all changed when the
        // click returns, so nothing here waits.
        QVERIFY(runs.stops[SourceId::j]->stop_requested());
        QCOMPARE(button(SourceId::j)->text(), QStringLiteral("开始监控"));
        QCOMPARE(menu_entry(SourceId::j)->text(), QStringLiteral("科学刀"));
        QVERIFY(interval(SourceId::j)->isEnabled());
        QVERIFY(control<QCheckBox>(window.get(), "选择框_邮件提醒_科学刀")->isEnabled());
        QVERIFY(control<QCheckBox>(window.get(), "选择框_推送提醒_科学刀")->isEnabled());
        QCOMPARE(list->topLevelItemCount(), 1);
        // One record for each click, written in the order start, stop.
        QCOMPARE(journal.records(), (std::vector<std::string>{"科学刀开始监控", "科学刀停止监控"}));
        QCOMPARE(journal.entries[0].type, std::string("开始监控"));
        QCOMPARE(journal.entries[1].type, std::string("停止监控"));
        QVERIFY(journal.entries[1].remark.empty());
        QVERIFY(!journal.entries[1].time.empty());
        // "正在停止" stands while a site's stop is handled.
        QCOMPARE(journal.captions_at_entry[1], QStringLiteral("正在停止"));
    }

    void a_forum_board_locks_its_keywords_sets_its_baseline_and_never_shows_stopping() {
        log_in();
        journal.caption_probe = [this] { return button(SourceId::b)->text(); };
        // The baseline is taken from the clock during the click, so it must lie between this
        // reading and one taken afterwards.
        const std::int64_t before = yy::now_ms();
        QTest::mouseClick(button(SourceId::b), Qt::LeftButton);
        QVERIFY(!control<QLineEdit>(window.get(), "编辑框_关键词语_活动线报")->isEnabled());
        QVERIFY(runs.baselines[SourceId::b] >= before);
        QVERIFY(runs.baselines[SourceId::b] <= yy::now_ms());
        QTRY_COMPARE(button(SourceId::b)->text(), QStringLiteral("停止监控"));
        QTest::mouseClick(button(SourceId::b), Qt::LeftButton);
        // The stop record is the last one, and it came while the button still said "停止监控".
        QCOMPARE(journal.captions_at_entry.back(), QStringLiteral("停止监控"));
        QCOMPARE(button(SourceId::b)->text(), QStringLiteral("开始监控"));
        QVERIFY(control<QLineEdit>(window.get(), "编辑框_关键词语_活动线报")->isEnabled());
    }

    void a_forum_board_needs_the_login() {
        // Leaves the home page first, so that the page change checked below starts from a known
        // page.
        window->show_page(yy::MainWindow::monitor_page);
        QTest::mouseClick(button(SourceId::a), Qt::LeftButton);
        const auto shown = MessageBox::take_shown();
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].text, QStringLiteral("请先登录赚吧账号！"));
        QCOMPARE(shown[0].title, QStringLiteral("注意"));
        // The refused start moves the window to page 4, the page that the login button opens.
        QCOMPARE(control<QStackedWidget>(window.get(), "_高级选择夹_底夹")->currentIndex(), 4);
        QCOMPARE(button(SourceId::a)->text(), QStringLiteral("开始监控"));
        // The login is checked before anything is launched or logged, so a refusal leaves both
        // lists empty.
        QVERIFY(runs.started.empty());
        QVERIFY(journal.entries.empty());
    }

    void one_key_start_logged_out_starts_the_seven_sites_only() {
        QTest::mouseClick(all_button(), Qt::LeftButton);
        // The click only begins the run of starts; until it is complete both one-key buttons are
        // disabled, whichever of them was pressed.
        QCOMPARE(all_button()->text(), QStringLiteral("正在全开"));
        QVERIFY(!all_button()->isEnabled());
        QVERIFY(!aggregated_all_button()->isEnabled());
        // Seven pauses of 20 ms make 140 ms even one after another, far inside the limit of 5000
        // ms.
        QTRY_COMPARE_WITH_TIMEOUT(all_button()->text(), QStringLiteral("一键全停"), 5000);
        QCOMPARE(aggregated_all_button()->text(), QStringLiteral("一键全停"));
        QVERIFY(all_button()->isEnabled());
        QVERIFY(aggregated_all_button()->isEnabled());
        // Logged out, the run goes through g to m and passes over the forum boards silently: no
        // warning box is recorded.
        QCOMPARE(runs.started,
                 (std::vector<SourceId>{SourceId::g, SourceId::h, SourceId::i, SourceId::j,
                                        SourceId::k, SourceId::l, SourceId::m}));
        QVERIFY(MessageBox::take_shown().empty());
        // Eight records: the one-key record comes first, then one for each of the seven sites in
        // the order they started.
        QCOMPARE(journal.records(), (std::vector<std::string>{
                                        "一键全开", "爱Q生活网开始监控", "活动资讯网开始监控",
                                        "小刀娱乐网开始监控", "科学刀开始监控", "技术QQ网开始监控",
                                        "QQ业务乐园开始监控", "券妈妈开始监控"}));
        QCOMPARE(journal.entries[0].type, std::string("一键全开"));
    }

    void one_key_start_when_all_run_writes_one_record() {
        log_in();
        for (SourceId id : yy::kAllSources) {
            if (id != SourceId::sbg) {
                // The calls follow each other without waiting, so the pauses overlap. Every source
                // but sbg is started, which makes the 13 launches counted below.
                controller->toggle(id);
            }
        }
        QTRY_COMPARE(button(SourceId::m)->text(), QStringLiteral("停止监控"));
        QCOMPARE(runs.started.size(), std::size_t{13});
        // Drops the records of the single starts, so that only what the one-key click writes is
        // compared.
        journal.entries.clear();
        QTest::mouseClick(aggregated_all_button(), Qt::LeftButton);
        QTRY_COMPARE(all_button()->text(), QStringLiteral("一键全停"));
        QCOMPARE(aggregated_all_button()->text(), QStringLiteral("一键全停"));
        QCOMPARE(journal.records(), std::vector<std::string>{"一键全开"});
        // Still 13: sources already running are neither restarted nor logged again.
        QCOMPARE(runs.started.size(), std::size_t{13});
    }

    void one_key_stop_logged_out_leaves_the_forum_boards_running() {
        // After a one-key start only 赚客大家谈, 果果换物 and 科学刀 are left running.
        log_in();
        // Started while logged in, so the forum boards run too; a logged-out start would leave
        // them out.
        run_until_done(
            [this](yy::MonitorController::Done done) { controller->start_all(std::move(done)); });
        for (SourceId id : yy::kAllSources) {
            if (id != SourceId::sbg && id != SourceId::a && id != SourceId::c &&
                id != SourceId::j) {
                // Each of these sources is running, so the click stops it; a, c and j remain.
                click_and_settle(id);
            }
        }
        QCOMPARE(all_button()->text(), QStringLiteral("一键全停"));
        // The logout comes after the boards are running, so the stop below meets running boards
        // without a login.
        log_out();
        journal.entries.clear();
        QTest::mouseClick(all_button(), Qt::LeftButton);
        QVERIFY(!all_button()->isEnabled());
        // In the middle of the stop the two captions differ: the aggregated button already offers
        // the start, while the other keeps "一键全停" until the stop is complete.
        QCOMPARE(aggregated_all_button()->text(), QStringLiteral("一键全开"));
        QCOMPARE(all_button()->text(), QStringLiteral("一键全停"));
        QTRY_COMPARE(all_button()->text(), QStringLiteral("一键全开"));
        QVERIFY(all_button()->isEnabled());
        const auto shown = MessageBox::take_shown();
        // One warning for each running forum board, a and c. Both refuse to stop without the login
        // and keep running.
        QCOMPARE(shown.size(), std::size_t{2});
        QCOMPARE(button(SourceId::a)->text(), QStringLiteral("停止监控"));
        QCOMPARE(button(SourceId::c)->text(), QStringLiteral("停止监控"));
        QVERIFY(!runs.stops[SourceId::a]->stop_requested());
        QCOMPARE(button(SourceId::j)->text(), QStringLiteral("开始监控"));
        QVERIFY(runs.stops[SourceId::j]->stop_requested());
        // Only j stopped, so only j has a record; the refused boards write none.
        QCOMPARE(journal.records(), (std::vector<std::string>{"一键全停", "科学刀停止监控"}));
    }

    void a_click_during_the_pause_is_handled_and_cannot_start_twice() {
        QTest::mouseClick(button(SourceId::m), Qt::LeftButton);
        QTest::mouseClick(button(SourceId::g), Qt::LeftButton);
        // Goes to the controller directly, because the button is disabled during the pause and a
        // click on it would have no effect. The call must neither launch m again nor stop it.
        controller->toggle(SourceId::m);
        QCOMPARE(runs.started, (std::vector<SourceId>{SourceId::m, SourceId::g}));
        QTRY_COMPARE(button(SourceId::g)->text(), QStringLiteral("停止监控"));
        QTRY_COMPARE(button(SourceId::m)->text(), QStringLiteral("停止监控"));
    }

    void automatic_start_takes_the_ticked_sources_in_order() {
        // Ticked in a different order from the sources: two sites and two forum boards, while
        // nobody is logged in.
        for (const char* name : {"选择框_开机自启_券妈妈", "选择框_开机自启_赚客大家谈",
                                 "选择框_开机自启_科学刀", "选择框_开机自启_做任务赚果"}) {
            control<QCheckBox>(window.get(), name)->setChecked(true);
        }
        // j already runs when the automatic start reaches it, so it must be passed over and not
        // toggled off.
        click_and_settle(SourceId::j);
        // Forgets the launch of j, so that started holds only what the automatic start adds.
        runs.started.clear();
        run_until_done([this](auto done) { controller->auto_start(done); });
        // Of the four ticked sources only m is launched: j is running and the two forum boards are
        // refused, which accounts for the two boxes.
        QCOMPARE(runs.started, std::vector<SourceId>{SourceId::m});
        QCOMPARE(MessageBox::take_shown().size(), std::size_t{2});
        QCOMPARE(button(SourceId::j)->text(), QStringLiteral("停止监控"));
    }

    // The load after a login runs the automatic start again.
    void automatic_start_after_a_login_starts_the_marked_boards_and_keeps_running_sites() {
        for (const char* name : {"选择框_开机自启_活动线报", "选择框_开机自启_科学刀"}) {
            control<QCheckBox>(window.get(), name)->setChecked(true);
        }
        // Started before the login, as a site needs none; its flag must still be untouched after
        // the automatic start.
        click_and_settle(SourceId::j);
        log_in();
        runs.started.clear();
        run_until_done([this](auto done) { controller->auto_start(done); });
        QCOMPARE(runs.started, std::vector<SourceId>{SourceId::b});
        QVERIFY(MessageBox::take_shown().empty());
        QVERIFY(!runs.stops[SourceId::j]->stop_requested());
        QCOMPARE(button(SourceId::j)->text(), QStringLiteral("停止监控"));
        QCOMPARE(button(SourceId::b)->text(), QStringLiteral("停止监控"));
    }

    void automatic_start_reads_each_box_when_the_source_is_reached() {
        const auto box = [this](const char* name) {
            return control<QCheckBox>(window.get(), name);
        };
        box("选择框_开机自启_小刀娱乐网")->setChecked(true);
        box("选择框_开机自启_券妈妈")->setChecked(true);
        bool done = false;
        // Not run through run_until_done(), because the boxes have to change between the first
        // launch and the next. The first launch happens inside this call, so it can be checked at
        // once.
        controller->auto_start([&done] { done = true; });
        QCOMPARE(runs.started, std::vector<SourceId>{SourceId::i});
        // Changed during 小刀娱乐网's pause.
        box("选择框_开机自启_券妈妈")->setChecked(false);
        // Neither change would count if the list of sources were fixed at the beginning: m was
        // ticked then and must not start, l was not and must start.
        box("选择框_开机自启_QQ业务乐园")->setChecked(true);
        QTRY_VERIFY(done);
        QCOMPARE(runs.started, (std::vector<SourceId>{SourceId::i, SourceId::l}));
    }

    void the_home_source_starts_without_a_trace() {
        // The launch happens without a pause and without a journal record, and the caption is
        // "正在监控" at once.
        controller->start_home();
        QCOMPARE(runs.started, std::vector<SourceId>{SourceId::sbg});
        QVERIFY(journal.entries.empty());
        QCOMPARE(control<QPushButton>(window.get(), "按钮_开始监控_拾贝阁")->text(),
                 QStringLiteral("正在监控"));
        QTest::mouseClick(control<QPushButton>(window.get(), "按钮_开始监控_拾贝阁"),
                          Qt::LeftButton);
        // A click on the button of sbg does not stop it; stop_every_run() does.
        QVERIFY(!runs.stops[SourceId::sbg]->stop_requested());
        controller->stop_every_run();
        QVERIFY(runs.stops[SourceId::sbg]->stop_requested());
    }
};

YY_GUI_TEST(MonitorControllerTest);
#include "monitor_controller_test.moc"
