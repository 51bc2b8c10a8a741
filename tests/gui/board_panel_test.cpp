// The settings box of every source holds its controls side by side, in both themes.
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "gui_tests.h"
#include "monitor/health_board.h"
#include "ui/frame/main_window.h"
#include "ui/monitor/board_panel.h"
#include "ui/monitor/board_stack.h"
#include "ui/monitor/source_health_view.h"
#include "ui/widgets/qt_text.h"

using namespace yy;

namespace {

// The width a check box needs for its indicator and its whole caption.
int needed_width(const QCheckBox* box) {
    const QStyle* style = box->style();
    return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
           QFontMetrics(box->font()).horizontalAdvance(box->text());
}

// An interval or stay label holds its edit box in the gap of its blanks.
bool hosts(const QWidget* label, const QWidget* box) {
    const QString name = label->objectName();
    return name.startsWith(QStringLiteral("透明标签_")) &&
           box->objectName() == QStringLiteral("编辑框_") + name.mid(5);
}

// The first control outside the box or over another one; empty when there is none.
QString misplaced_in(const BoardPanel* panel) {
    const auto children = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget* a : children) {
        if (!panel->contentsRect().contains(a->geometry())) {
            return a->objectName();
        }
        for (const QWidget* b : children) {
            if (a != b && !hosts(a, b) && !hosts(b, a) && a->geometry().intersects(b->geometry())) {
                return a->objectName() + QStringLiteral(" / ") + b->objectName();
            }
        }
    }
    return {};
}

// Whether the picture has more than one colour inside `area`: some text is drawn there.
bool inked(const QImage& picture, QRect area) {
    const QRgb first = picture.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (picture.pixel(x, y) != first) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class BoardPanelTest : public QObject {
    Q_OBJECT

  private slots:
    void four_alert_choices_fit_beside_the_fixed_controls() {
        for (ThemeId theme : {ThemeId::gray_black, ThemeId::black_orange}) {
            MainWindow window;
            HealthBoard board;
            SourceHealthView view(
                window, board, [](SourceId) { return false; });  // its mark sits in the 拾贝阁 box
            window.apply_theme(theme);
            for (SourceId id : kAllSources) {
                const BoardPanel* panel = window.panel(id);
                QCOMPARE(panel->size(), QSize(725, 80));
                QCOMPARE(panel->keyword_box()->size(), QSize(400, 30));
                QCOMPARE(panel->start_button()->size(), QSize(140, 50));
                const QString misplaced = misplaced_in(panel);
                QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
                const QCheckBox* row[] = {panel->sound_box(), panel->popup_box(), panel->mail_box(),
                                          panel->push_box()};
                QCOMPARE(panel->push_box()->objectName(),
                         QStringLiteral("选择框_推送提醒_") + qtext(source_name(id)));
                for (const QCheckBox* box : row) {
                    QCOMPARE(box->y(), row[0]->y());
                    QVERIFY2(box->width() >= needed_width(box), qPrintable(box->objectName()));
                }
                QVERIFY(row[3]->x() > row[2]->x());
            }
        }
    }

    // "监控间隔         秒": the unit is drawn right of the box in its gap, inside its label.
    void the_unit_after_the_interval_and_stay_boxes_shows() {
        for (ThemeId theme : {ThemeId::gray_black, ThemeId::black_orange}) {
            MainWindow window;
            window.apply_theme(theme);
            for (SourceId id : kAllSources) {
                BoardPanel* panel = window.panel(id);
                const QImage picture = panel->grab().toImage();
                const QString name = qtext(source_name(id));
                for (const QString& kind :
                     {QStringLiteral("监控间隔"), QStringLiteral("弹窗停留")}) {
                    const auto* label = panel->findChild<QLabel*>(QStringLiteral("透明标签_") +
                                                                  kind + QLatin1Char('_') + name);
                    const auto* box = panel->findChild<QLineEdit*>(QStringLiteral("编辑框_") +
                                                                   kind + QLatin1Char('_') + name);
                    QVERIFY(label != nullptr && box != nullptr);
                    QCOMPARE(label->text(), kind + QStringLiteral("         秒"));
                    const QRect unit(box->geometry().right() + 1, label->y(),
                                     label->geometry().right() - box->geometry().right(),
                                     label->height());
                    QVERIFY2(unit.width() >=
                                 label->fontMetrics().horizontalAdvance(QStringLiteral("秒")),
                             qPrintable(label->objectName()));
                    QVERIFY2(panel->contentsRect().contains(label->geometry()),
                             qPrintable(label->objectName()));
                    QVERIFY2(inked(picture, unit), qPrintable(label->objectName()));
                    const QRect caption(label->x(), label->y(), box->x() - label->x(),
                                        label->height());
                    QVERIFY2(caption.width() >= label->fontMetrics().horizontalAdvance(kind),
                             qPrintable(label->objectName()));
                }
            }
        }
    }

    // A click goes to whatever lies on top at that point, as for a user's mouse.
    void interval_and_stay_boxes_take_clicks_and_typed_digits() {
        MainWindow window;
        HealthBoard board;
        SourceHealthView view(window, board, [](SourceId) { return false; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (SourceId id : kAllSources) {
            window.show_page(id == SourceId::sbg ? MainWindow::home_page
                                                 : MainWindow::monitor_page);
            if (id != SourceId::sbg) {
                window.select_board(board_page_of(id));
            }
            const QString name = qtext(source_name(id));
            for (const QString& kind : {QStringLiteral("监控间隔"), QStringLiteral("弹窗停留")}) {
                auto* box = window.findChild<QLineEdit*>(QStringLiteral("编辑框_") + kind +
                                                         QLatin1Char('_') + name);
                QVERIFY(box != nullptr && box->isVisible());
                const QPoint at = box->mapTo(&window, box->rect().center());
                QCOMPARE(window.childAt(at), box);
                QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
                QTRY_VERIFY2(box->hasFocus(), qPrintable(box->objectName()));
                box->selectAll();
                QTest::keyClicks(nullptr, QStringLiteral("35"));  // to the focus
                QCOMPARE(box->text(), QStringLiteral("35"));
            }
        }
    }
};

YY_GUI_TEST(BoardPanelTest);
#include "board_panel_test.moc"
