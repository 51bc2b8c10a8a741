// The assembled program against a local web server: two sites are monitored, their new posts
// reach the lists, the toasts and the run log, and nothing more comes after the stop.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <set>
#include <sstream>

#include "app/program.h"
#include "gui_lookup.h"
#include "gui_tests.h"
#include "monitor/catalog.h"
#include "monitor/extract_posts.h"
#include "store/journal_store.h"
#include "support/peer_process.h"
#include "ui/frame/main_window.h"
#include "ui/lists/post_list_view.h"
#include "ui/widgets/message_box.h"
#include "web/regex_matcher.h"
#include "web/web_init.h"

using yy::SourceId;
using yy::test::control;

namespace {

// Reads raw bytes with no newline conversion, so that fixtures are compared and served exactly as
// stored. A file that cannot be opened gives an empty string, not an error.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Writes beside the target and renames, so the server never serves half a page.
void write_page(const QString& path, const std::string& bytes) {
    // The temporary name is in the same folder as the target, which keeps the rename within one
    // file system, where it swaps the file in a single step.
    const std::string temporary = path.toStdString() + ".new";
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file is closed before the rename below.
    std::ofstream(temporary, std::ios::binary) << bytes;
    // QVERIFY returns from this helper only: a failed rename marks the test as failed, but the
    // caller runs on to its next statement.
    QVERIFY(std::rename(temporary.c_str(), path.toStdString().c_str()) == 0);
}

// How many rows the first pass lists for a page: each title of its posts once.
int first_pass_rows(SourceId id, const std::string& page) {
    yy::RegexMatcher matcher;
    std::set<std::string> titles;
    // The expected number comes from the same extraction and catalogue entry that the program
    // library offers, so it follows the fixture when that is changed. The set drops repeated
    // titles.
    for (const yy::PostMatch& match : yy::extract_posts(yy::catalog_source(id), page, matcher)) {
        titles.insert(match.post.title);
    }
    return static_cast<int>(titles.size());
}

// The page with a copy of the text from `begin` to `end` (both included) inserted before it,
// with `replacements` made in the copy: a new post at the top of the list.
std::string with_post_copied(std::string page, const std::string& begin, const std::string& end,
                             const std::vector<std::pair<std::string, std::string>>& replacements) {
    // `begin` must occur in the page, and `end` after it; the first match of each is taken. If
    // `begin` is at 100 and "</li>" is found at 180, `to` is 185 and the copy is 85 bytes long.
    const std::size_t from = page.find(begin);
    const std::size_t to = page.find(end, from) + end.size();
    std::string copy = page.substr(from, to - from);
    for (const auto& [old_text, new_text] : replacements) {
        // Replaces each occurrence and goes on searching behind the inserted text, so a new text
        // that contains the old one is not replaced again and the loop ends. Later pairs work on
        // the result of earlier ones.
        for (std::size_t at = copy.find(old_text); at != std::string::npos;
             at = copy.find(old_text, at + new_text.size())) {
            copy.replace(at, old_text.size(), new_text);
        }
    }
    // The original post stays directly below its copy. `page` was passed by value, so the caller's
    // fixture is unchanged and can serve as the base for another variant.
    page.insert(from, copy + "\n");
    return page;
}

std::string fixture(const char* name) {
    return read_file(std::string(YY_FIXTURES_DIR) + "/" + name);
}

// Gives the texts of one row in column order. `index` must be an existing row, since topLevelItem
// returns null outside the range; the callers check the row count first.
std::vector<QString> row(const yy::PostListView* list, int index) {
    std::vector<QString> cells;
    for (int column = 0; column < list->columnCount(); ++column) {
        cells.push_back(list->topLevelItem(index)->text(column));
    }
    return cells;
}

// Finds toasts by object name among the application's top-level windows. Hidden ones are left out,
// so a toast that was closed but not yet deleted does not count. The pointers are borrowed and
// must not be kept beyond the toast's life.
std::vector<QWidget*> open_toasts() {
    std::vector<QWidget*> toasts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("弹窗_新线报") && widget->isVisible()) {
            toasts.push_back(widget);
        }
    }
    return toasts;
}

