/*
 * Runs a shown main window through its theme switcher and checks which theme ends up applied,
 * stored and reflected in the buttons. Each test builds its own Switching, applies a stored number
 * first where it needs a known starting theme, then clicks a radio or the toggle. A click hides
 * the window, applies and stores the theme, and brings the window back after a pause that runs on
 * the event loop. The checks right after a click therefore see the hidden state, and the QTRY
 * waits let the pause run out. The switcher's callbacks write into the fixture, which is how the
 * tests see stored themes and closed windows.
 */
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <vector>

#include "gui_tests.h"
#include "pixels.h"
#include "ui/frame/main_window.h"
#include "ui/theme/theme_switcher.h"
#include "ui/tools/run_log_opener.h"

using namespace yy;

namespace {

// Writes a built-in journal into the folder and opens it; the result is null when the write fails.
std::unique_ptr<JournalStore> built_in_journal(const QTemporaryDir& folder) {
    const std::filesystem::path path = folder.filePath(QStringLiteral("Journal.edb")).toStdString();
    return JournalStore::write_builtin(path) ? JournalStore::open(path) : nullptr;
}

// The main window with its switcher; records what the switcher stores and closes.
struct Switching {
    // Members are built in this order and destroyed in reverse: the journal needs the folder,
    // run_log needs the journal, and the switcher needs the window. The callbacks capture this, so
    // the switcher stays last and goes first.
    MainWindow window;
    QTemporaryDir folder;
    std::unique_ptr<JournalStore> journal = built_in_journal(folder);
    RunLogOpener run_log{*journal};
    QPointer<QWidget> qr_tool;
    std::vector<ThemeId> stored;
    ThemeSwitcher switcher{window,
                           {.close_secondary_windows =
                                [this] {
                                    run_log.close();
                                    // The QPointer clears itself on deletion, so a later call
                                    // deletes null, which does nothing.
                                    delete qr_tool;
                                },
                            .store_theme = [this](ThemeId t) { stored.push_back(t); }}};

    Switching() { window.show(); }
    QAbstractButton* button(const QString& name) {
        return window.findChild<QAbstractButton*>(name);
    }
    QAbstractButton* gray_radio() { return button(QStringLiteral("单选框_灰黑主题")); }
    QAbstractButton* orange_radio() { return button(QStringLiteral("单选框_黑橙主题")); }
    QAbstractButton* toggle() { return button(QStringLiteral("超级按钮_主题切换")); }
};

// Samples one pixel at half width, 5 pixels above the bottom edge: a list of 400 x 300 is read at
// (200, 295).
QColor run_log_list_background(RunLogWindow* window) {
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("超级列表框_运行日志"));
    return test::colour_at(list, {list->width() / 2, list->height() - 5});
}

}  // namespace

class ThemeSwitchTest : public QObject {
    Q_OBJECT
  private slots:
    void start_applies_the_stored_theme_data();
    void start_applies_the_stored_theme();
    void radio_of_the_theme_in_use_does_nothing();
    void radio_hides_applies_and_shows_after_the_pause();
    void toggle_closes_secondary_windows_and_switches_both_ways();
    void radio_leaves_run_log_window_open_with_its_colours();
    void radios_carry_preview_pictures();
};

// Stored 1 and 2 are applied as they are, while 0 and 7 both fall back to 2. The tip names the
// theme the toggle would switch to, not the one in use.
void ThemeSwitchTest::start_applies_the_stored_theme_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("applied");
    QTest::addColumn<QString>("tip");
    QTest::newRow("1") << 1 << 1 << QStringLiteral("切换到黑橙主题");
    QTest::newRow("2") << 2 << 2 << QStringLiteral("切换到灰黑主题");
    QTest::newRow("0") << 0 << 2 << QStringLiteral("切换到灰黑主题");
    QTest::newRow("7") << 7 << 2 << QStringLiteral("切换到灰黑主题");
}

void ThemeSwitchTest::start_applies_the_stored_theme() {
    QFETCH(int, stored);
    QFETCH(int, applied);
    QFETCH(QString, tip);
    Switching s;
    s.switcher.apply_stored(stored);
    QCOMPARE(static_cast<int>(s.window.theme()), applied);
    QCOMPARE(s.gray_radio()->isChecked(), applied == 1);
    QCOMPARE(s.orange_radio()->isChecked(), applied == 2);
    QCOMPARE(s.toggle()->toolTip(), tip);
    // The applied number is stored exactly once, so a stored 7 is replaced by 2.
    QCOMPARE(s.stored, std::vector<ThemeId>{static_cast<ThemeId>(applied)});
    QVERIFY(s.window.isVisible());
}

