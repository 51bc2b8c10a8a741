// The sources the user shapes, in the assembled program against local peers: a custom source
// added in the 自定义来源 window is tried, started from its box and alerts a new post; a copy
// keeps all of it but the name; its box stores only what a restart reads; its definitions are
// imported (with the question for a taken name) and exported; the built-in sites' addresses are
// kept or refused on their settings page, and the forum account follows 论坛地址.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

#include "gui_lookup.h"
#include "gui_tests.h"
#include "monitor/custom_definition.h"
#include "offline_program.h"
#include "pixels.h"
#include "store/journal_store.h"
#include "support/forum_peer.h"
#include "support/list_pages.h"
#include "support/local_zone.h"
#include "support/peer_process.h"
#include "support/started_program.h"
#include "ui/custom/custom_boards.h"
#include "ui/custom/custom_editor.h"
#include "ui/custom/custom_panel.h"
#include "ui/custom/custom_sources_window.h"
#include "ui/custom/trial_view.h"
#include "ui/frame/main_window.h"
#include "ui/lists/post_list_view.h"
#include "ui/monitor/monitor_bottom_bar.h"
#include "ui/monitor/monitor_page.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/site_address_page.h"
#include "ui/theme/theme_palette.h"
#include "ui/widgets/file_chooser.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_text.h"
#include "web/web_init.h"

using yy::MessageBox;
using yy::utf8;
using yy::test::control;

namespace {

// Milliseconds, the upper limit for waits on a peer process or a fetch. The QTRY macros return as
// soon as their condition holds, so the size of this value costs time only when a test fails.
constexpr int kPatience = 30000;
// The board's object names end in this name, and lookups such as 按钮_开始监控_今日好价 spell it out, so a
// change here needs the same change in those literals.
const QString kName = QStringLiteral("今日好价");

std::string fixture(const std::string& name) {
    return yy::test::read_file_bytes(std::string(YY_FIXTURES_DIR) + "/" + name);
}

// Writes a neighbour file and renames it over the target, so a peer serving the folder meanwhile
// reads either the old content or the complete new one, never half of it. QVERIFY leaves only this
// helper when it fails, not the calling test.
void write_file(const QString& path, const std::string& bytes) {
    const std::string temporary = path.toStdString() + ".new";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the rename.
    std::ofstream(temporary, std::ios::binary) << bytes;
    QVERIFY(std::rename(temporary.c_str(), path.toStdString().c_str()) == 0);
}

// The feed with one more item on top.
std::string feed_with_new_item() {
    // The first match of the indented tag is the top item, so the insert makes the new post the
    // first one. The fixture must keep that indentation: without a match the position would be
    // npos and insert would throw. The title's &amp; has to arrive as a plain & in the lists, and
    // the relative link as an address on the peer.
    std::string feed = fixture("custom_rss.xml");
    feed.insert(feed.find("  <item>"),
                "  <item><title>新帖 &amp; RSS</title><link>/p/999</link></item>\n");
    return feed;
}

// Reads every column of one top-level item, so comparing the result also checks the number of
// columns. The item must exist, because topLevelItem gives null for an index out of range.
std::vector<QString> row(const QTreeWidget* list, int index) {
    std::vector<QString> cells;
    for (int column = 0; column < list->columnCount(); ++column) {
        cells.push_back(list->topLevelItem(index)->text(column));
    }
    return cells;
}

// Looks through the application's top-level widgets, because a toast is a window of its own. A
// hidden toast does not count, and the line must match exactly.
bool toast_shows(const QString& line) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("弹窗_新线报") && widget->isVisible() &&
            control<QLabel>(widget, "透明标签_弹窗内容")->text() == line) {
            return true;
        }
    }
    return false;
}

// One single box must have the kind and contain every part; parts spread over two boxes do not
// count. With no parts given, the kind alone decides.
bool shown_contains(const std::vector<MessageBox::Shown>& shown, MessageBox::Kind kind,
                    std::initializer_list<QString> parts) {
    for (const MessageBox::Shown& box : shown) {
        bool all = box.kind == kind;
        for (const QString& part : parts) {
            all = all && box.text.contains(part);
        }
        if (all) {
            return true;
        }
    }
    return false;
}

