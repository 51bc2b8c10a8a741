// The health of the running sources at a glance: marks, tooltips and the 来源状态 window.
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <set>

#include "gui_lookup.h"
#include "gui_tests.h"
#include "monitor/health_board.h"
#include "pixels.h"
#include "ui/frame/main_window.h"
#include "ui/home/home_page.h"
#include "ui/monitor/board_panel.h"
#include "ui/monitor/health_mark.h"
#include "ui/monitor/monitor_bottom_bar.h"
#include "ui/monitor/monitor_menu.h"
#include "ui/monitor/monitor_page.h"
#include "ui/monitor/source_health_view.h"
#include "ui/monitor/source_status_window.h"

using namespace yy;
using yy::test::picture_of;
using yy::test::pixels_of;

// Lets a ThemeId travel through a QtTest data column, which stores its values as QVariant and
// hands them back through QFETCH.
Q_DECLARE_METATYPE(yy::ThemeId)

namespace {

// A worker's run, as the board sees it.
struct FakeRun {
    // The value is not read by the tests; a run is told from another by its object's address. The
    // initializer is still needed, because it lets the tests declare const runs without writing a
    // value.
    int token = 0;
};

// Builds figures that differ only in what a test cares about. Posts are 20 for a healthy source
// and 0 for the rest, the page size is fixed at 2048, and last_new_post_time stays empty, which
// the status window shows as 无.
HealthFigures figures(HealthState state, int status, int failed, int empty) {
    HealthFigures f;
    f.state = state;
    f.last_fetch_time = "2023年5月12日10时20分30秒";
    f.outcome = {status, TransportError::none, 2048};
    f.posts_found = state == HealthState::healthy ? 20 : 0;
    f.failed_passes = failed;
    f.empty_passes = empty;
    return f;
}

// The main window in a theme with the health view over its own board.
struct Scene {
    // The body runs after the members are built, so the health view already exists when the theme
    // is applied and has to follow the change.
    explicit Scene(ThemeId theme = ThemeId::gray_black) { window.apply_theme(theme); }

    // Marks the source as running, as its controller would tell, and gives it figures.
    void run(SourceId source, const FakeRun& token, const HealthFigures& f) {
        // The source joins the running set before the board hears of it, so a refresh set off by
        // the board already finds it running.
        running.insert(source);
        board.open(source, &token);
        board.publish(source, &token, f);
    }

    MainWindow window;
    HealthBoard board;
    std::set<SourceId> running;
    // Declared last because it takes the window and the board by reference and its callback reads
    // the running set. Members are destroyed in reverse order, so the view goes first, while the
    // others still exist.
    SourceHealthView view{window, board, [this](SourceId s) { return running.contains(s); }};
};

// Searches direct children only, so a mark on a nested widget is not taken for the host's own. It
// returns null when there is none, and the callers use the result unchecked: a mark must exist
// even on the button of a source that never ran.
HealthMark* mark_on(QWidget* host) {
    return host->findChild<HealthMark*>(QString(), Qt::FindDirectChildrenOnly);
}

QPushButton* board_button(MainWindow& window, SourceId source) {
    return window.monitor()->menu()->board_button(source);
}

void add_theme_rows() {
    QTest::addColumn<ThemeId>("theme");
    QTest::newRow("灰黑主题") << ThemeId::gray_black;
    QTest::newRow("黑橙主题") << ThemeId::black_orange;
}

}  // namespace

// QtTest pairs a slot with the one of the same name ending in _data and runs it once per row, so
// two of the tests run under both themes.
class SourceHealthViewTest : public QObject {
    Q_OBJECT
  private slots:
    void marks_show_unhealthy_running_sources_data() { add_theme_rows(); }
    void marks_show_unhealthy_running_sources();
    void tooltips_hold_the_figures_while_a_source_runs();
    void status_window_lists_every_source_live_data() { add_theme_rows(); }
    void status_window_lists_every_source_live();
    void status_window_follows_a_theme_change_while_open();
};

