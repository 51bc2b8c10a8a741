// The settings controls as views of the settings model, and the 自启设置 page's selection rules.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui_lookup.h"
#include "gui_tests.h"
#include "store/settings_model.h"
#include "ui/frame/main_window.h"
#include "ui/settings/settings_binder.h"

using yy::SourceId;
using yy::test::control;

// Each test drives a real window bound to a fresh model and checks both ends: what a control
// shows, found by the control's name, and what the model holds. A change that reaches only one
// side is noticed that way.
class SettingsBinderTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<yy::MainWindow> window;
    std::unique_ptr<yy::SettingsModel> model;

    QString text(const char* name) const { return control<QLineEdit>(window.get(), name)->text(); }
    bool checked(const char* name) const {
        return control<QCheckBox>(window.get(), name)->isChecked();
    }
    // At the left end, where a check box has its mark.
    void click(const char* name) {
        // Looked up by the common base class, so one helper presses check boxes and push buttons
        // alike.
        auto* button = control<QAbstractButton>(window.get(), name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // The tab button lies on the settings page, so that page has to be shown before the click can
    // reach it.
    void show_autostart_page() {
        window->show_page(yy::MainWindow::settings_page);
        click("超级按钮_自启设置");
    }

  private slots:
    // QtTest calls this before every test function and cleanup after it, so no tick or text
    // carries over between tests. The model and the window come first because the binder takes
    // both by reference.
    void init() {
        model = std::make_unique<yy::SettingsModel>();
        window = std::make_unique<yy::MainWindow>();
        new yy::SettingsBinder(*window, *model);
        window->show();
    }
    void cleanup() {
        // The window goes before the model its controls are bound to. Left to the members' own
        // destruction the order would be the opposite, since the model is declared last.
        window.reset();
        model.reset();
    }

    void the_controls_start_with_the_designed_contents() {
        QCOMPARE(text("编辑框_监控间隔_赚客大家谈"), QStringLiteral("10"));
        QCOMPARE(text("编辑框_弹窗停留_科学刀"), QStringLiteral("20"));
        QCOMPARE(text("编辑框_弹窗停留_拾贝阁"), QStringLiteral("10"));
        QCOMPARE(text("编辑框_关键词语_活动线报"), QString());
        QCOMPARE(text("编辑框_关键词语_券妈妈"), QStringLiteral("更新频率较低 无需设置关键词"));
        QCOMPARE(text("编辑框_关键词语_拾贝阁"), QStringLiteral("本页不支持自定义 不支持停止监控"));
        QCOMPARE(text("编辑框_老板键"), QStringLiteral("*"));
        QCOMPARE(text("编辑框_快捷关闭"), QStringLiteral("*"));
        QCOMPARE(text("编辑框_接收方"), QStringLiteral("@qq.com"));
        QCOMPARE(text("编辑框_读取间隔"), QStringLiteral("300"));
        QCOMPARE(control<QPushButton>(window.get(), "按钮_开机自启")->text(),
                 QStringLiteral("设置开机自启"));
    }

    void a_loaded_model_shows_in_the_controls() {
        yy::AppSettings settings;
        settings.source(SourceId::c).interval = "30";
        settings.source(SourceId::c).keywords = "京东*淘宝";
        settings.source(SourceId::k).mail_alert = true;
        settings.source(SourceId::sbg).popup_alert = true;
        settings.source(SourceId::h).auto_start = true;
        settings.qq_number = "12345";
        settings.boss_key = "Ctrl + Alt + C";
        settings.edge_hide = true;
        settings.remote_address = "http://example.com/doc";
        settings.program_auto_start = true;
        // The controls are read straight after this call, with no waiting, so the new values have
        // to reach them before replace returns.
        model->replace(settings);
        QCOMPARE(text("编辑框_监控间隔_果果换物"), QStringLiteral("30"));
        QCOMPARE(text("编辑框_关键词语_果果换物"), QStringLiteral("京东*淘宝"));
        QVERIFY(checked("选择框_邮件提醒_技术QQ网"));
        QVERIFY(checked("选择框_弹窗提醒_拾贝阁"));
        QVERIFY(checked("选择框_开机自启_活动资讯网"));
        QVERIFY(checked("选择框_贴边隐藏"));
        QCOMPARE(text("编辑框_QQ号码"), QStringLiteral("12345"));
        QCOMPARE(text("编辑框_老板键"), QStringLiteral("Ctrl + Alt + C"));
        QCOMPARE(text("编辑框_文档地址"), QStringLiteral("http://example.com/doc"));
        QCOMPARE(control<QPushButton>(window.get(), "按钮_开机自启")->text(),
                 QStringLiteral("取消开机自启"));
        // program_auto_start has two effects: the button's caption turns to its cancelling form,
        // and the group of per-source choices is locked.
        QVERIFY(!control<QGroupBox>(window.get(), "分组框_自启监控选择")->isEnabled());
        // Filling a control can raise its own change signal. The snapshot must still equal what
        // was loaded, so no such echo may alter the model.
        QCOMPARE(model->snapshot(), settings);
    }

    void edits_go_straight_into_the_model() {
        window->show_page(yy::MainWindow::monitor_page);
        window->select_board(9);
        QLineEdit* interval = control<QLineEdit>(window.get(), "编辑框_监控间隔_科学刀");
        // With the old text selected the typed digits replace it; otherwise 25 would be added to
        // what the box already holds.
        interval->selectAll();
        QTest::keyClicks(interval, QStringLiteral("25"));
        QCOMPARE(model->source(SourceId::j).interval, std::string("25"));
        click("选择框_音效提醒_科学刀");
        QVERIFY(model->source(SourceId::j).sound_alert);
        window->show_page(yy::MainWindow::settings_page);
        click("超级按钮_邮箱设置");
        QTest::keyClicks(control<QLineEdit>(window.get(), "编辑框_授权码"), QStringLiteral("abc"));
        QCOMPARE(model->snapshot().auth_code, std::string("abc"));
        click("超级按钮_程序设置");
        click("选择框_老板键不弹窗");
        QVERIFY(model->snapshot().boss_key_no_popup);
    }

    void forum_boxes_stay_unticked_while_logged_out() {
        show_autostart_page();
        click("选择框_开机自启_赚品交换");
        QVERIFY(!checked("选择框_开机自启_赚品交换"));
        QVERIFY(!model->source(SourceId::d).auto_start);
        click("选择框_开机自启_科学刀");
        QVERIFY(checked("选择框_开机自启_科学刀"));
        QVERIFY(model->source(SourceId::j).auto_start);
        // From here the window counts as logged in, and the click that was refused above goes
        // through.
        window->show_forum_account("账号：a 积分：1", true);
        click("选择框_开机自启_赚品交换");
        QVERIFY(model->source(SourceId::d).auto_start);
    }

    void select_all_skips_the_forum_boards_while_logged_out() {
        show_autostart_page();
        QPushButton* select = control<QPushButton>(window.get(), "按钮_自启全选");
        click("按钮_自启全选");
        QCOMPARE(select->text(), QStringLiteral("取消选择"));
        for (SourceId id : yy::kAllSources) {
            // sbg is left out, so the loop says nothing about it. For the other sources auto_start
            // must be the exact opposite of is_forum_board.
            if (id != SourceId::sbg) {
                QCOMPARE(model->source(id).auto_start, !yy::is_forum_board(id));
            }
        }
        // The caption names what the next click does, so this one clears the ticks instead of
        // adding the missing forum boards.
        click("按钮_自启全选");
        QCOMPARE(select->text(), QStringLiteral("全部选择"));
        QVERIFY(!checked("选择框_开机自启_券妈妈"));
        window->show_forum_account("账号：a 积分：1", true);
        click("按钮_自启全选");
        QVERIFY(checked("选择框_开机自启_赚客大家谈"));
        QVERIFY(checked("选择框_开机自启_券妈妈"));
    }
};

YY_GUI_TEST(SettingsBinderTest);
#include "settings_binder_test.moc"