// Types a text the keyboard of a test cannot: as the user's paste.
void paste(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Sends a press and a release to the middle of the button through Qt's event handling, so a
// disabled button does not react.
void click(QWidget* root, const char* name) {
    QTest::mouseClick(control<QPushButton>(root, name), Qt::LeftButton);
}

// Fills the window's form with a feed source.
void fill_feed_form(yy::CustomSourcesWindow& window, const QString& name, const std::string& url) {
    // Only fills the form; nothing is stored until 按钮_保存 is clicked. The kind is chosen by its
    // enum value, so the entries of the kind box must stand in the order of CustomKind. The
    // interval of 5 is the lowest the board's box keeps (a typed 3 becomes 5 in a later test),
    // which makes the next pass come soon.
    yy::CustomEditor* editor = window.editor();
    editor->name_box()->setText(name);
    editor->url_box()->setText(QString::fromStdString(url));
    editor->kind_box()->setCurrentIndex(static_cast<int>(yy::CustomKind::feed));
    control<QLineEdit>(&window, "编辑框_监控间隔")->setText(QStringLiteral("5"));
}

// The program on its own folder, its built-in sources and forum never reached, with the
// message boxes recorded instead of shown.
struct Scene {
    Scene() {
        // Comes before the start, so that a message box raised while the program loads is recorded
        // and cannot block the test waiting for an answer.
        MessageBox::record_only();
        program = yy::test::start_program(yy::test::offline_setup(folder.path().toStdString()));
        QVERIFY(program != nullptr);
    }

    yy::CustomSourcesWindow& open_window() {
        program->custom_boards().manage_button()->click();
        return program->open_custom_sources_window();
    }

    // Declared before the program: members are destroyed in reverse order, so the program is gone
    // before its folder is deleted.
    QTemporaryDir folder;
    std::unique_ptr<yy::Program> program;
};

// Picks the alerts out of the run log by their type, in the order of the journal, and copies them,
// so the result stays valid while the program goes on logging.
std::vector<yy::JournalEntry> post_records(yy::Program& program) {
    std::vector<yy::JournalEntry> found;
    for (const yy::JournalRecord& record : program.store().journal().records()) {
        if (record.entry.type == "鹰眼速递") {
            found.push_back(record.entry);
        }
    }
    return found;
}

// Looks the list up afresh at each call and gives null while the list or the row is missing, so it
// can be polled. The match is on the whole text of the first column.
QTreeWidgetItem* status_row(yy::Program& program, const QString& name) {
    auto* status = program.window().findChild<QTreeWidget*>(QStringLiteral("超级列表框_来源状态"));
    if (status == nullptr) {
        return nullptr;
    }
    const auto rows = status->findItems(name, Qt::MatchExactly);
    return rows.isEmpty() ? nullptr : rows.first();
}

}  // namespace

class CustomSourcesWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { yy::init_web(); }
    void a_source_added_in_the_window_is_tried_started_and_alerts();
    void import_asks_before_replacing_and_refuses_a_bad_file();
    void a_copy_keeps_every_field_but_the_name();
    void the_board_box_stores_only_what_a_restart_reads();
    void addresses_are_kept_refused_or_restored();
    void the_forum_account_is_checked_at_the_forum_address_setting();
    void the_window_follows_the_theme_toggle();
    void a_trial_answer_stays_with_the_source_it_was_asked_for();
    void a_running_board_locks_what_a_site_board_locks_and_reads_its_words_afresh();
    void a_board_tells_locked_boxes_from_editable_ones_in_either_theme();
    void a_long_name_is_shortened_with_the_whole_name_in_its_tooltip();
    void groups_the_pattern_lacks_are_refused_and_the_group_boxes_have_arrows();
};

