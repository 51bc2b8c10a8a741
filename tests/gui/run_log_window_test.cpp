#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include "gui_tests.h"
#include "pixels.h"
#include "ui/tools/run_log_window.h"

using namespace yy;

Q_DECLARE_METATYPE(yy::ThemeId)

namespace {

JournalEntry entry(std::string text, std::string remark = {}) {
    return {std::move(text), "开始监控", "2024年5月18日9时30分", std::move(remark)};
}

// A real journal in a fresh folder, and the run-log window over it once opened.
struct Fixture {
    QTemporaryDir folder;
    std::unique_ptr<JournalStore> journal;
    std::unique_ptr<RunLogWindow> window;
    QTreeWidget* list = nullptr;

    // The built-in journal: the placeholder record only.
    Fixture() {
        const std::filesystem::path path =
            folder.filePath(QStringLiteral("Journal.edb")).toStdString();
        if (JournalStore::write_builtin(path)) {
            journal = JournalStore::open(path);
        }
    }
    // A journal that holds exactly these records, numbered from 1, and the window open on it.
    explicit Fixture(const std::vector<JournalEntry>& entries, ThemeId theme = ThemeId::gray_black)
        : Fixture() {
        journal->clear();
        for (const JournalEntry& e : entries) {
            journal->append(e);
        }
        open(theme);
    }
    void open(ThemeId theme = ThemeId::gray_black) {
        window = std::make_unique<RunLogWindow>(*journal, theme);
        list = window->findChild<QTreeWidget*>(QStringLiteral("超级列表框_运行日志"));
    }
    QStringList column(int c) const {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            if (!list->topLevelItem(row)->isHidden()) {
                texts.append(list->topLevelItem(row)->text(c));
            }
        }
        return texts;
    }
    std::vector<std::string> stored_texts() const {
        std::vector<std::string> texts;
        for (const JournalRecord& r : journal->records()) {
            texts.push_back(r.entry.record);
        }
        return texts;
    }
    void select(int row) { list->setCurrentItem(list->topLevelItem(row)); }
    QMenu* menu() const { return window->findChild<QMenu*>(QStringLiteral("右键菜单")); }
    void right_click() {
        const QPoint at(20, 20);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
    }
    void search(const QString& text) {
        window->findChild<QLineEdit*>(QStringLiteral("编辑框_搜索框"))->setText(text);
        window->findChild<QPushButton*>(QStringLiteral("按钮_搜索"))->click();
    }
};

std::vector<JournalEntry> five_entries() {
    return {entry("一"), entry("二"), entry("三"), entry("四"), entry("五")};
}

QStringList texts(std::initializer_list<const char16_t*> list) {
    QStringList result;
    for (const char16_t* t : list) {
        result.append(QString::fromUtf16(t));
    }
    return result;
}

}  // namespace

class RunLogWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void window_has_its_title_size_and_controls();
    void list_has_five_columns_and_the_records_in_file_order();
    void copy_texts_of_one_row_and_of_all_rows();
    void delete_removes_the_selected_record_and_refills();
    void clear_removes_every_record_and_empties_the_list();
    void menu_opens_only_on_a_selected_row();
    void records_appended_while_open_show_after_a_refill();
    void search_shows_matching_rows_until_searched_again();
    void colours_follow_the_theme_at_creation_data();
    void colours_follow_the_theme_at_creation();
};

void RunLogWindowTest::window_has_its_title_size_and_controls() {
    Fixture f;
    QVERIFY(f.journal != nullptr);
    f.open();
    QCOMPARE(f.window->windowTitle(), QStringLiteral("运行日志 V1.0"));
    QCOMPARE(f.window->size(), QSize(874, 523));
    const struct {
        const char16_t* name;
        QRect place;
        const char16_t* text;
    } controls[] = {
        {u"编辑框_搜索框", {6, 10, 570, 30}, u""},
        {u"按钮_搜索", {583, 10, 80, 30}, u"搜索记录"},
        {u"透明标签_提示", {675, 14, 200, 20}, u"所有删除操作不可逆，请谨慎操作！"},
        {u"图片框_顶部横线", {-4, 49, 890, 1}, nullptr},
        {u"超级列表框_运行日志", {-1, 50, 870, 446}, nullptr},
    };
    for (const auto& c : controls) {
        const QString name = QString::fromUtf16(c.name);
        auto* control = f.window->findChild<QWidget*>(name);
        QVERIFY2(control != nullptr, qPrintable(name));
        QCOMPARE(control->geometry(), c.place);
        if (c.text != nullptr) {
            QCOMPARE(control->property("text").toString(), QString::fromUtf16(c.text));
        }
    }
    QVERIFY(f.list->font().families().contains(QStringLiteral("微软雅黑")));
}

void RunLogWindowTest::list_has_five_columns_and_the_records_in_file_order() {
    Fixture f;
    f.journal->append({"读取程序配置", "读取配置", "2024年5月18日", ""});
    f.open();
    const QStringList headers = texts({u"序列", u"操作记录", u"操作类型", u"操作时间", u"备注"});
    const int widths[] = {40, 300, 100, 200, 200};
    QCOMPARE(f.list->columnCount(), 5);
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(f.list->headerItem()->text(c), headers[c]);
        QCOMPARE(f.list->columnWidth(c), widths[c]);
    }
    // The placeholder of the built-in journal, then the first event with ID 2.
    QCOMPARE(f.column(0), texts({u"1", u"2"}));
    QCOMPARE(f.column(1), texts({u"1", u"读取程序配置"}));
    QCOMPARE(f.column(2), texts({u"1", u"读取配置"}));
    QCOMPARE(f.column(3), texts({u"1", u"2024年5月18日"}));
    QCOMPARE(f.column(4), (QStringList{QStringLiteral("1"), QString()}));
}

