#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "pixels.h"
#include "theme_sample_window.h"
#include "ui/apply_theme.h"
#include "ui/theme_pictures.h"
#include "ui/theme_role.h"
#include "ui/theme_style_sheet.h"

using namespace yy;
using yy::test::colour_at;
using yy::test::picture_of;
using yy::test::pixels_of;
using yy::test::rgb;

Q_DECLARE_METATYPE(yy::ThemeId)

namespace {

// A full block, so the text colour fills whole pixels.
const QString kBlocks = QStringLiteral("█████");

// Samples of one role's property: where to look, which palette entry must be there.
enum class Look { background, border, text, hover_text, hover_background };

struct Sample {
    const char16_t* control;
    Look look;
    QPoint at;  // for background and border
    Rgb ThemePalette::*colour;
};

const Sample kSamples[] = {
    {u"外形框_科学刀", Look::background, {390, 70}, &ThemePalette::panel_background},
    {u"外形框_科学刀", Look::border, {0, 40}, &ThemePalette::line},
    {u"外形框_监控页右侧菜单", Look::background, {70, 200}, &ThemePalette::panel_background},
    {u"图片框_分隔线", Look::background, {70, 0}, &ThemePalette::line},
    {u"透明标签_监控间隔_科学刀", Look::text, {}, &ThemePalette::text},
    {u"编辑框_监控间隔_科学刀", Look::text, {}, &ThemePalette::text},
    {u"编辑框_监控间隔_科学刀", Look::background, {44, 12}, &ThemePalette::panel_background},
    {u"编辑框_cookie", Look::text, {}, &ThemePalette::cookie_text},
    {u"编辑框_cookie", Look::background, {196, 15}, &ThemePalette::panel_background},
    {u"超级列表框_科学刀", Look::text, {}, &ThemePalette::text},
    {u"超级列表框_科学刀", Look::background, {200, 190}, &ThemePalette::panel_background},
    {u"超级按钮_科学刀", Look::text, {}, &ThemePalette::text},
    {u"超级按钮_科学刀", Look::background, {3, 3}, &ThemePalette::panel_background},
    {u"超级按钮_科学刀", Look::hover_text, {}, &ThemePalette::hover_text},
    {u"超级按钮_科学刀", Look::hover_background, {3, 3}, &ThemePalette::hover_background},
    {u"超级按钮_程序首页", Look::text, {}, &ThemePalette::text},
    {u"超级按钮_程序首页", Look::hover_text, {}, &ThemePalette::highlight_text},
    {u"超级按钮_程序首页", Look::hover_background, {3, 3}, &ThemePalette::panel_background},
    {u"超级按钮_敬请期待", Look::hover_text, {}, &ThemePalette::text},
    {u"超级按钮_敬请期待", Look::hover_background, {3, 3}, &ThemePalette::panel_background},
    {u"_高级选择夹_底夹", Look::background, {870, 580}, &ThemePalette::line},
    {u"_高级选择夹_版块", Look::background, {200, 205}, &ThemePalette::panel_background},
    {u"_高级选择夹_赚吧登录", Look::background, {250, 190}, &ThemePalette::line},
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
    return "";
}

void show_blocks(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(kBlocks);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(kBlocks);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->setText(kBlocks);
    } else if (auto* list = qobject_cast<QTreeWidget*>(widget)) {
        list->addTopLevelItem(new QTreeWidgetItem({kBlocks, kBlocks}));
    }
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
    void login_tabs_show_current_tab_highlighted();
    void toggle_tip_and_window_icon_follow_the_theme();
    void picture_buttons_get_the_pictures_of_the_theme();
};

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
        for (int i = 0; i < static_cast<int>(std::size(kSamples)); ++i) {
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
    test::ThemeSampleWindow window;
    apply_theme(&window, theme);
    auto* control = window.control<QWidget>(QString::fromUtf16(s.control));
    QVERIFY(control != nullptr);
    const Rgb expected = palette(theme).*s.colour;
    const bool hovered = s.look == Look::hover_text || s.look == Look::hover_background;
    if (hovered) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseMove(&window, {window.width() - 2, window.height() - 2});
        QTest::mouseMove(control, control->rect().center());
        QTRY_VERIFY(control->underMouse());
    }
    if (s.look == Look::text || s.look == Look::hover_text) {
        show_blocks(control);
        QVERIFY2(pixels_of(picture_of(control), expected) > 20, "text colour not found");
    } else {
        QCOMPARE(colour_at(control, s.at), rgb(expected));
    }
}

