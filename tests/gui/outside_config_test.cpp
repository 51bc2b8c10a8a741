// The window open on a data folder while `yingyan config set` and `yingyan sources import` write
// its Config.edb: the window shows their values, and its own save keeps them beside the
// window's unsaved changes.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "app/program.h"
#include "gui_tests.h"
#include "offline_program.h"
#include "store/config_store.h"
#include "support/command_output.h"
#include "ui/custom/custom_boards.h"
#include "ui/custom/custom_controller.h"
#include "ui/custom/custom_editor.h"
#include "ui/custom/custom_sources_window.h"
#include "ui/frame/main_window.h"
#include "ui/monitor/board_panel.h"
#include "ui/settings/mail_settings_page.h"
#include "ui/settings/settings_page.h"
#include "ui/widgets/file_chooser.h"
#include "ui/widgets/message_box.h"
#include "web/web_init.h"

namespace {

// These tests let a second writer change the configuration file under a running program and check
// how both sets of changes are merged. The second writer is either the command-line program, run
// to its end, or another ConfigStore opened on the same folder. The open window picks changes up
// while its events run, so the tests poll for them with this limit in milliseconds. They then
// compare the window's fields, the settings in memory and the stored file. A value edited in the
// window wins over the file, and the rest follows the file.
constexpr int kPatience = 30000;

// Keeps the order and any duplicates, so comparing the result checks the order of the sources as
// well as their presence.
std::vector<std::string> custom_names(const std::vector<yy::CustomSource>& sources) {
    std::vector<std::string> names;
    for (const yy::CustomSource& source : sources) {
        names.push_back(source.name);
    }
    return names;
}

}  // namespace

class OutsideConfigTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        yy::init_web();
        // Recorded boxes do not wait for a user. The form test reads them with take_shown() and
        // sets their answers beforehand.
        yy::MessageBox::record_only();
    }
    void changes_from_other_processes_are_shown_and_kept_by_the_save();
    void a_running_custom_source_removed_outside_stays();
    void an_import_keeps_a_source_added_outside_while_its_file_was_chosen();
    void the_sources_form_follows_an_import_and_keeps_unsaved_edits();
};

