/*
 * Checks theme colours in rendered pictures of the real controls rather than in the style sheet
 * alone. A control's object name decides its role, the role decides which palette entries it
 * takes, and the tests look for those entries as exact pixel colours. Tables supply the rows for
 * the role and colour tests, while the rest loop over both themes or use a fixed one. Where exact
 * colours are not the point, as with locked controls and check marks, a contrast ratio is computed
 * instead. Hover checks need a shown window and a pointer that has really entered the control.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <map>

#include "gui_tests.h"
#include "pixels.h"
#include "ui/frame/main_window.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/theme_pictures.h"
#include "ui/theme/theme_role.h"
#include "ui/theme/theme_style_sheet.h"

using namespace yy;
using yy::test::colour_at;
using yy::test::picture_of;
using yy::test::pixels_of;
using yy::test::rgb;

// Needed for the theme column of the sample rows.
Q_DECLARE_METATYPE(yy::ThemeId)

namespace {

// A full block, so the text colour fills whole pixels.
const QString kBlocks = QStringLiteral("█████");

// Samples of one role's property: where to look, which palette entry must be there.
enum class Look { background, border, text, hover_text, hover_background };

// One expectation about one control. The look decides how it is checked: background looks and
// borders compare the single pixel at the given point, in the control's own coordinates, while
// text looks search the whole picture and ignore the point.
struct Sample {
    const char16_t* control;
    int page;  // the main window's page that shows it
    Look look;
    QPoint at;  // for background and border
    // A pointer to a palette field, not a colour, so one sample serves both themes: it is applied
    // to the palette of the theme under test.
    Rgb ThemePalette::*colour;
};

using P = ThemePalette;
constexpr int home = MainWindow::home_page;
constexpr int monitor = MainWindow::monitor_page;
constexpr int aggregated = MainWindow::aggregated_page;
constexpr int settings = MainWindow::settings_page;
constexpr int login = MainWindow::login_page;

// A control may appear several times with different looks. The tool bar, for example, must have
// the line colour at x 0, its left edge, and the panel background at x 20. Some hover rows expect
// the ordinary colours on purpose: 超级按钮_敬请期待 keeps text and panel_background under the pointer, so
// it must not react at all.
const Sample kSamples[] = {
    {u"外形框_工具栏", home, Look::background, {20, 400}, &P::panel_background},
    {u"外形框_工具栏", home, Look::border, {0, 400}, &P::line},
    {u"外形框_首页右侧菜单", home, Look::background, {70, 400}, &P::panel_background},
    {u"外形框_拾贝阁", home, Look::background, {565, 74}, &P::panel_background},
    {u"外形框_科学刀", monitor, Look::border, {0, 40}, &P::line},
    {u"图片框_分隔线", home, Look::background, {0, 0}, &P::line},
    {u"透明标签_当前位置", monitor, Look::text, {}, &P::text},
    {u"透明标签_聚合页面1", aggregated, Look::text, {}, &P::text},
    {u"编辑框_监控间隔_科学刀", monitor, Look::text, {}, &P::text},
    {u"编辑框_关键词语_活动线报", monitor, Look::background, {390, 15}, &P::panel_background},
    {u"编辑框_QQ号码", settings, Look::background, {5, 5}, &P::panel_background},
    {u"超级列表框_综合列表", aggregated, Look::background, {400, 400}, &P::panel_background},
    {u"超级列表框_拾贝阁", home, Look::text, {}, &P::text},
    {u"超级按钮_赚客大家谈", monitor, Look::text, {}, &P::text},
    {u"超级按钮_赚客大家谈", monitor, Look::background, {3, 3}, &P::panel_background},
    {u"超级按钮_赚客大家谈", monitor, Look::hover_text, {}, &P::hover_text},
    {u"超级按钮_赚客大家谈", monitor, Look::hover_background, {3, 3}, &P::hover_background},
    {u"超级按钮_一键全开", monitor, Look::hover_background, {3, 3}, &P::hover_background},
    {u"超级按钮_首页帮助文档", home, Look::hover_text, {}, &P::hover_text},
    {u"超级按钮_聚合页面", home, Look::text, {}, &P::text},
    {u"超级按钮_聚合页面", home, Look::hover_text, {}, &P::highlight_text},
    {u"超级按钮_聚合页面", home, Look::hover_background, {3, 3}, &P::panel_background},
    {u"超级按钮_敬请期待", home, Look::hover_text, {}, &P::text},
    {u"超级按钮_敬请期待", home, Look::hover_background, {3, 3}, &P::panel_background},
    {u"_高级选择夹_底夹", home, Look::background, {300, 449}, &P::line},
    {u"_高级选择夹_版块", monitor, Look::background, {300, 448}, &P::panel_background},
    {u"_高级选择夹_菜单", monitor, Look::background, {70, 450}, &P::panel_background},
    {u"_高级选择夹_设置", settings, Look::background, {700, 580}, &P::line},
    {u"_高级选择夹_赚吧登录", login, Look::background, {400, 400}, &P::line},
};

const char* look_name(Look look) {
    switch (look) {
        case Look::background:
            return "background";
        case Look::border:
            return "border";
        case Look::text:
            return "text";
        case Look::hover_text:
            return "hover text";
        case Look::hover_background:
            return "hover background";
    }
    // Reached only by a value outside the enumerators. With no default case in the switch,
    // compilers can warn when a new look is not handled.
    return "";
}

// Puts the blocks wherever the widget type keeps its text. A widget of another type is left as it
// is, so a text sample for it would need a branch here.
void show_blocks(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(kBlocks);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(kBlocks);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->setText(kBlocks);
    } else if (auto* list = qobject_cast<QTreeWidget*>(widget)) {
        // Both of the first two columns are filled. The tree takes ownership of the item.
        list->addTopLevelItem(new QTreeWidgetItem({kBlocks, kBlocks}));
    }
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The three weights add up
// to 1, and green counts most.
double luminance(QColor c) {
    const auto channel = [](double v) {
        v /= 255.0;
        // Undoes the sRGB curve so that light adds up linearly. A channel of 128 is 0.502 after
        // the division and comes out near 0.216, well below half; the straight branch serves the
        // darkest values.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The WCAG ratio, the same whichever colour is given first. Equal colours give 1; black against
// white gives 1.05 / 0.05 = 21. The added 0.05 also keeps the divisor above zero.
double contrast(QColor a, QColor b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast of any pixel of the picture against its most common colour, the
// background.
double strongest_contrast(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    // The colour with the highest count is taken as the background; on a tie the first in map
    // order wins. The picture must have at least one pixel, because the result is dereferenced at
    // once.
    const auto background = std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                                return a.second < b.second;
                            })->first;
    // 1 is the contrast of the background with itself, so a picture of one colour returns exactly
    // that.
    double strongest = 1.0;
    for (const auto& [colour, count] : counts) {
        strongest = std::max(strongest, contrast(QColor(colour), QColor(background)));
    }
    return strongest;
}

// Shows the window's settings page under the theme; one of its autostart check boxes, or null
// when the window does not show.
QCheckBox* show_autostart_box(MainWindow& window, ThemeId theme) {
    window.apply_theme(theme);
    window.show_page(settings);
    window.show();
    // QVERIFY only returns from the function it stands in and cannot be used in one with a result.
    // Failure is therefore reported as null, and the calling tests verify the pointer themselves.
    return QTest::qWaitForWindowExposed(&window)
               ? window.findChild<QCheckBox*>(QStringLiteral("选择框_开机自启_科学刀"))
               : nullptr;
}

// The picture of a check box's indicator, as the widget's style places it.
QImage indicator_of(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.rect = box->rect();
    // The style is asked for the place of the indicator, so the cut follows the theme's own layout
    // and leaves the caption out.
    const QRect indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    return picture_of(box).copy(indicator);
}

// How many pixels a check changed by 3:1 or more.
int mark_pixels_standing_out(const QImage& clear, const QImage& marked) {
    // Compares pixels at the same position, so both pictures must have the same size. The loops
    // are bounded by the first one.
    int standing_out = 0;
    for (int y = 0; y < clear.height(); ++y) {
        for (int x = 0; x < clear.width(); ++x) {
            standing_out +=
                contrast(QColor(clear.pixel(x, y)), QColor(marked.pixel(x, y))) >= 3.0 ? 1 : 0;
        }
    }
    return standing_out;
}

}  // namespace

class ThemeColoursTest : public QObject {
    Q_OBJECT
  private slots:
    void roles_come_from_control_names_data();
    void roles_come_from_control_names();
    void controls_take_their_role_colours_data();
    void controls_take_their_role_colours();
    void skin_controls_get_no_explicit_colour();
    void cookie_box_text_is_grey_in_both_themes();
    void locked_controls_keep_a_contrast_of_three_to_one();
    void check_marks_keep_a_contrast_of_three_to_one();
    void login_tabs_show_current_tab_highlighted();
    void toggle_tip_and_window_icon_follow_the_theme();
    void picture_buttons_get_the_pictures_of_the_theme();
    void picture_buttons_show_the_picture_of_their_state();
};

// Shows that the prefix of a name does not settle the role. 编辑框_关键词语_活动线报 is an edit box with
// theme colours, 编辑框_cookie has a role of its own, and 编辑框_老板键 has none.
void ThemeColoursTest::roles_come_from_control_names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    const struct {
        const char16_t* name;
        ThemeRole role;
    } cases[] = {
        {u"外形框_工具栏", ThemeRole::shape_box},
        {u"图片框_分隔线", ThemeRole::separator},
        {u"透明标签_当前位置", ThemeRole::label},
        {u"透明标签_获取授权码", ThemeRole::none},
        {u"编辑框_关键词语_活动线报", ThemeRole::edit_box},
        {u"编辑框_cookie", ThemeRole::cookie_box},
        {u"编辑框_老板键", ThemeRole::none},
        {u"编辑框_快捷关闭", ThemeRole::none},
        {u"编辑框_读取间隔", ThemeRole::none},
        {u"编辑框_文档地址", ThemeRole::none},
        {u"超级列表框_综合列表", ThemeRole::list},
        {u"超级按钮_赚客大家谈", ThemeRole::caption_button},
        {u"超级按钮_监控页运行日志", ThemeRole::caption_button},
        {u"超级按钮_聚合页面", ThemeRole::page_button},
        {u"超级按钮_敬请期待", ThemeRole::page_indicator},
        {u"超级按钮_主题切换", ThemeRole::picture_button},
        {u"超级按钮_退出程序", ThemeRole::picture_button},
        {u"_高级选择夹_设置", ThemeRole::line_container},
        {u"_高级选择夹_菜单", ThemeRole::panel_container},
        {u"按钮_清空列表", ThemeRole::none},
        {u"选择框_音效提醒_科学刀", ThemeRole::none},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        // The role goes in as an int, so ThemeRole needs no metatype declaration. The control's
        // name doubles as the row's name in the test report.
        QTest::newRow(name.toUtf8()) << name << static_cast<int>(c.role);
    }
}

void ThemeColoursTest::roles_come_from_control_names() {
    QFETCH(QString, name);
    QFETCH(int, role);
    QCOMPARE(static_cast<int>(theme_role(name)), role);
}

void ThemeColoursTest::controls_take_their_role_colours_data() {
    QTest::addColumn<ThemeId>("theme");
    QTest::addColumn<int>("sample");
    for (ThemeId theme : {ThemeId::gray_black, ThemeId::black_orange}) {
        // Rows carry an index into the sample table instead of the sample itself, which spares
        // Sample a metatype declaration.
        for (int i = 0; i < static_cast<int>(std::size(kSamples)); ++i) {
            // Theme, control and look together keep the row names apart, since one control can
            // have several looks.
            const QString row = QStringLiteral("%1 %2 %3")
                                    .arg(static_cast<int>(theme))
                                    .arg(QString::fromUtf16(kSamples[i].control),
                                         QLatin1String(look_name(kSamples[i].look)));
            QTest::newRow(row.toUtf8()) << theme << i;
        }
    }
}

void ThemeColoursTest::controls_take_their_role_colours() {
    QFETCH(ThemeId, theme);
    QFETCH(int, sample);
    const Sample& s = kSamples[sample];
    MainWindow window;
    window.apply_theme(theme);
    window.show_page(s.page);
    auto* control = window.findChild<QWidget*>(QString::fromUtf16(s.control));
    QVERIFY(control != nullptr);
    const Rgb expected = palette(theme).*s.colour;
    // Only the hover looks need the window on screen, because the pointer has to be over the
    // control. The other looks are rendered without showing it.
    if (s.look == Look::hover_text || s.look == Look::hover_background) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Parks the pointer in the bottom right corner first, so the next move truly enters the
        // control even if the pointer already happened to be there.
        QTest::mouseMove(&window, {window.width() - 2, window.height() - 2});
        QTest::mouseMove(control, control->rect().center());
        // The enter event may arrive only when events are handled, and a picture taken before that
        // would show the normal state.
        QTRY_VERIFY(control->underMouse());
    }
    if (s.look == Look::text || s.look == Look::hover_text) {
        show_blocks(control);
        // Ordinary glyphs are smoothed at their edges and can blend away from the exact palette
        // colour. The full blocks give more than 20 pixels of it.
        QVERIFY2(pixels_of(picture_of(control), expected) > 20, "text colour not found");
    } else {
        QCOMPARE(colour_at(control, s.at), rgb(expected));
    }
}

void ThemeColoursTest::skin_controls_get_no_explicit_colour() {
    MainWindow window;
    const QString sheet = window_style_sheet(ThemeId::black_orange, window);
    for (const QString& name :
         QStringList{QStringLiteral("编辑框_老板键"), QStringLiteral("编辑框_快捷关闭"),
                     QStringLiteral("编辑框_读取间隔"), QStringLiteral("编辑框_文档地址"),
                     QStringLiteral("透明标签_获取授权码"), QStringLiteral("单选框_灰黑主题"),
                     QStringLiteral("按钮_清空列表")} +
             picture_button_names()) {
        // The name must exist in the window first. Without this check a misspelt or removed
        // control would pass the next line, as its name is not in the sheet either.
        QVERIFY2(window.findChild<QWidget*>(name) != nullptr, qPrintable(name));
        // A plain substring search, so it would also fail if the sheet named a control whose name
        // merely contains this one.
        QVERIFY2(!sheet.contains(name), qPrintable(name));
    }
}

// The cookie box keeps grey text under both themes.
void ThemeColoursTest::cookie_box_text_is_grey_in_both_themes() {
    for (ThemeId theme : {ThemeId::gray_black, ThemeId::black_orange}) {
        QWidget window;
        auto* cookie = new QLineEdit(kBlocks, &window);
        // The name has to be set before the theme is applied, because the role is read from it. A
        // bare widget with this one child is enough; no main window is needed.
        cookie->setObjectName(QStringLiteral("编辑框_cookie"));
        cookie->resize(200, 30);
        apply_theme(window, {}, theme);
        QVERIFY(pixels_of(picture_of(cookie), palette(theme).cookie_text) > 20);
        // A point near the right end of the 200 pixel wide box, at half its height, where the
        // background is expected rather than the blocks.
        QCOMPARE(colour_at(cookie, {195, 15}), rgb(palette(theme).panel_background));
    }
}

// Locked check boxes (the autostart choices once autostart is set) and locked labels stay
// readable: 3:1 at least against what lies behind them.
void ThemeColoursTest::locked_controls_keep_a_contrast_of_three_to_one() {
    for (ThemeId theme : {ThemeId::gray_black, ThemeId::black_orange}) {
        MainWindow window;
        QCheckBox* box = show_autostart_box(window, theme);
        QVERIFY(box != nullptr);
        box->setChecked(true);
        // Locks the box through its parent, since Qt disables the children of a disabled widget
        // along with it.
        box->parentWidget()->setEnabled(false);
        const QImage box_picture = picture_of(box);
        QVERIFY2(strongest_contrast(box_picture) >= 3.0, "check box caption");
        for (const char* name : {"透明标签_当前位置", "自启设置透明标签1"}) {
            auto* label = window.findChild<QLabel*>(QString::fromUtf8(name));
            label->setEnabled(false);
            QVERIFY2(strongest_contrast(picture_of(label)) >= 3.0, name);
        }
    }
}

// The mark of a check box, locked or not, stands out from the box it is drawn in: the pixels
// that a check adds to the indicator differ by 3:1 at least from what they cover.
void ThemeColoursTest::check_marks_keep_a_contrast_of_three_to_one() {
    for (ThemeId theme : {ThemeId::gray_black, ThemeId::black_orange}) {
        MainWindow window;
        QCheckBox* box = show_autostart_box(window, theme);
        QVERIFY(box != nullptr);
        // Lock state and theme stay fixed while the two pictures are taken, so the tick is what
        // differs between them. setChecked works on a disabled box too, as it does not depend on
        // user input.
        for (bool locked : {false, true}) {
            box->parentWidget()->setEnabled(!locked);
            box->setChecked(false);
            const QImage clear = indicator_of(box);
            box->setChecked(true);
            const QImage marked = indicator_of(box);
            // At least 6 pixels must stand out, so a stray pixel or a faint mark does not pass.
            QVERIFY2(mark_pixels_standing_out(clear, marked) >= 6,
                     locked ? "locked check mark" : "check mark");
        }
    }
}

void ThemeColoursTest::login_tabs_show_current_tab_highlighted() {
    for (ThemeId theme : {ThemeId::gray_black, ThemeId::black_orange}) {
        MainWindow window;
        window.apply_theme(theme);
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("_高级选择夹_赚吧登录"));
        tabs->setTabText(0, kBlocks);
        tabs->setTabText(1, kBlocks);
        // The first tab is made current explicitly, so it is certain which one must carry the
        // highlight colour and which the plain text colour.
        tabs->setCurrentIndex(0);
        const QImage bar = picture_of(tabs->tabBar());
        // tabRect is given in the tab bar's coordinates, so it can cut the tabs straight out of
        // the bar's picture. Looking at the tabs one by one keeps the colour of one from being
        // counted for the other.
        QVERIFY(pixels_of(bar.copy(tabs->tabBar()->tabRect(0)), palette(theme).highlight_text) >
                20);
        QVERIFY(pixels_of(bar.copy(tabs->tabBar()->tabRect(1)), palette(theme).text) > 20);
    }
}

void ThemeColoursTest::toggle_tip_and_window_icon_follow_the_theme() {
    MainWindow window;
    auto* toggle = window.findChild<QWidget*>(QStringLiteral("超级按钮_主题切换"));
    window.apply_theme(ThemeId::gray_black);
    // The tip names the theme a click would lead to, not the one in use.
    QCOMPARE(toggle->toolTip(), QStringLiteral("切换到黑橙主题"));
    QCOMPARE(window.theme(), ThemeId::gray_black);
    const QImage gray_icon = window.windowIcon().pixmap(16, 16).toImage();
    window.apply_theme(ThemeId::black_orange);
    QCOMPARE(toggle->toolTip(), QStringLiteral("切换到灰黑主题"));
    QCOMPARE(window.theme(), ThemeId::black_orange);
    const QImage orange_icon = window.windowIcon().pixmap(16, 16).toImage();
    // Without this check a missing first icon would also count as different from the second.
    QVERIFY(!gray_icon.isNull());
    QVERIFY(gray_icon != orange_icon);
}

void ThemeColoursTest::picture_buttons_get_the_pictures_of_the_theme() {
    for (ThemeId theme : {ThemeId::gray_black, ThemeId::black_orange}) {
        MainWindow window;
        window.apply_theme(theme);
        const ThemePalette& p = palette(theme);
        for (const QString& name : picture_button_names()) {
            auto* button = window.findChild<QAbstractButton*>(name);
            QCOMPARE(button->iconSize(), picture_size(name));
            const auto image = [&](QIcon::Mode mode) {
                // Asks for the icon at a pixel ratio of 2, so a 16 x 16 picture can come as 32 x
                // 32 pixels. The mode selects the variant; QIcon::Active is compared with the
                // hover colour.
                return button->icon().pixmap(button->iconSize(), 2.0, mode).toImage();
            };
            QVERIFY2(pixels_of(image(QIcon::Normal), p.picture) > 8, qPrintable(name));
            QVERIFY2(pixels_of(image(QIcon::Active), p.picture_hover) > 8, qPrintable(name));
            QVERIFY2(pixels_of(image(QIcon::Disabled), p.picture_disabled) > 8, qPrintable(name));
        }
    }
    // The toggle's picture is wider than the 16 x 16 one of the save button, so the loop above
    // takes the size by name rather than assuming one for all.
    QCOMPARE(picture_size(QStringLiteral("超级按钮_主题切换")), QSize(26, 16));
    QCOMPARE(picture_size(QStringLiteral("超级按钮_保存配置")), QSize(16, 16));
}

// The button shows the picture of its state: disabled, under the pointer, or normal.
void ThemeColoursTest::picture_buttons_show_the_picture_of_their_state() {
    MainWindow window;
    window.apply_theme(ThemeId::black_orange);
    const ThemePalette& p = palette(ThemeId::black_orange);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* save = window.findChild<QAbstractButton*>(QStringLiteral("超级按钮_保存配置"));
    auto* qr_tool = window.findChild<QAbstractButton*>(QStringLiteral("超级按钮_二维码工具"));
    // Moves the pointer away from the button so that the first picture shows its normal state.
    QTest::mouseMove(&window, {window.width() - 2, window.height() - 2});
    QVERIFY(pixels_of(picture_of(save), p.picture) > 8);
    QTest::mouseMove(save, save->rect().center());
    QTRY_VERIFY(save->underMouse());
    QVERIFY(pixels_of(picture_of(save), p.picture_hover) > 8);
    qr_tool->setEnabled(false);
    QVERIFY(pixels_of(picture_of(qr_tool), p.picture_disabled) > 8);
    // No pixel of the normal colour may remain: the disabled picture has to replace the normal
    // one, not be drawn over it.
    QCOMPARE(pixels_of(picture_of(qr_tool), p.picture), 0);
}

// The moc include that follows is required because the Q_OBJECT class is declared in a .cpp file;
// without it the meta-object code would be missing at link time.
YY_GUI_TEST(ThemeColoursTest);
#include "theme_colours_test.moc"