void ThemeColoursTest::skin_controls_get_no_explicit_colour() {
    test::ThemeSampleWindow window;
    const QString sheet = main_window_style_sheet(ThemeId::black_orange, window);
    for (const QString& name :
         QStringList{QStringLiteral("编辑框_老板键"), QStringLiteral("透明标签_获取授权码"),
                     QStringLiteral("单选框_灰黑主题")} +
             picture_button_names()) {
        QVERIFY2(!sheet.contains(name), qPrintable(name));
    }
    QVERIFY(sheet.contains(QStringLiteral("#编辑框_cookie")));
}

void ThemeColoursTest::login_tabs_show_current_tab_highlighted() {
    for (ThemeId theme : {ThemeId::gray_black, ThemeId::black_orange}) {
        test::ThemeSampleWindow window;
        apply_theme(&window, theme);
        auto* tabs = window.control<QTabWidget>(QStringLiteral("_高级选择夹_赚吧登录"));
        tabs->setTabText(0, kBlocks);
        tabs->setTabText(1, kBlocks);
        tabs->setCurrentIndex(0);
        const QImage bar = picture_of(tabs->tabBar());
        const int half = bar.width() / 2;
        const QRect first = tabs->tabBar()->tabRect(0);
        QVERIFY(pixels_of(bar.copy(first), palette(theme).highlight_text) > 20);
        QVERIFY(pixels_of(bar.copy(tabs->tabBar()->tabRect(1)), palette(theme).text) > 20);
        QVERIFY(half > 0);
    }
}

void ThemeColoursTest::toggle_tip_and_window_icon_follow_the_theme() {
    test::ThemeSampleWindow window;
    auto* toggle = window.control<QWidget>(QStringLiteral("超级按钮_主题切换"));
    apply_theme(&window, ThemeId::gray_black);
    QCOMPARE(toggle->toolTip(), QStringLiteral("切换到黑橙主题"));
    QCOMPARE(current_theme(), ThemeId::gray_black);
    const QImage gray_icon = window.windowIcon().pixmap(16, 16).toImage();
    apply_theme(&window, ThemeId::black_orange);
    QCOMPARE(toggle->toolTip(), QStringLiteral("切换到灰黑主题"));
    QCOMPARE(current_theme(), ThemeId::black_orange);
    const QImage orange_icon = window.windowIcon().pixmap(16, 16).toImage();
    QVERIFY(!gray_icon.isNull());
    QVERIFY(gray_icon != orange_icon);
}

void ThemeColoursTest::picture_buttons_get_the_pictures_of_the_theme() {
    for (ThemeId theme : {ThemeId::gray_black, ThemeId::black_orange}) {
        test::ThemeSampleWindow window;
        apply_theme(&window, theme);
        const ThemePalette& p = palette(theme);
        for (const QString& name : picture_button_names()) {
            auto* button = window.control<QAbstractButton>(name);
            QCOMPARE(button->iconSize(), picture_size(name));
            const auto image = [&](QIcon::Mode mode) {
                return button->icon().pixmap(button->iconSize(), 2.0, mode).toImage();
            };
            QVERIFY2(pixels_of(image(QIcon::Normal), p.picture) > 8, qPrintable(name));
            QVERIFY2(pixels_of(image(QIcon::Active), p.picture_hover) > 8, qPrintable(name));
            QVERIFY2(pixels_of(image(QIcon::Disabled), p.picture_disabled) > 8, qPrintable(name));
        }
    }
    QCOMPARE(picture_size(QStringLiteral("超级按钮_主题切换")), QSize(26, 16));
    QCOMPARE(picture_size(QStringLiteral("超级按钮_保存配置")), QSize(16, 16));
}

QTEST_MAIN(ThemeColoursTest)
#include "theme_colours_test.moc"