void CustomSourcesWindowTest::a_source_added_in_the_window_is_tried_started_and_alerts() {
    QTemporaryDir web_root;
    const QString feed = web_root.filePath(QStringLiteral("feed.xml"));
    write_file(feed, fixture("custom_rss.xml"));
    yy::test::PeerProcess web({"/usr/bin/python3", yy::test::peer_script("http_peer.py"), "--root",
                               web_root.path().toStdString()});
    const yy::test::LocalZone china("CST-8");
    Scene scene;
    yy::Program& program = *scene.program;
    yy::CustomSourcesWindow& window = scene.open_window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // 试抓取 before saving: the posts the source would find (the feed's times in local time as
    // the sites' times are shown), the answer and the charset.
    fill_feed_form(window, kName, web.base_url() + "/feed.xml");
    click(&window, "按钮_试抓取");
    QTreeWidget* tried = window.trial()->posts();
    QTRY_COMPARE_WITH_TIMEOUT(tried->topLevelItemCount(), 3, kPatience);
    QVERIFY(window.trial()->try_button()->isEnabled());
    QCOMPARE(row(tried, 1),
             (std::vector<QString>{QStringLiteral("Tom & Jerry 蓝光 — 七折 <包邮>"),
                                   QStringLiteral("2026-12-14 10:02"),
                                   QString::fromStdString(web.base_url() + "/p/102")}));
    const QString summary = window.trial()->summary()->text();
    QVERIFY2(summary.startsWith(QStringLiteral("HTTP 200，")) &&
                 summary.contains(QStringLiteral("编码 UTF-8")) &&
                 summary.endsWith(QStringLiteral("3 条帖子")),
             qPrintable(summary));

    // A page that is no feed gives the plain reason.
    window.editor()->url_box()->setText(QString::fromStdString(web.base_url() + "/missing.xml"));
    click(&window, "按钮_试抓取");
    QTRY_COMPARE_WITH_TIMEOUT(window.trial()->summary()->text(),
                              QStringLiteral("HTTP 404，9 字节，抓取失败"), kPatience);
    QCOMPARE(tried->topLevelItemCount(), 0);
    window.editor()->url_box()->setText(QString::fromStdString(web.base_url() + "/feed.xml"));

    // Saved: stored at once, and the 自定义 group lists it with a board of its own.
    click(&window, "按钮_保存");
    QCOMPARE(MessageBox::take_shown().size(), std::size_t{0});
    QCOMPARE(program.store().read_custom_sources().size(), std::size_t{1});
    QCOMPARE(window.source_list()->count(), 1);
    yy::MainWindow& main = program.window();
    QPushButton* menu_button = program.custom_boards().menu_button(utf8(kName));
    QVERIFY(menu_button != nullptr);
    QTest::mouseClick(menu_button, Qt::LeftButton);
    QCOMPARE(main.monitor()->bottom_bar()->location_label()->text(),
             QStringLiteral("当前：") + kName);
    QTest::mouseClick(control<QCheckBox>(&main, "选择框_弹窗提醒_今日好价"), Qt::LeftButton, {},
                      QPoint(6, 10));
    QVERIFY(program.settings().custom_source(utf8(kName))->settings.popup_alert);

    // Started from its box: the first pass fills its list and alerts nothing.
    click(&main, "按钮_开始监控_今日好价");
    yy::PostListView* list = program.custom_boards().list(utf8(kName));
    QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItemCount(), 3, kPatience);
    QCOMPARE(menu_button->text(), QStringLiteral("◆ 今日好价 ◆"));
    QTRY_COMPARE(control<QPushButton>(&main, "按钮_开始监控_今日好价")->text(),
                 QStringLiteral("停止监控"));
    QCOMPARE(main.aggregated_list()->topLevelItemCount(), 0);

    // A running source cannot be edited or deleted.
    window.select(utf8(kName));
    click(&window, "按钮_保存");
    click(&window, "按钮_删除");
    const auto refused = MessageBox::take_shown();
    QCOMPARE(refused.size(), std::size_t{2});
    QVERIFY(shown_contains(refused, MessageBox::Kind::warning, {QStringLiteral("正在监控")}));
    QCOMPARE(program.settings().snapshot().custom_sources.size(), std::size_t{1});

    // Its health shows in 来源状态.
    main.monitor()->bottom_bar()->status_button()->click();
    QTRY_VERIFY(status_row(program, kName) != nullptr &&
                status_row(program, kName)->text(1) == QStringLiteral("正常"));

    // A new post: its list, the aggregated list, the toast and the run log.
    write_file(feed, feed_with_new_item());
    QTRY_COMPARE_WITH_TIMEOUT(main.aggregated_list()->topLevelItemCount(), 1, kPatience);
    const QString link = QString::fromStdString(web.base_url() + "/p/999");
    QCOMPARE(row(main.aggregated_list(), 0),
             (std::vector<QString>{QStringLiteral("1"), kName, QStringLiteral("新帖 & RSS"),
                                   QString(), link}));
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(row(list, 0), (std::vector<QString>{QStringLiteral("1"), QStringLiteral("新帖 & RSS"),
                                                 QString(), link}));
    QTRY_VERIFY_WITH_TIMEOUT(toast_shows(QStringLiteral("【今日好价】:新帖 & RSS")), kPatience);
    const auto records = post_records(program);
    QCOMPARE(records.size(), std::size_t{1});
    QCOMPARE(records[0].remark, std::string("今日好价"));
    QVERIFY(records[0].record.find("新帖 & RSS") != std::string::npos);

    // Stopped: the box and the menu say so, and 来源状态 too.
    click(&main, "按钮_开始监控_今日好价");
    QCOMPARE(control<QPushButton>(&main, "按钮_开始监控_今日好价")->text(),
             QStringLiteral("开始监控"));
    QCOMPARE(menu_button->text(), kName);
    QTRY_COMPARE(status_row(program, kName)->text(1), QStringLiteral("未运行"));
}