void SourceHealthViewTest::marks_show_unhealthy_running_sources() {
    QFETCH(ThemeId, theme);
    Scene scene(theme);
    MainWindow& window = scene.window;
    HealthBoard& board = scene.board;
    const FakeRun b, j, k, l, home;
    scene.run(SourceId::b, b, figures(HealthState::failing, 404, 3, 0));
    scene.run(SourceId::l, l, figures(HealthState::logged_out, 200, 0, 0));
    scene.run(SourceId::j, j, figures(HealthState::healthy, 200, 0, 0));
    scene.run(SourceId::sbg, home, figures(HealthState::empty, 200, 0, 3));
    // Stopped while its worker still ends its last fetch: the button already says so.
    board.open(SourceId::k, &k);
    // The board holds failing figures for k, but k is not in the running set. Its mark must stay
    // hidden, which shows that the figures alone are not enough.
    board.publish(SourceId::k, &k, figures(HealthState::failing, 0, 5, 0));
    window.show_page(MainWindow::monitor_page);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const ThemePalette& p = palette(theme);
    HealthMark* failing = mark_on(board_button(window, SourceId::b));
    // Polls while events are handled, since the view may update later than the publish call.
    QTRY_VERIFY(failing->isVisible());
    QVERIFY(pixels_of(picture_of(failing), p.health_failing) > 4);
    // A widget counts as visible only when its ancestors are shown too, so the group with this
    // button must be opened before its mark is checked.
    window.monitor()->menu()->show_group(1);
    HealthMark* logged_out = mark_on(board_button(window, SourceId::l));
    QTRY_VERIFY(logged_out->isVisible());
    QVERIFY(pixels_of(picture_of(logged_out), p.health_logged_out) > 4);
    // isHidden looks at the mark's own flag. A test for not being visible would also pass when
    // just the surrounding page or group is out of sight.
    QVERIFY(mark_on(board_button(window, SourceId::j))->isHidden());
    QVERIFY(mark_on(board_button(window, SourceId::k))->isHidden());
    QVERIFY(mark_on(board_button(window, SourceId::a))->isHidden());
    window.show_page(MainWindow::home_page);
    HealthMark* empty = mark_on(window.home()->panel());
    QTRY_VERIFY(empty->isVisible());
    QVERIFY(pixels_of(picture_of(empty), p.health_empty) > 4);
    // The mark sits on the button; its caption stays as the controller set it.
    QCOMPARE(board_button(window, SourceId::b)->text(), QStringLiteral("活动线报"));

    board.publish(SourceId::b, &b, figures(HealthState::healthy, 200, 0, 0));
    // The home page is in front now, so the mark is out of sight anyway; only isHidden proves that
    // the healthy figures switched it off.
    QTRY_VERIFY(failing->isHidden());
    // Nothing is published here and the figures for l stay as they were. The view has to ask the
    // callback again by itself to find that the source stopped.
    scene.running.erase(SourceId::l);
    QTRY_VERIFY(logged_out->isHidden());
}

void SourceHealthViewTest::tooltips_hold_the_figures_while_a_source_runs() {
    Scene scene;
    const FakeRun b;
    HealthFigures f = figures(HealthState::failing, 404, 3, 0);
    f.last_new_post_time = "2023年5月12日9时";
    scene.run(SourceId::b, b, f);
    QPushButton* button = board_button(scene.window, SourceId::b);
    // The lines follow from the figures: status 404 gives HTTP 404, a failing source has 0 posts,
    // 3 failed passes and 0 empty ones. The last line carries the time set above in place of the
    // default empty one.
    QTRY_COMPARE(button->toolTip(),
                 QStringLiteral("活动线报\n状态：抓取失败\n"
                                "最近抓取：2023年5月12日10时20分30秒\n"
                                "结果：HTTP 404\n页面大小：2048 字节\n帖子数：0\n"
                                "连续失败：3 次\n连续空页：0 次\n"
                                "最近新帖：2023年5月12日9时"));
    QCOMPARE(board_button(scene.window, SourceId::a)->toolTip(), QString());
    // Closing must name the same token that opened the run. The source is still in the running
    // set, so it is the missing board entry that empties the tooltip.
    scene.board.close(SourceId::b, &b);
    QTRY_COMPARE(button->toolTip(), QString());
}