void ThemeSwitchTest::radio_of_the_theme_in_use_does_nothing() {
    Switching s;
    s.switcher.apply_stored(1);
    // apply_stored has already recorded a theme; without clearing it, the check for an empty list
    // would fail.
    s.stored.clear();
    s.gray_radio()->click();
    QVERIFY(s.window.isVisible());
    QVERIFY(!s.switcher.switching());
    QVERIFY(s.stored.empty());
    QCOMPARE(s.window.theme(), ThemeId::gray_black);
}

void ThemeSwitchTest::radio_hides_applies_and_shows_after_the_pause() {
    Switching s;
    s.switcher.apply_stored(1);
    s.stored.clear();
    bool ran_meanwhile = false;
    // This fires only if the event loop runs, and notes whether the window is still hidden 50 ms
    // in. A pause that blocked the thread would leave the flag false.
    QTimer::singleShot(50, &s.window, [&] { ran_meanwhile = !s.window.isVisible(); });
    QElapsedTimer clock;
    clock.start();
    s.orange_radio()->click();
    // No events have run since the click, so hiding, applying and storing all happen inside it.
    QVERIFY(!s.window.isVisible());
    QCOMPARE(s.window.theme(), ThemeId::black_orange);
    QCOMPARE(s.stored, std::vector<ThemeId>{ThemeId::black_orange});
    QTRY_VERIFY_WITH_TIMEOUT(s.window.isVisible(), 5000);
    QVERIFY(clock.elapsed() >= ThemeSwitcher::kPauseMs);
    QVERIFY2(ran_meanwhile, "the program did not go on working during the pause");
}

void ThemeSwitchTest::toggle_closes_secondary_windows_and_switches_both_ways() {
    Switching s;
    s.switcher.apply_stored(1);
    s.run_log.open(&s.window, s.window.theme());
    // Qt::Window makes it a separate window although the main window is its parent.
    s.qr_tool = new QWidget(&s.window, Qt::Window);
    s.qr_tool->show();
    QVERIFY(s.run_log.window() != nullptr);

    s.toggle()->click();
    QVERIFY(s.run_log.window() == nullptr);
    QVERIFY(s.qr_tool.isNull());
    QVERIFY(!s.window.isVisible());
    QCOMPARE(s.window.theme(), ThemeId::black_orange);
    QVERIFY(s.orange_radio()->isChecked());
    QVERIFY(!s.gray_radio()->isChecked());
    QCOMPARE(s.toggle()->toolTip(), QStringLiteral("切换到灰黑主题"));
    // The second click waits until the first switch has finished its pause.
    QTRY_VERIFY_WITH_TIMEOUT(s.window.isVisible(), 5000);

    s.toggle()->click();
    QCOMPARE(s.window.theme(), ThemeId::gray_black);
    QVERIFY(s.gray_radio()->isChecked());
    QVERIFY(!s.orange_radio()->isChecked());
    // The list holds three entries by now: gray from apply_stored, orange, then gray again.
    QCOMPARE(s.stored.back(), ThemeId::gray_black);
    QTRY_VERIFY_WITH_TIMEOUT(s.window.isVisible(), 5000);
}

// Unlike the toggle, a radio leaves the run log window open, and that window keeps the colours it
// was opened with.
void ThemeSwitchTest::radio_leaves_run_log_window_open_with_its_colours() {
    Switching s;
    s.switcher.apply_stored(1);
    s.run_log.open(&s.window, s.window.theme());
    const QColor before = run_log_list_background(s.run_log.window());
    QCOMPARE(before, test::rgb(palette(ThemeId::gray_black).panel_background));
    s.orange_radio()->click();
    QVERIFY(s.run_log.window() != nullptr);
    QVERIFY(s.run_log.window()->isVisible());
    // In Qt a widget's style sheet also applies to its descendants, so rules in the main window's
    // sheet can reach beyond its own controls.
    QVERIFY(!s.window.styleSheet().contains(QStringLiteral("编辑框_搜索框")));
    QCOMPARE(run_log_list_background(s.run_log.window()), before);
    // Only a window opened anew takes the theme passed to open.
    s.run_log.close();
    s.run_log.open(&s.window, s.window.theme());
    QCOMPARE(run_log_list_background(s.run_log.window()),
             test::rgb(palette(ThemeId::black_orange).panel_background));
}

void ThemeSwitchTest::radios_carry_preview_pictures() {
    Switching s;
    QVERIFY(!s.gray_radio()->icon().isNull());
    QVERIFY(!s.orange_radio()->icon().isNull());
    QCOMPARE(s.gray_radio()->iconSize(), QSize(250, 150));
}

YY_GUI_TEST(ThemeSwitchTest);
#include "theme_switch_test.moc"