void CustomSourcesWindowTest::import_asks_before_replacing_and_refuses_a_bad_file() {
    QTemporaryDir files;
    Scene scene;
    yy::Program& program = *scene.program;
    yy::CustomSourcesWindow& window = scene.open_window();
    fill_feed_form(window, kName, "https://old.example/feed.xml");
    click(&window, "按钮_保存");
    QCOMPARE(program.settings().snapshot().custom_sources.size(), std::size_t{1});

    const QString shared = files.filePath(QStringLiteral("shared.json"));
    write_file(shared,
               R"([{"name": "今日好价", "url": "https://new.example/feed.xml", "kind": "feed"},
                   {"name": "新来源", "url": "https://b.example/", "kind": "feed"}])");
    const auto stored_url = [&program] { return program.store().read_custom_sources()[0].url; };

    // Cancel: nothing is imported.
    MessageBox::take_shown();
    yy::FileChooser::set_next_path(shared);
    MessageBox::set_next_answer(MessageBox::Answer::cancel);
    click(&window, "按钮_导入");
    auto shown = MessageBox::take_shown();
    QVERIFY(shown_contains(shown, MessageBox::Kind::question, {QStringLiteral("“今日好价”")}));
    QCOMPARE(program.settings().snapshot().custom_sources.size(), std::size_t{1});
    QCOMPARE(stored_url(), std::string("https://old.example/feed.xml"));

    // OK: the taken name takes the file's definition, the new one is added, both stored.
    yy::FileChooser::set_next_path(shared);
    MessageBox::set_next_answer(MessageBox::Answer::ok);
    click(&window, "按钮_导入");
    QCOMPARE(program.store().read_custom_sources().size(), std::size_t{2});
    QCOMPARE(stored_url(), std::string("https://new.example/feed.xml"));
    QCOMPARE(window.source_list()->count(), 2);
    QVERIFY(program.custom_boards().menu_button("新来源") != nullptr);

    // The form, still open on the old definition, keeps the import and a box edit when the
    // user saves a change of their own.
    QLineEdit* board_interval = control<QLineEdit>(&program.window(), "编辑框_监控间隔_今日好价");
    board_interval->clear();
    QTest::keyClicks(board_interval, QStringLiteral("45"));
    window.editor()->name_box()->setText(QStringLiteral("今日好价2"));
    click(&window, "按钮_保存");
    QCOMPARE(program.store().read_custom_sources()[0].name, std::string("今日好价2"));
    QCOMPARE(stored_url(), std::string("https://new.example/feed.xml"));
    QCOMPARE(program.store().read_custom_sources()[0].settings.interval, std::string("45"));
    window.editor()->name_box()->setText(kName);
    click(&window, "按钮_保存");
    QCOMPARE(program.store().read_custom_sources()[0].name, utf8(kName));

    // One bad definition: nothing is imported, and the message names it and its field.
    const QString bad = files.filePath(QStringLiteral("bad.json"));
    write_file(bad, R"([{"name": "甲", "url": "https://c.example/", "kind": "feed"},
                        {"name": "乙", "url": "ftp://c.example/", "kind": "feed"}])");
    MessageBox::take_shown();
    yy::FileChooser::set_next_path(bad);
    click(&window, "按钮_导入");
    shown = MessageBox::take_shown();
    QVERIFY(shown_contains(
        shown, MessageBox::Kind::warning,
        {QStringLiteral("乙"), QStringLiteral("url"), QStringLiteral("未导入任何来源")}));
    QCOMPARE(program.store().read_custom_sources().size(), std::size_t{2});

    // Hostile files are refused by their shape, named in the message: nesting too deep to read
    // safely, a size no definition file has.
    const std::pair<std::string, QString> hostile[] = {
        {std::string(100000, '[') + std::string(100000, ']'), QStringLiteral("嵌套超过 64 层")},
        {"[" + std::string(3u << 20, ' ') + "]", QStringLiteral("大于 2 MiB")},
    };
    for (const auto& [text, fault] : hostile) {
        write_file(bad, text);
        MessageBox::take_shown();
        yy::FileChooser::set_next_path(bad);
        click(&window, "按钮_导入");
        QVERIFY2(shown_contains(MessageBox::take_shown(), MessageBox::Kind::warning,
                                {fault, QStringLiteral("未导入任何来源")}),
                 qPrintable(fault));
    }
    QCOMPARE(program.store().read_custom_sources().size(), std::size_t{2});

    // Exported: the same definitions, in the format of the terminal's export.
    const QString exported = files.filePath(QStringLiteral("out.json"));
    yy::FileChooser::set_next_path(exported);
    click(&window, "按钮_导出");
    const yy::ParsedDefinitions read_back =
        yy::parse_definitions(yy::test::read_file_bytes(exported.toStdString()));
    QVERIFY2(read_back.error.empty(), read_back.error.c_str());
    QCOMPARE(read_back.sources.size(), std::size_t{2});
    QCOMPARE(read_back.sources[0].url, std::string("https://new.example/feed.xml"));
    QCOMPARE(read_back.sources[1].name, std::string("新来源"));
}

