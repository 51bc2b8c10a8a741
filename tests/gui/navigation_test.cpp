// Moving between pages, boards and menu groups of the main window by its own buttons.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "gui_lookup.h"
#include "gui_tests.h"
#include "ui/frame/main_window.h"

using yy::test::control;

namespace {

// These tests drive the real main window with simulated mouse clicks and read the outcome back
// from its stacked widgets and labels. A fresh window is built before each test and destroyed
// after it, so a test starts at page 0, board 0 and menu group 0. Small helpers look controls up
// by object name and return the current page, board, menu group, indicator text and location text.
// The clicks are delivered at once, so results are compared straight after them. The constants
// name the board indexes at which the menu group or the end of the row matters.
constexpr int kTechQqBoard = 10;    // 技术QQ网
constexpr int kTaskBoard = 5;       // 做任务赚果
constexpr int kFirstSiteBoard = 6;  // 爱Q生活网
constexpr int kLastBoard = 12;      // 券妈妈

}  // namespace

class NavigationTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<yy::MainWindow> window;

    // Looks the button up by its object name on each call, so no pointer outlives the window that
    // init() replaces. The right button is passed where a test needs the jump instead of the
    // single step.
    void click(const char* name, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(control<QPushButton>(window.get(), name), button);
    }
    int board() const {
        return control<QStackedWidget>(window.get(), "_高级选择夹_版块")->currentIndex();
    }
    int menu_page() const {
        return control<QStackedWidget>(window.get(), "_高级选择夹_菜单")->currentIndex();
    }
    int page() const {
        return control<QStackedWidget>(window.get(), "_高级选择夹_底夹")->currentIndex();
    }
    // The text sits on a button, not a label. It follows the page or the board, while location()
    // names the board alone: at start the two read 程序首页 and 赚客大家谈.
    QString indicator() const {
        return control<QPushButton>(window.get(), "超级按钮_敬请期待")->text();
    }
    QString location() const { return control<QLabel>(window.get(), "透明标签_当前位置")->text(); }
    bool selected(const char* name) const {
        return control<QPushButton>(window.get(), name)->isChecked();
    }

  private slots:
    void init() {
        window = std::make_unique<yy::MainWindow>();
        window->show();
    }
    void cleanup() { window.reset(); }

    void opens_on_home_page_with_title_and_size() {
        // The expected title is the program name, 29 spaces and the notice, so a change in the
        // padding fails too.
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("鹰眼速递程序V1.7") + QString(29, QLatin1Char(' ')) +
                     QStringLiteral(
                         "本程序仅供于学习参考，禁止用于任何违法用途，任何法律责任由使用者承担！"));
        QCOMPARE(window->size(), QSize(925, 631));
        QCOMPARE(page(), 0);
        QCOMPARE(board(), 0);
        QCOMPARE(menu_page(), 0);
        QVERIFY(selected("超级按钮_程序首页"));
        QCOMPARE(indicator(), QStringLiteral("当前：程序首页"));
        QCOMPARE(location(), QStringLiteral("当前：赚客大家谈"));
    }

    void next_stops_at_the_last_board() {
        // Starting at 10, the clicks lead to 11, 12 and 12 again: the step neither wraps to 0 nor
        // leaves the range.
        window->select_board(kTechQqBoard);
        click("超级按钮_下个网站");
        QCOMPARE(board(), 11);
        QCOMPARE(location(), QStringLiteral("当前：QQ业务乐园"));
        click("超级按钮_下个网站");
        QCOMPARE(board(), kLastBoard);
        click("超级按钮_下个网站");
        QCOMPARE(board(), kLastBoard);
        QCOMPARE(indicator(), QStringLiteral("当前：券妈妈"));
    }

    void crossing_between_groups_switches_the_menu() {
        window->select_board(kTaskBoard);
        click("超级按钮_下个网站");
        QCOMPARE(board(), kFirstSiteBoard);
        QCOMPARE(menu_page(), 1);
        // The button of the open menu group is 29 high and the other 28, so the heights show which
        // group is marked as open.
        QCOMPARE(control<QPushButton>(window.get(), "超级按钮_其他网站")->height(), 29);
        QCOMPARE(control<QPushButton>(window.get(), "超级按钮_赚客吧")->height(), 28);
        click("超级按钮_上个网站");
        QCOMPARE(board(), kTaskBoard);
        QCOMPARE(menu_page(), 0);
        QCOMPARE(control<QPushButton>(window.get(), "超级按钮_赚客吧")->height(), 29);
        QCOMPARE(location(), QStringLiteral("当前：做任务赚果"));
    }

    void previous_does_nothing_on_the_first_board() {
        click("超级按钮_上个网站");
        QCOMPARE(board(), 0);
        // The window is still on the home page, so the indicator holds the page's name and not
        // that of board 0.
        QCOMPARE(indicator(), QStringLiteral("当前：程序首页"));
    }

    void home_then_monitor_page_resets_to_the_first_board() {
        click("超级按钮_监控页面");
        click("超级按钮_其他网站");
        click("超级按钮_科学刀");
        QCOMPARE(indicator(), QStringLiteral("当前：科学刀"));
        click("超级按钮_程序首页");
        QCOMPARE(page(), 0);
        QCOMPARE(indicator(), QStringLiteral("当前：程序首页"));
        click("超级按钮_监控页面");
        QCOMPARE(page(), 1);
        QCOMPARE(board(), 0);
        QCOMPARE(indicator(), QStringLiteral("当前：赚客大家谈"));
        QCOMPARE(location(), QStringLiteral("当前：赚客大家谈"));
        // Only the board goes back to 0. The menu stays on group 1, which was opened before the
        // visit to the home page.
        QCOMPARE(menu_page(), 1);
    }

    void settings_then_monitor_page_keeps_the_board() {
        click("超级按钮_监控页面");
        click("超级按钮_其他网站");
        click("超级按钮_科学刀");
        click("超级按钮_设置");
        QCOMPARE(page(), 3);
        // The settings page leaves the monitor button checked and the indicator on the board's
        // name, unlike the home page, which replaces both.
        QVERIFY(selected("超级按钮_监控页面"));
        QCOMPARE(indicator(), QStringLiteral("当前：科学刀"));
        click("超级按钮_监控页面");
        QCOMPARE(page(), 1);
        // 科学刀 is board 9. It survives the detour, where a detour over the home page ends on board
        // 0.
        QCOMPARE(board(), 9);
        QCOMPARE(indicator(), QStringLiteral("当前：科学刀"));
    }

    void right_click_on_next_jumps_to_the_second_site_from_any_board() {
        for (int start : {0, kTaskBoard, 7, kLastBoard}) {
            window->select_board(start);
            // Forces the menu to group 0 before each click, so group 1 afterwards is the click's
            // doing. This matters most for start 7, where the board does not change at all.
            window->show_menu_group(0);
            click("超级按钮_下个网站", Qt::RightButton);
            QCOMPARE(board(), 7);
            QCOMPARE(menu_page(), 1);
            QCOMPARE(location(), QStringLiteral("当前：活动资讯网"));
        }
        // The loop leaves board 7 selected, so arriving at 0 is a jump across both groups and not
        // a single step.
        click("超级按钮_上个网站", Qt::RightButton);
        QCOMPARE(board(), 0);
        QCOMPARE(menu_page(), 0);
    }

    void page_buttons_act_as_one_radio_group() {
        click("超级按钮_聚合页面");
        QCOMPARE(page(), 2);
        QCOMPARE(indicator(), QStringLiteral("当前：聚合页面"));
        QVERIFY(selected("超级按钮_聚合页面"));
        QVERIFY(!selected("超级按钮_程序首页"));
        QVERIFY(!selected("超级按钮_监控页面"));
        // A second click on the checked button must not uncheck it, as it would with a plain
        // checkable button.
        click("超级按钮_聚合页面");
        QVERIFY(selected("超级按钮_聚合页面"));
        click("超级按钮_敬请期待");
        QCOMPARE(page(), 2);
    }

    void login_button_and_settings_menu_show_their_pages() {
        click("超级按钮_监控页面");
        click("超级按钮_登录赚客吧");
        QCOMPARE(page(), 4);
        click("超级按钮_设置");
        auto* sub_pages = control<QStackedWidget>(window.get(), "_高级选择夹_设置");
        // The position in this array is the expected page index, so the order of the names must
        // match the order of the settings pages.
        const char* buttons[] = {"超级按钮_程序设置", "超级按钮_主题设置", "超级按钮_邮箱设置",
                                 "超级按钮_自启设置", "超级按钮_远程设置"};
        for (int i = 4; i >= 0; --i) {
            click(buttons[i]);
            QCOMPARE(sub_pages->currentIndex(), i);
        }
    }

    void the_qr_tool_opens_once_at_a_time() {
        auto* button = control<QAbstractButton>(window.get(), "超级按钮_二维码工具");
        QTest::mouseClick(button, Qt::LeftButton);
        // The first click has disabled the button, so this one must not open a second tool.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!button->isEnabled());
        QWidget* tool = nullptr;
        int tools = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowTitle() == QStringLiteral("二维码生成工具")) {
                tool = widget;
                ++tools;
            }
        }
        // Also guards the next line: a failed comparison leaves the test, so `tool` is set when it
        // is closed.
        QCOMPARE(tools, 1);
        tool->close();
        // After the tool is closed by itself the button may come back a little later, hence the
        // polling. close_qr_tool() below must have enabled it by the time it returns.
        QTRY_VERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        window->close_qr_tool();
        QVERIFY(button->isEnabled());
    }
};

YY_GUI_TEST(NavigationTest);
#include "navigation_test.moc"
