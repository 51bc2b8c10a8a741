// The fifteen post lists: columns, opening a row's link, the QR request, clearing, and rows
// written by a worker thread through the post sink.
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <thread>

#include "gui_lookup.h"
#include "gui_tests.h"
#include "monitor/catalog.h"
#include "ui/frame/main_window.h"
#include "ui/lists/post_list_view.h"
#include "ui/monitor/ui_post_sink.h"
#include "ui/widgets/url_opener.h"

using yy::SourceId;
using yy::test::control;

namespace {

// These tests check the post lists of the main window from their column layout to the rows that
// worker threads add. A table of expected headers and widths is compared with the real lists, and
// the catalog's cells are compared with the same headers. The click tests add rows, click on their
// places on screen and look at the URLs caught by a hook instead of a browser. The last tests call
// UiPostSink from a second thread, which depends on the UI thread running its events and on the
// stop flag. The fixture builds a new window and a new hook for each test.
struct ListCase {
    const char* name;
    std::vector<const char*> headers;  // without the link column
    QList<int> widths;
};

const std::vector<const char*> kForumHeaders{"序列", "阅读权限", "帖子标题(双击标题打开原帖)",
                                             "评论浏览", "发帖时间"};
// One width per header, by position. They add up to 717 (40 + 60 + 375 + 100 + 142), as do those
// of the other source lists, while the aggregated list comes to 862. Widening one column means
// narrowing another to keep the sum.
const QList<int> kForumWidths{40, 60, 375, 100, 142};
const std::vector<const char*> kSiteHeaders{"序列", "帖子标题(双击标题打开原帖)", "发布时间"};
const std::vector<const char*> kArticleHeaders{"序列", "文章标题(双击标题打开原帖)", "发布时间"};
const QList<int> kSiteWidths{40, 535, 142};

// The headers a source's cells may stand under, by what the catalog puts in the cell.
QStringList headers_for(const yy::ListColumn& column) {
    using yy::PostField;
    // Tested before the check for a second field, because this is the one pair of fields with a
    // header of its own. Another pair gets an empty list, which no header matches, so the test
    // fails on it.
    if (column == yy::kRepliesViews) {
        return {QStringLiteral("评论浏览")};
    }
    if (column.second) {
        return {};
    }
    switch (column.field) {
        case PostField::title:
            // Sources word the title header differently. Any of the three is accepted here, and
            // the exact wording for each list is checked against list_cases().
            return {QStringLiteral("帖子标题(双击标题打开原帖)"),
                    QStringLiteral("文章标题(双击标题打开原帖)"),
                    QStringLiteral("文章标题(双击标题打开原网址)")};
        case PostField::time:
            return {QStringLiteral("发帖时间"), QStringLiteral("发布时间")};
        case PostField::link:
            return {QStringLiteral("  ")};
        case PostField::read_permission:
            return {QStringLiteral("阅读权限")};
        case PostField::trade_type:
            return {QStringLiteral("交易类型")};
        case PostField::goods_left:
            return {QStringLiteral("商品余量")};
        case PostField::trade_status:
            return {QStringLiteral("交易状态")};
        case PostField::task_type:
            return {QStringLiteral("任务类型")};
        case PostField::task_reward:
            return {QStringLiteral("任务赏金")};
        case PostField::task_left:
            return {QStringLiteral("任务剩余量")};
        case PostField::category:
            return {QStringLiteral("活动类型")};
        // Either field alone has no header, so a catalog column with just one of them fails the
        // comparison.
        case PostField::replies:  // shown only with views
        case PostField::views:
            return {};
    }
    return {};
}

// One entry for each list in the window, the aggregated one included. Headers and widths must have
// equal length, because the column test reads both with the same index.
QList<ListCase> list_cases() {
    return {
        {"超级列表框_赚客大家谈", kForumHeaders, kForumWidths},
        {"超级列表框_活动线报", kForumHeaders, kForumWidths},
        {"超级列表框_邀请专区", kForumHeaders, kForumWidths},
        {"超级列表框_果果换物",
         {"序列", "交易类型", "帖子标题(双击标题打开原帖)", "商品余量", "发帖时间"},
         kForumWidths},
        {"超级列表框_赚品交换",
         {"序列", "交易类型", "帖子标题(双击标题打开原帖)", "交易状态", "发帖时间"},
         kForumWidths},
        {"超级列表框_做任务赚果",
         {"序列", "任务类型", "任务赏金", "帖子标题(双击标题打开原帖)", "任务剩余量", "发帖时间"},
         {40, 60, 60, 325, 90, 142}},
        {"超级列表框_科学刀",
         {"序列", "活动类型", "帖子标题(双击标题打开原帖)", "发布时间"},
         {40, 60, 475, 142}},
        {"超级列表框_爱Q生活网", kSiteHeaders, kSiteWidths},
        {"超级列表框_活动资讯网", kSiteHeaders, kSiteWidths},
        {"超级列表框_小刀娱乐网", kSiteHeaders, kSiteWidths},
        {"超级列表框_技术QQ网", kArticleHeaders, kSiteWidths},
        {"超级列表框_QQ业务乐园", kArticleHeaders, kSiteWidths},
        {"超级列表框_券妈妈", {"序列", "文章标题(双击标题打开原帖)"}, {40, 677}},
        {"超级列表框_拾贝阁", {"序列", "文章标题(双击标题打开原网址)", "发布时间"}, kSiteWidths},
        {"超级列表框_综合列表",
         {"序列", "信息所属网站", "文章标题(双击标题打开原网址)", "发布时间"},
         {40, 200, 480, 142}},
    };
}

// `columns` counts the number column and the link column too. For 7 it returns cell1 to cell5 and
// then the link, six cells in all. The list fills column 0 with the row number itself, so the link
// lands in column 6.
std::vector<std::string> cells_with_link(int columns, const std::string& link) {
    std::vector<std::string> cells;
    for (int i = 1; i < columns - 1; ++i) {
        cells.push_back("cell" + std::to_string(i));
    }
    cells.push_back(link);
    return cells;
}

}  // namespace

class PostListsTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<yy::MainWindow> window;
    // Filled by the hook set in init(). Tests that open several links clear it in between.
    QList<QUrl> opened;

    void double_click_row(QTreeWidget* list, int row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        // The rectangle is in viewport coordinates, so the clicks go to the viewport and not to
        // the list. The row must be laid out on a shown page for its place to be right.
        const QPoint at = list->visualItemRect(item).center();
        // A single click comes first so that the row is selected before the double click acts on
        // it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Shows the page that holds `list` so that its rows have places on screen.
    void show_list(SourceId source) {
        // This source's list is on the home page. The others are on the monitor page, where the
        // board index equals the source's index in the catalog.
        if (source == SourceId::sbg) {
            window->show_page(yy::MainWindow::home_page);
        } else {
            window->show_page(yy::MainWindow::monitor_page);
            window->select_board(static_cast<int>(yy::index_of(source)));
        }
    }

  private slots:
    // The catalog's cells and the list's header are written in two places: they must agree.
    void each_sources_cells_stand_under_their_headers() {
        for (SourceId id : yy::kAllSources) {
            const std::vector<yy::ListColumn>& cells = yy::catalog_source(id).list_columns;
            QTreeWidget* list = window->source_list(id);
            // The extra column is the row number, which the catalog does not list. So cell 0
            // stands under column 1, and so on up to the link.
            QCOMPARE(static_cast<std::size_t>(list->columnCount()), cells.size() + 1);  // + 序列
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const QString header = list->headerItem()->text(static_cast<int>(i) + 1);
                QVERIFY2(headers_for(cells[i]).contains(header), qPrintable(header));
            }
        }
    }

    void init() {
        opened.clear();
        // Set before the window exists, so that no link of a test reaches a real browser.
        yy::set_url_open_hook([this](const QUrl& url) { opened << url; });
        window = std::make_unique<yy::MainWindow>();
        window->show();
    }
    void cleanup() {
        // The window goes first, so the hook is still in place while it is being destroyed.
        window.reset();
        yy::set_url_open_hook({});
    }

    void every_list_has_its_columns_and_a_hidden_link_column() {
        const QList<ListCase> cases = list_cases();
        // Counts the lists really present, so a list added to the window without an entry in the
        // table fails here.
        QCOMPARE(window->findChildren<yy::PostListView*>().size(), cases.size());
        for (const ListCase& c : cases) {
            auto* list = control<yy::PostListView>(window.get(), c.name);
            // With five headers there are six columns, 0 to 5, and the link is in column 5.
            const int columns = static_cast<int>(c.headers.size()) + 1;
            QCOMPARE(list->columnCount(), columns);
            for (int i = 0; i < columns - 1; ++i) {
                QCOMPARE(list->headerItem()->text(i), QString::fromUtf8(c.headers[i]));
                QCOMPARE(list->header()->sectionSize(i), c.widths[i]);
            }
            QCOMPARE(list->link_column(), columns - 1);
            QCOMPARE(list->headerItem()->text(columns - 1), QStringLiteral("  "));
            // The link column is hidden by a width of zero. Its text can still be read, and the
            // double click relies on that.
            QCOMPARE(list->header()->sectionSize(columns - 1), 0);
            QCOMPARE(list->topLevelItemCount(), 0);
        }
    }

    void double_click_opens_the_link_column() {
        const struct {
            SourceId source;
            const char* name;
            int link_column;
        } cases[] = {{SourceId::f, "超级列表框_做任务赚果", 6},
                     {SourceId::m, "超级列表框_券妈妈", 2},
                     {SourceId::j, "超级列表框_科学刀", 4}};
        for (const auto& c : cases) {
            opened.clear();
            show_list(c.source);
            auto* list = control<yy::PostListView>(window.get(), c.name);
            // The count passed is the link's index plus one: for index 6 the row has seven columns
            // and the link falls in the last.
            list->append_row(cells_with_link(c.link_column + 1, "https://example.com/a"));
            list->append_row(cells_with_link(c.link_column + 1, "http://example.com/b?x=1"));
            QCOMPARE(list->topLevelItem(1)->text(c.link_column),
                     QStringLiteral("http://example.com/b?x=1"));
            // The second row is clicked, so opening the first row's link by mistake would be
            // noticed.
            double_click_row(list, 1);
            QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("http://example.com/b?x=1"))});
        }
        window->show_page(yy::MainWindow::aggregated_page);
        yy::PostListView* aggregated = window->aggregated_list();
        // Four cells here, against three or fewer in the short site lists: the first names the
        // site the post came from.
        aggregated->append_row({"科学刀论坛 ", "标题", "2024-01-02", "https://example.com/c"});
        opened.clear();
        double_click_row(aggregated, 0);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/c"))});
    }

    void links_other_than_http_and_https_are_not_opened() {
        show_list(SourceId::m);
        yy::PostListView* list = window->source_list(SourceId::m);
        for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x/y", ""}) {
            // Leaves one row each time, so row 0 is the link under test. The empty string covers a
            // post without a link.
            list->clear_rows();
            list->append_row({"标题", link});
            double_click_row(list, 0);
        }
        QVERIFY(opened.isEmpty());
    }

    void clicks_without_a_selected_row_do_nothing() {
        show_list(SourceId::sbg);
        yy::PostListView* list = window->source_list(SourceId::sbg);
        list->append_row({"标题", "时间", "https://example.com/d"});
        // With a single row at the top, the middle of the viewport is empty space and the clicks
        // there hit no item.
        const QPoint below_rows = list->viewport()->rect().center();
        bool modal_opened = false;
        // The timer fires when events next run: inside a modal window's own loop, if the right
        // click opened one, or else in processEvents() below. Either way it sees whether a modal
        // window is up.
        QTimer::singleShot(0, this, [&modal_opened] {
            modal_opened = QApplication::activeModalWidget() != nullptr;
        });
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below_rows);
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, below_rows);
        QCoreApplication::processEvents();
        QVERIFY(opened.isEmpty());
        QVERIFY(!modal_opened);
        QVERIFY(window->current_post_link().isEmpty());
    }

    void right_click_stores_the_link_and_opens_its_qr_window_modally() {
        show_list(SourceId::f);
        yy::PostListView* list = window->source_list(SourceId::f);
        list->append_row(cells_with_link(7, "https://example.com/task"));
        const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
        QString modal_title;
        // Must be armed before the click, which does not return until the modal window has closed.
        // The timer runs in that window's loop, notes its title and closes it. Had no window
        // opened, the title would stay empty and the comparison would fail.
        QTimer::singleShot(0, this, [&modal_title] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal_title = modal->windowTitle();
                modal->close();
            }
        });
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
        QCOMPARE(modal_title, QStringLiteral("转换二维码完成 . . ."));
        QCOMPARE(window->current_post_link(), QStringLiteral("https://example.com/task"));
        QVERIFY(opened.isEmpty());
    }

    void clearing_the_aggregated_list_numbers_new_rows_from_one() {
        yy::PostListView* aggregated = window->aggregated_list();
        yy::PostListView* source = window->source_list(SourceId::j);
        // Both lists get three rows, so the clearing can be shown to touch only the aggregated
        // one.
        for (int i = 0; i < 3; ++i) {
            aggregated->append_row({"科学刀论坛 ", "t", "time", "https://example.com"});
            source->append_row({"类型", "t", "time", "https://example.com"});
        }
        QCOMPARE(aggregated->topLevelItem(2)->text(0), QStringLiteral("3"));
        QTest::mouseClick(control<QPushButton>(window.get(), "按钮_清空列表"), Qt::LeftButton);
        QCOMPARE(aggregated->topLevelItemCount(), 0);
        QCOMPARE(source->topLevelItemCount(), 3);
        aggregated->append_row({"券妈妈", "t", "无时间", "https://example.com"});
        // Numbering starts again at 1 instead of going on with 4.
        QCOMPARE(aggregated->topLevelItem(0)->text(0), QStringLiteral("1"));
        QCOMPARE(aggregated->topLevelItem(0)->text(1), QStringLiteral("券妈妈"));
        // The third row of the source's own list still has number 3 after the other list was
        // cleared.
        QCOMPARE(source->topLevelItem(2)->text(0), QStringLiteral("3"));
    }

    void worker_rows_arrive_in_order_through_the_sink() {
        yy::UiPostSink sink(
            window.get(), [this](SourceId s) { return window->source_list(s); },
            window->aggregated_list());
        yy::StopFlag stop;
        std::thread worker([&] {
            // This row is removed by the clear that follows. It would show up in the final count
            // if the two calls were carried out in the wrong order.
            sink.append_row(SourceId::m, {"旧", "https://example.com/0"}, stop);
            sink.clear_list(SourceId::m, stop);
            for (int i = 1; i <= 3; ++i) {
                sink.append_row(SourceId::m, {"标题" + std::to_string(i), "https://e.com"}, stop);
                sink.append_aggregated_row({"券妈妈", "标题", "无时间", "https://e.com"}, stop);
            }
        });
        // Waits by running events, which the worker's calls need in order to finish. Joining first
        // would block the UI thread while the worker waits for it. The aggregated row is the last
        // call of each round, so three of them mean that the source rows are in as well.
        QTRY_COMPARE(window->aggregated_list()->topLevelItemCount(), 3);
        worker.join();
        yy::PostListView* list = window->source_list(SourceId::m);
        QCOMPARE(list->topLevelItemCount(), 3);
        // The cleared row does not count: 标题1 has number 1.
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("1"));
        QCOMPARE(list->topLevelItem(2)->text(1), QStringLiteral("标题3"));
    }

    void a_stopping_worker_does_not_wait_for_a_busy_ui_and_adds_nothing() {
        yy::UiPostSink sink(
            window.get(), [this](SourceId s) { return window->source_list(s); },
            window->aggregated_list());
        yy::StopFlag stop;
        // Written by the worker and read here while it may still be running, hence atomic.
        std::atomic<bool> returned{false};
        std::thread worker([&] {
            sink.append_row(SourceId::g, {"t", "time", "https://e.com"}, stop);
            returned = true;
        });
        // The UI thread is busy (it runs no events) while the stop comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Shows that append_row() really waits for the UI thread, so the return checked below is
        // due to the stop.
        QVERIFY(!returned);
        stop.request_stop();
        // Would hang here if the stop did not release the worker, because this thread runs no
        // events while it joins.
        worker.join();
        QVERIFY(returned);
        // Gives a request left in the event queue the chance to run. It must add no row.
        QCoreApplication::processEvents();
        QCOMPARE(window->source_list(SourceId::g)->topLevelItemCount(), 0);
        // A call made after the stop, this time from the UI thread itself, must return and add
        // nothing either.
        sink.append_row(SourceId::g, {"t", "time", "https://e.com"}, stop);
        QCoreApplication::processEvents();
        QCOMPARE(window->source_list(SourceId::g)->topLevelItemCount(), 0);
    }

    // The stop click is handled before the worker has looked at its flag again: the row it
    // asked for must still not appear (a restart would otherwise get the old run's row).
    void a_row_still_queued_when_the_stop_comes_is_dropped() {
        yy::UiPostSink sink(
            window.get(), [this](SourceId s) { return window->source_list(s); },
            window->aggregated_list());
        yy::StopFlag stop;
        std::thread worker([&] {
            sink.append_aggregated_row({"小刀娱乐网 ", "t", "time", "https://e.com"}, stop);
        });
        // Gives the worker time to queue its row before the stop is set. No events run meanwhile,
        // so the row cannot appear early.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop.request_stop();
        // Runs before the join, unlike in the test above, so the queued row is handled while the
        // worker may still be inside its call. The row has to be dropped by looking at the stop
        // flag at that moment.
        QCoreApplication::processEvents();
        worker.join();
        QCOMPARE(window->aggregated_list()->topLevelItemCount(), 0);
    }
};

YY_GUI_TEST(PostListsTest);
#include "post_lists_test.moc"