void OutsideConfigTest::changes_from_other_processes_are_shown_and_kept_by_the_save() {
    // Declared before the program, so the folder is removed only after the program that uses it
    // has been destroyed.
    QTemporaryDir folder;
    const std::string dir = folder.path().toStdString();
    const auto program = yy::test::start_offline(dir);
    QVERIFY(program != nullptr);
    yy::MainWindow& window = program->window();
    // Wraps the words in the program's path and the data folder: {"config", "set", "a监控间隔", "45"}
    // runs as program config set a监控间隔 45 --dir folder. It returns after the command has ended, so
    // its write is then in the file.
    const auto cli = [&dir](std::vector<std::string> words) {
        words.insert(words.begin(), YY_PROGRAM);
        words.insert(words.end(), {"--dir", dir});
        return yy::test::run_command(words).exit_code;
    };

    // Typed in the window, not saved: the QQ number, and b's interval that is also set outside.
    QLineEdit* qq = window.settings()->mail()->qq_number_box();
    // Three cases are set up here: the QQ number changes only in the window, b's interval changes
    // on both sides, and a's interval will change only outside.
    qq->setText(QStringLiteral("123456"));
    window.panel(yy::SourceId::b)->interval_box()->setText(QStringLiteral("30"));
    // Taken before the outside writes and compared after the merge, which must add no line to the
    // run log.
    const std::vector<std::string> records = yy::test::records(*program);
    // Opened while there are no custom sources, so the entry it shows at the end must have come
    // through a refresh.
    yy::CustomSourcesWindow& sources_window = program->open_custom_sources_window();

    QCOMPARE(cli({"config", "set", "a监控间隔", "45"}), 0);
    QCOMPARE(cli({"config", "set", "b监控间隔", "60"}), 0);
    QCOMPARE(cli({"config", "set", "主题ID", "2"}), 0);
    QLineEdit* a_interval = window.panel(yy::SourceId::a)->interval_box();
    // The three commands have ended before this wait begins, so once a's new value is shown the
    // other values can be compared without a wait of their own.
    QTRY_COMPARE_WITH_TIMEOUT(a_interval->text(), QStringLiteral("45"), kPatience);
    QCOMPARE(qq->text(), QStringLiteral("123456"));
    // The file holds 60 by now, but 30 was typed and not saved, so the typed value stays.
    QCOMPARE(window.panel(yy::SourceId::b)->interval_box()->text(), QStringLiteral("30"));
    QCOMPARE(window.theme(), yy::ThemeId::black_orange);
    QCOMPARE(yy::test::records(*program), records);

    // An import saved over at once, before the window's next look at the file.
    const std::string shared = folder.filePath(QStringLiteral("shared.json")).toStdString();
    // The temporary stream is closed at the end of this statement, so the command that follows
    // reads a complete file.
    std::ofstream(shared)
        << R"([{"name": "导入来源", "url": "https://b.example/", "kind": "feed"}])";
    QCOMPARE(cli({"sources", "import", shared}), 0);
    QCOMPARE(cli({"config", "set", "c弹窗提醒", "真"}), 0);
    // The save has to take in the import and c's setting by itself instead of writing the window's
    // older state over them.
    QVERIFY(program->save());

    yy::ConfigStore& store = program->store();
    // The merged file, case by case: a is 45 from outside, b is 30 because the window's edit beats
    // the outside 60, c comes from outside, and the QQ number comes from the window.
    QCOMPARE(store.read_text("a监控间隔"), std::string("45"));
    QCOMPARE(store.read_text("b监控间隔"), std::string("30"));
    QCOMPARE(store.read_text("c弹窗提醒"), std::string("真"));
    QCOMPARE(store.read_text("QQ号码"), std::string("123456"));
    QCOMPARE(custom_names(store.read_custom_sources()), std::vector<std::string>{"导入来源"});
    QCOMPARE(custom_names(program->settings().snapshot().custom_sources),
             std::vector<std::string>{"导入来源"});
    // The save also brings outside values into the window before it returns, so c's box is checked
    // without waiting. The list of sources is allowed more time.
    QVERIFY(window.panel(yy::SourceId::c)->popup_box()->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(sources_window.source_list()->count(), 1, kPatience);
    QCOMPARE(sources_window.source_list()->item(0)->text(), QStringLiteral("导入来源"));
}

// Its board and list serve the running worker, so the window keeps it until it is stopped.
void OutsideConfigTest::a_running_custom_source_removed_outside_stays() {
    QTemporaryDir folder;
    const std::string dir = folder.path().toStdString();
    const auto program = yy::test::start_offline(dir);
    QVERIFY(program != nullptr);
    yy::CustomSource source;
    source.name = "本地来源";
    source.url = "http://127.0.0.1:9/feed.xml";
    program->settings().update([&source](yy::AppSettings& s) { s.custom_sources = {source}; });
    // Puts the source into the file first, so that the empty list written later is a real removal.
    QVERIFY(program->save());
    program->custom_controller().toggle(source.name);
    // The removal must meet a worker that is already running, since that is the case in which the
    // source is kept.
    QTRY_VERIFY_WITH_TIMEOUT(program->custom_controller().running(source.name), kPatience);

    yy::ConfigStore other(dir);
    QVERIFY(other.openAtStart().ok);
    QVERIFY(other.write_custom_sources({}));
    // Written after the removal as a marker: when the window shows 45, it has read a file that no
    // longer holds the source.
    QVERIFY(other.write("a监控间隔", std::string("45")));
    QLineEdit* a_interval = program->window().panel(yy::SourceId::a)->interval_box();
    QTRY_COMPARE_WITH_TIMEOUT(a_interval->text(), QStringLiteral("45"), kPatience);
    QCOMPARE(custom_names(program->settings().snapshot().custom_sources),
             std::vector<std::string>{source.name});
    QVERIFY(program->custom_boards().list(source.name) != nullptr);
    QVERIFY(program->custom_controller().running(source.name));
}

// The window's import is built from the sources as they are once its file is chosen, so a
// source another process added meanwhile (and the window merged) is not taken for a deletion.
void OutsideConfigTest::an_import_keeps_a_source_added_outside_while_its_file_was_chosen() {
    QTemporaryDir folder;
    const std::string dir = folder.path().toStdString();
    const auto program = yy::test::start_offline(dir);
    QVERIFY(program != nullptr);
    yy::CustomSourcesWindow& window = program->open_custom_sources_window();
    const QString file = folder.filePath(QStringLiteral("shared.json"));
    std::ofstream(file.toStdString())
        << R"([{"name": "导入来源", "url": "https://b.example/", "kind": "feed"}])";
    yy::CustomSource outside;
    outside.name = "外部来源";
    outside.url = "https://a.example/feed.xml";

    // The callback runs while the file is being chosen. It adds a source through a second store
    // and waits until the program has merged it, so the import begins with that source already in
    // the settings.
    yy::FileChooser::set_next_path(file, [&] {
        yy::ConfigStore other(dir);
        QVERIFY(other.openAtStart().ok);
        QVERIFY(other.write_custom_sources({outside}));
        QTRY_VERIFY_WITH_TIMEOUT(program->settings().custom_source(outside.name).has_value(),
                                 kPatience);
    });
    window.findChild<QPushButton*>(QStringLiteral("按钮_导入"))->click();
    // The source added outside comes first and the imported one after it. File and memory must
    // agree on both the names and the order.
    const std::vector<std::string> both{"外部来源", "导入来源"};
    QCOMPARE(custom_names(program->store().read_custom_sources()), both);
    QCOMPARE(custom_names(program->settings().snapshot().custom_sources), both);
}

// `yingyan sources import --replace` while the 自定义来源 window shows a source: the form shows
// the imported definition (and 复制 copies it); an edit not saved yet stays, marked, over the
// next import; picking another source then asks before the edit is dropped.
void OutsideConfigTest::the_sources_form_follows_an_import_and_keeps_unsaved_edits() {
    QTemporaryDir folder;
    const std::string dir = folder.path().toStdString();
    const auto program = yy::test::start_offline(dir);
    QVERIFY(program != nullptr);
    // Each call overwrites the same file with two sources. Only the URL of 甲 varies, while its
    // interval stays 30 and 乙 stays the same, so a later difference in the form comes from that
    // URL or from the test's own edit.
    const auto import = [&dir, &folder](const std::string& first_url) {
        const std::string file = folder.filePath(QStringLiteral("shared.json")).toStdString();
        std::ofstream(file) << R"([{"name": "甲", "url": ")" + first_url +
                                   R"(", "kind": "feed", "interval": 30},
                                   {"name": "乙", "url": "https://b.example/", "kind": "feed"}])";
        return yy::test::run_command(
                   {YY_PROGRAM, "sources", "import", file, "--replace", "--dir", dir})
            .exit_code;
    };
    QCOMPARE(import("https://old.example/"), 0);
    yy::CustomSourcesWindow& window = program->open_custom_sources_window();
    QTRY_COMPARE_WITH_TIMEOUT(window.source_list()->count(), 2, kPatience);
    window.select("甲");
    yy::CustomEditor* editor = window.editor();
    QCOMPARE(editor->url_box()->text(), QStringLiteral("https://old.example/"));
    auto* note = window.findChild<QLabel*>(QStringLiteral("透明标签_自定义来源提示"));
    auto* interval = window.findChild<QLineEdit*>(QStringLiteral("编辑框_监控间隔"));

    QCOMPARE(import("https://new.example/"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(editor->url_box()->text(), QStringLiteral("https://new.example/"),
                              kPatience);
    // The copy must start from the URL now shown, not from the one the form was first filled with.
    window.findChild<QPushButton*>(QStringLiteral("按钮_复制"))->click();
    QCOMPARE(editor->name_box()->text(), QStringLiteral("甲（副本）"));
    QCOMPARE(editor->url_box()->text(), QStringLiteral("https://new.example/"));
    window.select("甲");

    // An edit, not saved: marked, and kept over the next import.
    interval->setText(QStringLiteral("45"));
    QCOMPARE(note->text(), QStringLiteral("有未保存的修改"));
    QCOMPARE(import("https://newer.example/"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(editor->url_box()->text(), QStringLiteral("https://newer.example/"),
                              kPatience);
    // The merge works field by field: the untouched URL follows the import, while the edited
    // interval keeps 45 although the file says 30.
    QCOMPARE(interval->text(), QStringLiteral("45"));
    QVERIFY2(note->text().contains(QStringLiteral("未保存")), qPrintable(note->text()));

    // Another source picked: asked first; Cancel keeps the edit, OK drops it.
    yy::MessageBox::take_shown();
    // Must be set before the row changes, because the question is asked and answered inside
    // setCurrentRow().
    yy::MessageBox::set_next_answer(yy::MessageBox::Answer::cancel);
    window.source_list()->setCurrentRow(1);
    auto shown = yy::MessageBox::take_shown();
    QCOMPARE(shown.size(), std::size_t{1});
    QVERIFY(shown[0].kind == yy::MessageBox::Kind::question &&
            shown[0].text.contains(QStringLiteral("未保存")));
    // Cancelling also moves the list's selection back to 甲, so the list and the form still show
    // the same source.
    QCOMPARE(window.source_list()->currentItem()->text(), QStringLiteral("甲"));
    QCOMPARE(interval->text(), QStringLiteral("45"));
    yy::MessageBox::set_next_answer(yy::MessageBox::Answer::ok);
    window.source_list()->setCurrentRow(1);
    QCOMPARE(yy::MessageBox::take_shown().size(), std::size_t{1});
    QCOMPARE(editor->name_box()->text(), QStringLiteral("乙"));
    QCOMPARE(editor->url_box()->text(), QStringLiteral("https://b.example/"));
    // The dropped 45 has not reached the settings, which hold the imported 30.
    QCOMPARE(program->settings().custom_source("甲")->settings.interval, std::string("30"));
}

YY_GUI_TEST(OutsideConfigTest);
#include "outside_config_test.moc"