void CustomSourcesWindowTest::a_copy_keeps_every_field_but_the_name() {
    Scene scene;
    yy::Program& program = *scene.program;
    yy::CustomSource original;
    original.name = utf8(kName);
    original.url = "https://deals.example/list";
    original.charset = "big5";
    original.recipe.kind = yy::CustomKind::xpath;
    original.recipe.item_xpath = "//li";
    original.recipe.title_xpath = "a";
    original.recipe.link_xpath = "a/@href";
    original.exclude = "拼多多";
    original.settings.interval = "30";
    original.settings.popup_stay = "15";
    original.settings.keywords = "京东";
    original.settings.sound_alert = true;
    original.settings.popup_alert = true;
    original.settings.mail_alert = true;
    original.settings.push_alert = true;
    original.settings.auto_start = true;
    original.cookie = "sid=copied7";
    program.settings().update([&original](yy::AppSettings& s) { s.custom_sources = {original}; });
    yy::CustomSourcesWindow& window = scene.open_window();
    window.select(original.name);
    MessageBox::take_shown();

    click(&window, "按钮_复制");
    click(&window, "按钮_保存");
    QCOMPARE(MessageBox::take_shown().size(), std::size_t{0});
    yy::CustomSource expected = original;
    expected.name = original.name + "（副本）";
    const auto copy = program.settings().custom_source(expected.name);
    QVERIFY(copy.has_value());
    QVERIFY(*copy == expected);
    const std::vector<yy::CustomSource> stored = program.store().read_custom_sources();
    QCOMPARE(stored.size(), std::size_t{2});
    QVERIFY(stored[1] == expected);
}