void SourceHealthViewTest::status_window_lists_every_source_live() {
    QFETCH(ThemeId, theme);
    Scene scene(theme);
    MainWindow& window = scene.window;
    const FakeRun b;
    scene.run(SourceId::b, b, figures(HealthState::failing, 404, 3, 0));
    QPushButton* open = window.monitor()->bottom_bar()->status_button();
    QCOMPARE(open->text(), QStringLiteral("来源状态"));
    QCOMPARE(open->objectName(), QStringLiteral("超级按钮_来源状态"));
    open->click();
    // The second click must bring back the window that is already open, as the count of one below
    // demands.
    open->click();
    SourceStatusWindow* status = scene.view.status_window();
    QVERIFY(status != nullptr);
    QCOMPARE(window.findChildren<SourceStatusWindow*>().size(), 1);
    QVERIFY(QTest::qWaitForWindowExposed(status));
    QCOMPARE(status->windowTitle(), QStringLiteral("来源状态"));

    QTreeWidget* table = status->table();
    QCOMPARE(table->topLevelItemCount(), 14);
    QCOMPARE(table->headerItem()->text(0), QStringLiteral("来源"));
    QCOMPARE(table->headerItem()->text(8), QStringLiteral("最近新帖"));
    // Reads the cells anew on each call, so the waiting checks below see a row change while they
    // poll.
    const auto row = [table](int index) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c) {
            cells.append(table->topLevelItem(index)->text(c));
        }
        return cells.join(QLatin1Char('|'));
    };
    QCOMPARE(row(1), QStringLiteral("活动线报|抓取失败|2023年5月12日10时20分30秒|HTTP 404|"
                                    "2048 字节|0|3 次|0 次|无"));
    // A source without a run keeps its row: name and state are filled, the seven cells after them
    // are empty.
    QCOMPARE(row(13), QStringLiteral("拾贝阁|未运行|||||||"));
    QCOMPARE(table->topLevelItem(1)->foreground(1).color(),
             to_qcolor(palette(theme).health_failing));
    QCOMPARE(yy::test::colour_at(table->viewport(), {880, 370}),
             to_qcolor(palette(theme).panel_background));

    scene.board.publish(SourceId::b, &b, figures(HealthState::healthy, 200, 0, 0));
    QTRY_COMPARE(row(1), QStringLiteral("活动线报|正常|2023年5月12日10时20分30秒|HTTP 200|"
                                        "2048 字节|20|0 次|0 次|无"));

    // The widest figures fit their columns whole at the window's own size.
    const std::string longest_time = "2026年12月28日23时59分59秒";
    // The values are given by position, so their order must match the fields of HealthFigures.
    // Every part of the time after the year has two digits, and the transport error makes the
    // result cell show 未发送 instead of an HTTP status.
    scene.board.publish(SourceId::b, &b,
                        {HealthState::logged_out,
                         longest_time,
                         {0, TransportError::not_sent, 33554432},
                         9999,
                         99999,
                         99999,
                         longest_time});
    // The widths must not be measured before the long texts are in the table, or the old short
    // ones would pass.
    QTRY_VERIFY(row(1).contains(QStringLiteral("未发送")));
    for (int column = 0; column < table->columnCount(); ++column) {
        // The cast is needed because QTreeView narrows sizeHintForColumn to protected while its
        // base class keeps it public. The call is virtual, so the tree's own version still runs.
        QVERIFY2(static_cast<QAbstractItemView*>(table)->sizeHintForColumn(column) <=
                     table->columnWidth(column),
                 qPrintable(table->headerItem()->text(column)));
    }
    // The columns together must fit the view, so making each wide enough may not force sideways
    // scrolling.
    QVERIFY(table->header()->length() <= table->viewport()->width());
}

// The open window takes the new theme's colours, its marks included.
void SourceHealthViewTest::status_window_follows_a_theme_change_while_open() {
    Scene scene(ThemeId::gray_black);
    const FakeRun b;
    scene.run(SourceId::b, b, figures(HealthState::failing, 404, 3, 0));
    scene.view.open_status_window();
    SourceStatusWindow* status = scene.view.status_window();
    QVERIFY(QTest::qWaitForWindowExposed(status));
    QTreeWidget* table = status->table();
    // Starts with the other theme and then returns to the first, so both steps are real changes.
    for (ThemeId theme : {ThemeId::black_orange, ThemeId::gray_black}) {
        scene.window.apply_theme(theme);
        // The item's colour is compared at once, so it must be set within apply_theme. The painted
        // pixel below may come later and is polled.
        QCOMPARE(table->topLevelItem(1)->foreground(1).color(),
                 to_qcolor(palette(theme).health_failing));
        QTRY_COMPARE(yy::test::colour_at(table->viewport(), {880, 370}),
                     to_qcolor(palette(theme).panel_background));
    }
}

YY_GUI_TEST(SourceHealthViewTest);
#include "source_health_view_test.moc"