// Compares the whole content line, and gives nullptr when no visible toast has it, so callers must
// check the result before they look up its labels.
QWidget* toast_with_line(const QString& line1) {
    for (QWidget* toast : open_toasts()) {
        if (control<QLabel>(toast, "透明标签_弹窗内容")->text() == line1) {
            return toast;
        }
    }
    return nullptr;
}

// Keeps only the journal entries written for posts, in the journal's order. The entries are
// copied, so they can be examined while the journal goes on changing.
std::vector<yy::JournalEntry> post_records(yy::JournalStore& journal) {
    std::vector<yy::JournalEntry> found;
    for (const yy::JournalRecord& record : journal.records()) {
        if (record.entry.type == "鹰眼速递") {
            found.push_back(record.entry);
        }
    }
    return found;
}

// The two titles differ so that a post shown under the wrong site is noticed. Each is put into a
// copied post and then expected in the lists, a toast and the journal.
constexpr const char* kKxdaoNewTitle = "科学刀 新帖 测试一";
constexpr const char* kQuanmamaNewTitle = "券妈妈新品 测试二";

}  // namespace

// One long scenario rather than several tests, because each stage starts from what the stage
// before left behind: the first pass sets the known posts, the changed pages are judged against
// them, and the final counts must equal those reached before the stop.
class ProgramEndToEndTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this once before the test slots, so the web library is set up before a program
    // or worker exists.
    void initTestCase() { yy::init_web(); }

    void two_sites_are_monitored_from_start_to_stop() {
        QTemporaryDir program_dir;
        QTemporaryDir web_root;
        const QString kxdao_page = web_root.filePath(QStringLiteral("forum-42-1.html"));
        const QString quanmama_page = web_root.filePath(QStringLiteral("index.html"));
        const std::string kxdao_first = fixture("list_j.html");
        const std::string quanmama_first = fixture("list_m.html");
        // Both pages are in place before the server and the program start, so even the earliest
        // request finds them.
        write_page(kxdao_page, kxdao_first);
        write_page(quanmama_page, quanmama_first);
        yy::test::PeerProcess web({"/usr/bin/python3", yy::test::peer_script("http_peer.py"),
                                   "--root", web_root.path().toStdString()});

        // Message boxes are recorded instead of waiting for a user, who is not there to answer
        // them.
        yy::MessageBox::record_only();
        yy::ProgramSetup setup;
        setup.directory = program_dir.path().toStdString();
        // Only the two sources under test get the local server's address; the others have their
        // catalogue address replaced too. The lambda holds `web` by reference, which is valid
        // because `web` is declared before `program` and so destroyed after it.
        setup.source = [&web](SourceId id) {
            yy::Source source = yy::catalog_source(id);
            const bool served = id == SourceId::j || id == SourceId::m;
            source.base_address = served ? web.base_url() : std::string();
            return source;
        };
        setup.pause = std::chrono::milliseconds(50);
        yy::Program program(std::move(setup));
        // The spy is connected before start(), so the signal is counted even if it is emitted
        // during that call.
        QSignalSpy started(&program, &yy::Program::started);
        QVERIFY(program.start());
        QTRY_COMPARE(started.count(), 1);
        yy::MainWindow& window = program.window();
        for (const char* name :
             {"选择框_弹窗提醒_科学刀", "选择框_音效提醒_科学刀", "选择框_弹窗提醒_券妈妈"}) {
            // Clicks near the left edge, where the indicator is. The centre, which QTest uses by
            // default, can lie beyond the label of a wide check box and toggle nothing.
            QTest::mouseClick(control<QCheckBox>(&window, name), Qt::LeftButton, {}, QPoint(6, 10));
        }
        // Toasts that stay for 30 seconds are still open when their labels are read and when they
        // are counted again after the stop.
        control<QLineEdit>(&window, "编辑框_弹窗停留_科学刀")->setText(QStringLiteral("30"));
        control<QLineEdit>(&window, "编辑框_弹窗停留_券妈妈")->setText(QStringLiteral("30"));

        // First pass: the lists fill with the pages' posts, and nothing is alerted.
        yy::PostListView* kxdao = window.source_list(SourceId::j);
        yy::PostListView* quanmama = window.source_list(SourceId::m);
        QTest::mouseClick(control<QPushButton>(&window, "按钮_开始监控_科学刀"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(&window, "按钮_开始监控_券妈妈"), Qt::LeftButton);
        // Asks for more than two rows first, because the exact counts below would also match two
        // empty lists if the extraction found nothing.
        QTRY_VERIFY(kxdao->topLevelItemCount() > 2 && quanmama->topLevelItemCount() > 2);
        QTRY_COMPARE(kxdao->topLevelItemCount(), first_pass_rows(SourceId::j, kxdao_first));
        QTRY_COMPARE(quanmama->topLevelItemCount(), first_pass_rows(SourceId::m, quanmama_first));
        // Kept for the check after the page change, where a list of one row proves something only
        // if it held more before.
        const int kxdao_first_rows = kxdao->topLevelItemCount();
        QCOMPARE(row(kxdao, 0)[0], QStringLiteral("1"));
        // Posts found by the first pass are the baseline: they fill the source's own list but
        // cause no toast, aggregated row or journal entry.
        QVERIFY(open_toasts().empty());
        QCOMPARE(window.aggregated_list()->topLevelItemCount(), 0);
        QVERIFY(post_records(program.store().journal()).empty());

        // The pages change: the next pass lists exactly the new posts and alerts them.
        write_page(
            kxdao_page,
            with_post_copied(kxdao_first, "<tbody id=\"normalthread_1345678\">", "</tbody>",
                             {{"1345678", "1399999"}, {"京东 618 红包 每天3次", kKxdaoNewTitle}}));
        // Number and title both change in the copy, so it is a post of its own: 4299999 comes back
        // in the expected link and the new title in the row.
        write_page(quanmama_page,
                   with_post_copied(
                       quanmama_first, "<li class=\"item\">", "</li>",
                       {{"4211087", "4299999"}, {"维达 抽纸 3层120抽*24包", kQuanmamaNewTitle}}));
        // A post's row in its source's list comes before its aggregated row.
        QTRY_COMPARE_WITH_TIMEOUT(window.aggregated_list()->topLevelItemCount(), 2, 20000);
        QVERIFY(kxdao_first_rows > 1);
        // A source's list is replaced by the latest finds, from many rows to one, while the
        // aggregated list collects the posts of both sites.
        QCOMPARE(kxdao->topLevelItemCount(), 1);
        QCOMPARE(quanmama->topLevelItemCount(), 1);
        // 科学刀's links stay as the page gives them.
        const QString kxdao_link = QStringLiteral("thread-1399999-1-1.html");
        const QString quanmama_link =
            QStringLiteral("https://www.quanmama.com/zhekou/4299999.html");
        // Whole rows are compared, so a missing or additional column fails as well as a wrong
        // text.
        QCOMPARE(row(kxdao, 0), (std::vector<QString>{QStringLiteral("1"), QStringLiteral("福利"),
                                                      QString::fromUtf8(kKxdaoNewTitle),
                                                      QStringLiteral("昨天10:20"), kxdao_link}));
        // This site's rows have no time column, which is why the aggregated row, the toast and the
        // journal show a placeholder for the time below.
        QCOMPARE(row(quanmama, 0), (std::vector<QString>{QStringLiteral("1"),
                                                         QString::fromUtf8(kQuanmamaNewTitle) +
                                                             QStringLiteral("/9.9元包邮"),
                                                         quanmama_link}));
        yy::PostListView* aggregated = window.aggregated_list();
        // The sites are watched independently, so either post may be listed first. With
        // `kxdao_row` 1, the other row is 1 - 1 = 0 and the expected numbers are "2" and "1"; with
        // 0 they are "1" and "2".
        const int kxdao_row =
            aggregated->topLevelItem(0)->text(1) == QStringLiteral("科学刀论坛 ") ? 0 : 1;
        QCOMPARE(row(aggregated, kxdao_row),
                 (std::vector<QString>{
                     QString::number(kxdao_row + 1), QStringLiteral("科学刀论坛 "),
                     QString::fromUtf8(kKxdaoNewTitle), QStringLiteral("昨天10:20"), kxdao_link}));
        QCOMPARE(row(aggregated, 1 - kxdao_row),
                 (std::vector<QString>{
                     QString::number(2 - kxdao_row), QStringLiteral("券妈妈"),
                     QString::fromUtf8(kQuanmamaNewTitle) + QStringLiteral("/9.9元包邮"),
                     QStringLiteral("无时间"), quanmama_link}));

        // Toasts are spaced by their queue, a second or more after the post was found.
        QTRY_COMPARE_WITH_TIMEOUT(open_toasts().size(), std::size_t{2}, 20000);
        QWidget* kxdao_toast =
            toast_with_line(QStringLiteral("【科学刀】:") + QString::fromUtf8(kKxdaoNewTitle));
        QVERIFY(kxdao_toast);
        // The countdown may have ticked since the toast opened with 30.
        const QRegularExpression caption(QStringLiteral("^有新线报啦！ {37}(30|2[0-9])秒关闭$"));
        // The pattern wants 37 spaces and accepts 30 down to 20 seconds, so the check has to come
        // within about ten seconds of the toast opening. On a failure the real caption is printed.
        QVERIFY2(caption.match(kxdao_toast->windowTitle()).hasMatch(),
                 qPrintable(kxdao_toast->windowTitle()));
        QCOMPARE(control<QLabel>(kxdao_toast, "透明标签_弹窗时间")->text(),
                 QStringLiteral("【时间】:昨天10:20"));
        QWidget* quanmama_toast =
            toast_with_line(QStringLiteral("【券妈妈】:") + QString::fromUtf8(kQuanmamaNewTitle) +
                            QStringLiteral("/9.9元包邮"));
        QVERIFY(quanmama_toast);
        QVERIFY(caption.match(quanmama_toast->windowTitle()).hasMatch());
        QCOMPARE(control<QLabel>(quanmama_toast, "透明标签_弹窗时间")->text(),
                 QStringLiteral("【时间】:无"));

        const auto records = post_records(program.store().journal());
        QCOMPARE(records.size(), std::size_t{2});
        // The order of the two entries is open here too, so the remark decides which text is
        // expected; anything but the first site's name must be exactly the second's.
        for (const yy::JournalEntry& record : records) {
            if (record.remark == "科学刀") {
                QCOMPARE(record.record, std::string("标题：") + kKxdaoNewTitle +
                                            "  时间：昨天10:20  链接：" + kxdao_link.toStdString());
            } else {
                QCOMPARE(record.remark, std::string("券妈妈"));
                QCOMPARE(record.record, std::string("标题：") + kQuanmamaNewTitle +
                                            "/9.9元包邮  时间：无  链接：" +
                                            quanmama_link.toStdString());
            }
            // The time of writing cannot be known in advance, so it only has to be present.
            QVERIFY(!record.time.empty());
        }

        // After the stop nothing more comes, however the pages change.
        QTest::mouseClick(control<QPushButton>(&window, "按钮_开始监控_科学刀"), Qt::LeftButton);
        // The button that started the monitoring also stops it, so this second click ends it.
        QTest::mouseClick(control<QPushButton>(&window, "按钮_开始监控_券妈妈"), Qt::LeftButton);
        write_page(
            kxdao_page,
            with_post_copied(kxdao_first, "<tbody id=\"normalthread_1345678\">", "</tbody>",
                             {{"1345678", "1388888"}, {"京东 618 红包 每天3次", "又一个新帖"}}));
        // Both workers end, and what they handed to the window before has been shown.
        QTRY_VERIFY_WITH_TIMEOUT(
            !program.health().figures(SourceId::j) && !program.health().figures(SourceId::m),
            20000);
        // Delivers what is still queued for the window, so that a late row would show in the
        // counts below instead of arriving after them.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(kxdao->topLevelItemCount(), 1);
        QCOMPARE(aggregated->topLevelItemCount(), 2);
        QCOMPARE(post_records(program.store().journal()).size(), std::size_t{2});
        QCOMPARE(open_toasts().size(), std::size_t{2});
        QVERIFY(program.stop_workers());
    }
};

// The class has Q_OBJECT in a source file, so the moc output is included below; without it the
// meta-object code would be missing.
YY_GUI_TEST(ProgramEndToEndTest);
#include "program_e2e_test.moc"