// Whatever is typed or pasted into a board's box, the settings only ever hold values the
// definition checks accept, as the next start reads the stored source with them; leaving the
// interval box (Return) shows and stores the nearest accepted interval.
void CustomSourcesWindowTest::the_board_box_stores_only_what_a_restart_reads() {
    Scene scene;
    yy::Program& program = *scene.program;
    yy::CustomSource source;
    source.name = utf8(kName);
    source.url = "https://deals.example/feed";
    source.settings.interval = "45";
    // Puts the list back to the one source with interval 45 and no words, so no case starts from
    // what the one before it typed.
    const auto reset = [&program, &source] {
        program.settings().update([&source](yy::AppSettings& s) { s.custom_sources = {source}; });
    };
    // Reads the settings afresh. A missing source becomes a default one, so the comparison fails
    // with a message and no empty optional is read.
    const auto stored = [&program, &source] {
        return program.settings().custom_source(source.name).value_or(yy::CustomSource{});
    };
    using Field = std::string (*)(const yy::CustomSource&);
    // Lambdas without captures convert to plain function pointers, which lets each case name the
    // field it checks.
    const Field interval = [](const yy::CustomSource& s) { return s.settings.interval; };
    const Field keywords = [](const yy::CustomSource& s) { return s.settings.keywords; };
    const Field exclude = [](const yy::CustomSource& s) { return s.exclude; };
    struct Case {
        const char* box;
        QString input;
        bool pasted;
        Field field;
        std::string kept;
    };
    // Interval: 3 is raised to 5, 100000 is lowered to 86400, 20 stays, and an emptied box returns
    // to the 45 the source had. Words: a tab and a line end each become one *, with \r\n counting
    // as one, so "京东\t淘宝\r\n" is kept as "京东*淘宝*".
    const std::vector<Case> cases = {
        {"编辑框_监控间隔_今日好价", QStringLiteral("3"), false, interval, "5"},
        {"编辑框_监控间隔_今日好价", QString(), false, interval, "45"},
        {"编辑框_监控间隔_今日好价", QStringLiteral("100000"), false, interval, "86400"},
        {"编辑框_监控间隔_今日好价", QStringLiteral("20"), false, interval, "20"},
        {"编辑框_关键词语_今日好价", QStringLiteral("京东\t淘宝\r\n"), true, keywords,
         "京东*淘宝*"},
        {"编辑框_排除词语_今日好价", QStringLiteral("拼多多\n"), true, exclude, "拼多多*"},
    };
    for (const Case& c : cases) {
        reset();
        auto* box = control<QLineEdit>(&program.window(), c.box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        // The box is empty at this moment, and even so the settings must not hold an interval that
        // the definition check refuses.
        QVERIFY2(!yy::definition_fault(stored()), c.box);
        if (c.pasted) {
            // Goes through the clipboard because a tab sent as a key would move the focus and not
            // reach the text.
            QGuiApplication::clipboard()->setText(c.input);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(box, c.input);
        }
        // Checked before Return as well: a half-typed value such as 3 may stand in the box but
        // must not be in the settings.
        QVERIFY2(!yy::definition_fault(stored()), qPrintable(c.input));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(c.field(stored()), c.kept);
        // The box must show the corrected value too, so that what the user sees and what is kept
        // agree.
        QCOMPARE(utf8(box->text()), c.kept);
    }
}

void CustomSourcesWindowTest::addresses_are_kept_refused_or_restored() {
    Scene scene;
    yy::Program& program = *scene.program;
    yy::SiteAddressPage* page = program.window().settings()->addresses();
    QLineEdit* g = page->address_box("g地址");
    QLineEdit* j = page->address_box("j地址");
    // The default is read from the box and not written out, so the test does not depend on the
    // address a build carries.
    const QString j_default = j->text();
    QVERIFY(j_default.startsWith(QStringLiteral("http")));
    MessageBox::take_shown();

    // One refused value: nothing is kept, and the message names the field.
    g->setText(QStringLiteral("https://new.example/"));
    j->setText(QStringLiteral("ftp://bad.example"));
    page->save_button()->click();
    auto shown = MessageBox::take_shown();
    QVERIFY(shown_contains(shown, MessageBox::Kind::warning,
                           {QStringLiteral("j地址"), QStringLiteral("http")}));
    QVERIFY(program.settings().snapshot().site_addresses.empty());
    QVERIFY(program.store().read_site_addresses().empty());

    // Sound values: kept in the settings and in Config.edb, the default left out.
    j->setText(j_default);
    page->save_button()->click();
    const yy::SiteAddresses kept{{"g地址", "https://new.example"}};
    QCOMPARE(program.settings().snapshot().site_addresses, kept);
    QCOMPARE(program.store().read_site_addresses(), kept);
    QCOMPARE(g->text(), QStringLiteral("https://new.example"));

    // 恢复默认 puts the build's address back at once.
    page->restore_button("g地址")->click();
    QVERIFY(program.settings().snapshot().site_addresses.empty());
    QVERIFY(program.store().read_site_addresses().empty());
    QCOMPARE(g->text(), QString::fromStdString(yy::default_site_address("g地址")));
}

// Starts the program twice on one folder: the first run stores the forum address and cookie, the
// second has to find them and ask that forum for the account.
void CustomSourcesWindowTest::the_forum_account_is_checked_at_the_forum_address_setting() {
    yy::test::ForumPeer forum;
    forum.serve("/index.php", yy::test::ForumPeer::member_page("测试会员", "88"));
    QTemporaryDir folder;
    MessageBox::record_only();
    {
        // The inner block destroys the first program before the second one opens the same folder.
        auto first = yy::test::start_program(yy::test::offline_setup(folder.path().toStdString()));
        QVERIFY(first != nullptr);
        first->settings().update([&forum](yy::AppSettings& s) {
            s.site_addresses = {{"论坛地址", forum.base_url()}};
            s.forum_cookie = std::string(60, 'c');
        });
        QVERIFY(first->save());
    }
    yy::ProgramSetup setup = yy::test::offline_setup(folder.path().toStdString());
    // Drops the forum the offline setup brings along, so that the stored 论坛地址 decides where the
    // request goes.
    setup.forum.reset();
    auto second = yy::test::start_program(std::move(setup));
    QVERIFY(second != nullptr);
    // Compared without waiting, so the account check must be finished when start_program returns;
    // exactly one request also rules out a repeated check.
    QCOMPARE(forum.served(), 1);
    QVERIFY(forum.last_request().starts_with("GET /index.php"));
}

// The window stays open through a theme toggle and takes the new theme's colours.
void CustomSourcesWindowTest::the_window_follows_the_theme_toggle() {
    Scene scene;
    yy::CustomSourcesWindow& window = scene.open_window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* trial_list = control<QTreeWidget>(&window, "超级列表框_试抓取");
    auto* toggle = control<QAbstractButton>(&scene.program->window(), "超级按钮_主题切换");
    // The first click must give black_orange and the second gray_black, so the order of this list
    // is part of the test.
    for (yy::ThemeId theme : {yy::ThemeId::black_orange, yy::ThemeId::gray_black}) {
        toggle->click();
        QCOMPARE(scene.program->window().theme(), theme);
        QVERIFY(window.isVisible());
        // A point in the middle and 5 pixels above the lower edge. No trial has run in this test,
        // so no row covers it and the bare background is measured.
        const QPoint inside(trial_list->viewport()->width() / 2,
                            trial_list->viewport()->height() - 5);
        // The repaint comes after the click has returned, so the colour is polled.
        QTRY_COMPARE(yy::test::colour_at(trial_list->viewport(), inside),
                     yy::to_qcolor(yy::palette(theme).panel_background));
    }
}

namespace {

// A feed source of that name and address.
yy::CustomSource feed_source(const std::string& name, const std::string& url) {
    yy::CustomSource source;
    source.name = name;
    source.url = url;
    return source;
}

// The program's custom sources become these, as a load or another process makes them.
void store_sources(yy::Program& program, const std::vector<yy::CustomSource>& sources) {
    program.settings().update([&sources](yy::AppSettings& s) { s.custom_sources = sources; });
}

}  // namespace

// 试抓取 on a page that never answers, then another source picked: the late answer (a time-out)
// is not shown on the other source's form, whose own 试抓取 is free at once.
void CustomSourcesWindowTest::a_trial_answer_stays_with_the_source_it_was_asked_for() {
    QTemporaryDir web_root;
    yy::test::PeerProcess web({"/usr/bin/python3", yy::test::peer_script("http_peer.py"), "--root",
                               web_root.path().toStdString()});
    Scene scene;
    store_sources(*scene.program, {feed_source("甲", web.base_url() + "/peer/hang"),
                                   feed_source("乙", "https://other.example/feed.xml")});
    yy::CustomSourcesWindow& window = scene.open_window();
    window.select("甲");
    QSignalSpy ended(window.trial(), &yy::TrialView::finished);
    click(&window, "按钮_试抓取");
    QVERIFY(!window.trial()->try_button()->isEnabled());

    window.select("乙");
    QVERIFY(window.trial()->try_button()->isEnabled());
    QVERIFY(ended.wait(60000));
    QCOMPARE(window.trial()->summary()->text(), QString());
    QCOMPARE(window.trial()->posts()->topLevelItemCount(), 0);
    QVERIFY(window.trial()->try_button()->isEnabled());
    QCOMPARE(window.editor()->url_box()->text(), QStringLiteral("https://other.example/feed.xml"));
}

// While the source runs its words stay free, and what is typed there holds from the next post on:
// "-拼多多" in 包含词 excludes as in a site's keyword box, and a word added to 排除词 excludes.
void CustomSourcesWindowTest::
    a_running_board_locks_what_a_site_board_locks_and_reads_its_words_afresh() {
    QTemporaryDir web_root;
    const QString feed = web_root.filePath(QStringLiteral("feed.xml"));
    write_file(feed, fixture("custom_rss.xml"));
    yy::test::PeerProcess web({"/usr/bin/python3", yy::test::peer_script("http_peer.py"), "--root",
                               web_root.path().toStdString()});
    Scene scene;
    yy::Program& program = *scene.program;
    yy::CustomSource source = feed_source(utf8(kName), web.base_url() + "/feed.xml");
    source.settings.interval = "5";
    store_sources(program, {source});
    yy::MainWindow& main = program.window();
    auto* panel = program.custom_boards().panel(source.name);
    QVERIFY(panel != nullptr);

    click(&main, "按钮_开始监控_今日好价");
    QTRY_COMPARE_WITH_TIMEOUT(panel->start_button()->text(), QStringLiteral("停止监控"), kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(program.custom_boards().list(source.name)->topLevelItemCount(), 3,
                              kPatience);
    for (QWidget* locked : std::initializer_list<QWidget*>{
             panel->interval_box(), panel->stay_box(), panel->cookie_box(), panel->sound_box(),
             panel->popup_box(), panel->mail_box(), panel->push_box()}) {
        QVERIFY2(!locked->isEnabled(), qPrintable(locked->objectName()));
    }
    QVERIFY(panel->keyword_box()->isEnabled());
    QVERIFY(panel->exclude_box()->isEnabled());
    QVERIFY(panel->auto_start_box()->isEnabled());

    paste(panel->keyword_box(), QStringLiteral("-拼多多"));
    paste(panel->exclude_box(), QStringLiteral("淘宝"));
    QCOMPARE(program.settings().custom_source(source.name)->settings.keywords,
             std::string("-拼多多"));
    QCOMPARE(program.settings().custom_source(source.name)->exclude, std::string("淘宝"));
    std::string page = fixture("custom_rss.xml");
    page.insert(page.find("  <item>"),
                "  <item><title>拼多多 新帖</title><link>/p/997</link></item>\n"
                "  <item><title>淘宝 新帖</title><link>/p/998</link></item>\n"
                "  <item><title>京东 新帖</title><link>/p/999</link></item>\n");
    write_file(feed, page);
    QTRY_COMPARE_WITH_TIMEOUT(main.aggregated_list()->topLevelItemCount(), 1, kPatience);
    QCOMPARE(main.aggregated_list()->topLevelItem(0)->text(2), QStringLiteral("京东 新帖"));

    click(&main, "按钮_开始监控_今日好价");
    QCOMPARE(panel->start_button()->text(), QStringLiteral("开始监控"));
    for (QWidget* freed : std::initializer_list<QWidget*>{panel->interval_box(),
                                                          panel->cookie_box(), panel->push_box()}) {
        QVERIFY(freed->isEnabled());
    }
}

namespace {

// The empty right end of an edit box shows its background.
QColor box_background(QLineEdit* box) {
    return yy::test::colour_at(box, {box->width() - 4, box->height() / 2});
}

}  // namespace

// As a running source has them: the interval locked, the words free. Before any theme toggle
// and after each, locked and editable boxes differ, and a locked one lies flat on the panel.
void CustomSourcesWindowTest::a_board_tells_locked_boxes_from_editable_ones_in_either_theme() {
    Scene scene;
    yy::Program& program = *scene.program;
    const yy::CustomSource source = feed_source(utf8(kName), "https://deals.example/feed");
    store_sources(program, {source});
    yy::CustomPanel* panel = program.custom_boards().panel(source.name);
    program.custom_boards().show_board(source.name);
    program.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.window()));
    panel->set_settings_enabled(false);
    auto* toggle = control<QAbstractButton>(&program.window(), "超级按钮_主题切换");
    for (int round = 0; round < 3; ++round) {
        const yy::ThemeId theme = program.window().theme();
        const QColor locked = box_background(panel->interval_box());
        QCOMPARE(locked, yy::to_qcolor(yy::palette(theme).panel_background));
        for (QLineEdit* editable : {panel->keyword_box(), panel->exclude_box()}) {
            QVERIFY2(box_background(editable) != locked, qPrintable(editable->objectName()));
        }
        toggle->click();
    }
}