void RunLogWindowTest::copy_texts_of_one_row_and_of_all_rows() {
    Fixture f({entry("活动线报开始监控"), entry("标题：x", "活动线报")});
    const QString first = QStringLiteral(
        "序列：1 运行记录：活动线报开始监控 操作类型：开始监控 操作时间：2024年5月18日9时30分 "
        "备注：无");
    const QString second = QStringLiteral(
        "序列：2 运行记录：标题：x 操作类型：开始监控 操作时间：2024年5月18日9时30分 "
        "备注：活动线报");
    f.select(0);
    f.window->copy_selected();
    QCOMPARE(QGuiApplication::clipboard()->text(), first);
    f.window->copy_all();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             first + QStringLiteral("\r\n") + second + QStringLiteral("\r\n"));
}

void RunLogWindowTest::delete_removes_the_selected_record_and_refills() {
    Fixture f(five_entries());
    f.select(2);
    f.window->delete_selected();
    QCOMPARE(f.stored_texts(), (std::vector<std::string>{"一", "二", "四", "五"}));
    QCOMPARE(f.column(1), texts({u"一", u"二", u"四", u"五"}));
    // IDs repeat after a delete: the next record is numbered by the count, so two rows show 5;
    // deleting the fourth row removes the record shown there and nothing else.
    f.journal->append(entry("六"));
    f.window->refill();
    QCOMPARE(f.column(0), texts({u"1", u"2", u"4", u"5", u"5"}));
    f.select(3);
    f.window->delete_selected();
    QCOMPARE(f.stored_texts(), (std::vector<std::string>{"一", "二", "四", "六"}));
    QCOMPARE(f.column(0), texts({u"1", u"2", u"4", u"5"}));
}

void RunLogWindowTest::clear_removes_every_record_and_empties_the_list() {
    Fixture f(std::vector<JournalEntry>(10, entry("记录")));
    f.select(0);
    f.window->clear_all();
    QVERIFY(f.journal->records().empty());
    QCOMPARE(f.list->topLevelItemCount(), 0);
    f.journal->append(entry("下一条"));
    QCOMPARE(f.journal->records().front().id, 1);
}

void RunLogWindowTest::menu_opens_only_on_a_selected_row() {
    Fixture f(five_entries());
    f.window->show();
    f.right_click();
    QVERIFY(!f.menu()->isVisible());
    f.select(1);
    f.right_click();
    QVERIFY(f.menu()->isVisible());
    QStringList commands;
    for (QAction* action : f.menu()->actions()) {
        commands.append(action->text());
    }
    QCOMPARE(commands, texts({u"单项记录复制", u"全部记录复制", u"删除选中记录", u"清空全部记录"}));
    f.menu()->actions().at(2)->trigger();
    f.menu()->close();
    QCOMPARE(f.stored_texts(), (std::vector<std::string>{"一", "三", "四", "五"}));
    QCOMPARE(f.column(1), texts({u"一", u"三", u"四", u"五"}));
}

void RunLogWindowTest::records_appended_while_open_show_after_a_refill() {
    Fixture f({entry("旧")});
    f.journal->append(entry("新"));
    QCOMPARE(f.list->topLevelItemCount(), 1);
    f.window->refill();
    QCOMPARE(f.list->topLevelItemCount(), 2);
}

void RunLogWindowTest::search_shows_matching_rows_until_searched_again() {
    Fixture f({entry("活动线报开始监控"), entry("科学刀开始监控"), entry("活动线报停止监控")});
    f.search(QStringLiteral("活动线报"));
    QCOMPARE(f.column(0), texts({u"1", u"3"}));
    f.window->copy_all();
    QCOMPARE(QGuiApplication::clipboard()->text().count(QStringLiteral("\r\n")), 2);
    // Deleting a shown row deletes that record, not the row at the same place on screen.
    f.select(2);
    f.window->delete_selected();
    QCOMPARE(f.stored_texts(), (std::vector<std::string>{"活动线报开始监控", "科学刀开始监控"}));
    QCOMPARE(f.column(0), texts({u"1"}));
    f.search(QString());
    QCOMPARE(f.column(0), texts({u"1", u"2"}));
}

void RunLogWindowTest::colours_follow_the_theme_at_creation_data() {
    QTest::addColumn<ThemeId>("theme");
    QTest::newRow("灰黑") << ThemeId::gray_black;
    QTest::newRow("黑橙") << ThemeId::black_orange;
}

void RunLogWindowTest::colours_follow_the_theme_at_creation() {
    QFETCH(ThemeId, theme);
    Fixture f({entry("1")}, theme);
    const ThemePalette& p = palette(theme);
    auto* line = f.window->findChild<QWidget*>(QStringLiteral("图片框_顶部横线"));
    QCOMPARE(test::colour_at(line, {400, 0}), test::rgb(p.run_log_line));
    QCOMPARE(test::colour_at(f.list, {400, 400}), test::rgb(p.panel_background));
    auto* hint = f.window->findChild<QLabel*>(QStringLiteral("透明标签_提示"));
    hint->setText(QStringLiteral("█████"));
    QVERIFY(test::pixels_of(test::picture_of(hint), p.text) > 20);
    f.list->topLevelItem(0)->setText(1, QStringLiteral("█████"));
    QVERIFY(test::pixels_of(test::picture_of(f.list), p.text) > 20);
    QVERIFY(!f.window->windowIcon().isNull());
}

YY_GUI_TEST(RunLogWindowTest);
#include "run_log_window_test.moc"