// A 22-character name: the menu button, the location caption and the 当前 indicator show it
// shortened to their width, with the whole name in the tooltip; the list of the sources window
// gives it in the tooltip too.
void CustomSourcesWindowTest::a_long_name_is_shortened_with_the_whole_name_in_its_tooltip() {
    Scene scene;
    yy::Program& program = *scene.program;
    const yy::CustomSource source =
        feed_source("特别长的自定义来源名称一二三四五六七八九十甲", "https://deals.example/feed");
    store_sources(program, {source});
    const QString name = QString::fromStdString(source.name);
    QCOMPARE(name.size(), 22);
    QPushButton* button = program.custom_boards().menu_button(source.name);
    QTest::mouseClick(button, Qt::LeftButton);
    auto* location = program.window().monitor()->bottom_bar()->location_label();
    auto* indicator = control<QPushButton>(&program.window(), "超级按钮_敬请期待");
    const auto fits = [](const QWidget* widget, const QString& text, int room) {
        return widget->fontMetrics().horizontalAdvance(text) <= room;
    };
    QVERIFY2(fits(button, button->text(), button->width()), qPrintable(button->text()));
    QVERIFY2(fits(location, location->text(), location->width()), qPrintable(location->text()));
    QVERIFY2(fits(indicator, indicator->text(), indicator->width()), qPrintable(indicator->text()));
    QCOMPARE(button->toolTip(), name);
    QCOMPARE(location->toolTip(), QStringLiteral("当前：") + name);
    QCOMPARE(indicator->toolTip(), QStringLiteral("当前：") + name);
    QVERIFY(button->text().contains(QChar(0x2026)));

    // A short name shows whole, without a tooltip.
    program.window().select_board(1);
    QCOMPARE(location->toolTip(), QString());
    QCOMPARE(indicator->toolTip(), QString());

    yy::CustomSourcesWindow& window = scene.open_window();
    QCOMPARE(window.source_list()->item(0)->toolTip(), name);
}

// The group boxes draw their arrows in either theme. 标题组 8 and 链接组 9 for a pattern of three
// groups: refused, naming 标题组, nothing stored.
void CustomSourcesWindowTest::
    groups_the_pattern_lacks_are_refused_and_the_group_boxes_have_arrows() {
    Scene scene;
    yy::Program& program = *scene.program;
    yy::CustomSourcesWindow& window = scene.open_window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    yy::CustomEditor* editor = window.editor();
    editor->name_box()->setText(kName);
    editor->url_box()->setText(QStringLiteral("https://deals.example/list"));
    editor->kind_box()->setCurrentIndex(static_cast<int>(yy::CustomKind::regex));
    control<QLineEdit>(&window, "编辑框_正则")->setText(QStringLiteral("(a)(b)(c)"));
    auto* title_group = window.findChild<QSpinBox*>(QStringLiteral("调节框_标题组"));
    auto* link_group = window.findChild<QSpinBox*>(QStringLiteral("调节框_链接组"));
    QVERIFY(title_group != nullptr && link_group != nullptr);
    auto* toggle = control<QAbstractButton>(&program.window(), "超级按钮_主题切换");
    for (int round = 0; round < 2; ++round) {
        QStyleOptionSpinBox option;
        option.initFrom(title_group);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        const QRect up = title_group->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                              QStyle::SC_SpinBoxUp, title_group);
        const QImage picture = yy::test::picture_of(title_group).copy(up);
        const QColor ground = picture.pixelColor(1, 1);
        int marks = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                marks += std::abs(c.lightness() - ground.lightness()) > 60 ? 1 : 0;
            }
        }
        QVERIFY2(marks >= 3, qPrintable(QStringLiteral("round %1: %2 arrow pixels in %3x%4")
                                            .arg(round)
                                            .arg(marks)
                                            .arg(up.width())
                                            .arg(up.height())));
        toggle->click();
    }

    title_group->setValue(8);
    link_group->setValue(9);
    MessageBox::take_shown();
    click(&window, "按钮_保存");
    QVERIFY(shown_contains(MessageBox::take_shown(), MessageBox::Kind::warning,
                           {QStringLiteral("标题组"), QStringLiteral("3 个分组")}));
    QVERIFY(program.store().read_custom_sources().empty());
}

YY_GUI_TEST(CustomSourcesWindowTest);
#include "custom_sources_window_test.moc"
