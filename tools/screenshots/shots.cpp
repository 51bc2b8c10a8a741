/*
 * Lists the pictures to render, each as a name and a function that builds its widget for a theme.
 * Calling all_shots() builds no widget: the renderer calls make once per theme, shows the result,
 * runs settle if there is one and then grabs the picture. Most shots come from
 * main_window_after(), which clicks its way to a page; the others build their window directly.
 * login_page() and guide() take a ready Shot and alter it.
 */
#include "shots.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include "sample_health.h"
#include "sample_journal.h"
#include "sample_login_page.h"
#include "ui/frame/main_window.h"
#include "ui/login/forum_browser.h"
#include "ui/login/login_page.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/theme_pictures.h"
#include "ui/theme/theme_switcher.h"
#include "ui/tools/post_qr_window.h"
#include "ui/tools/qr_tool_window.h"
#include "ui/tools/run_log_window.h"
#include "ui/widgets/picture_button.h"

namespace yy::screenshots {

namespace {

// A window that applies the theme and owns what it shows, as the main window would.
std::unique_ptr<QWidget> themed_owner(ThemeId theme) {
    // pictures() fills this widget and returns it, while run_log_window() drops it at once.
    auto owner = std::make_unique<QWidget>();
    apply_theme(*owner, {}, theme);
    return owner;
}

// The main window under the theme after clicks on the named buttons, as a user gets there.
Shot main_window_after(const QString& name, const QStringList& clicks) {
    // The clicks are captured by value because make runs after this function has returned, and
    // once for each theme. Every call builds a new window, so no state passes from one picture to
    // the next.
    return {name, [clicks](ThemeId theme) {
                auto window = std::make_unique<MainWindow>();
                auto* switcher = new ThemeSwitcher(*window, {});
                // The theme is passed as its number and applied before the clicks.
                switcher->apply_stored(static_cast<int>(theme));
                for (const QString& button : clicks) {
                    // Order matters where one click opens the page or menu that holds the next
                    // button. With no clicks the window stays on its first page. Each text must be
                    // a button's object name, since the result is used unchecked.
                    window->findChild<QAbstractButton*>(button)->click();
                }
                return window;
            }};
}

// Page 4 with its browser showing the stand-in login page.
Shot login_page() {
    Shot shot = main_window_after(
        QStringLiteral("page4_login"),
        {QStringLiteral("超级按钮_监控页面"), QStringLiteral("超级按钮_登录赚客吧")});
    // Wraps the click route in a second function. The capture takes the old make before the
    // assignment replaces it, so the new one calls the old one and not itself.
    shot.make = [make = shot.make](ThemeId theme) {
        std::unique_ptr<QWidget> window = make(theme);
        // The cast holds because the wrapped make builds a MainWindow. The factory is set after
        // the clicks but before the renderer shows the window.
        static_cast<MainWindow*>(window.get())->login()->set_browser_factory([](QWidget* area) {
            ForumBrowser::allow_engine_as_root();
            auto* view = new ForumBrowser(area, sample_login_page());
            view->resize(area->size());
            view->show();
            return view;
        });
        return window;
    };
    // The page loads asynchronously, so a grab straight after show() could catch an empty browser.
    shot.settle = wait_for_browser;
    return shot;
}

// A settings sub-page, reached through the toolbar and the settings menu.
Shot settings_page(const QString& name, const QString& menu_button) {
    return main_window_after(name, {QStringLiteral("超级按钮_设置"), menu_button});
}

std::unique_ptr<QWidget> run_log_window(ThemeId theme) {
    // The returned owner is destroyed at the end of this statement; only what apply_theme leaves
    // outside that widget matters here.
    themed_owner(theme);  // the theme's skin
    // Both statics are made on the first call, so the two themes show the same records, and the
    // journal outlives each window that refers to it. Statics are destroyed in reverse order: the
    // journal goes before the folder that holds its file.
    static QTemporaryDir folder;
    static std::unique_ptr<JournalStore> journal = make_sample_journal(folder.path().toStdString());
    if (journal == nullptr) {
        // A failure becomes a picture of this text, so the remaining shots are still rendered.
        return std::make_unique<QLabel>(QStringLiteral("no journal in ") + folder.path());
    }
    return std::make_unique<RunLogWindow>(*journal, theme);
}

// Makes one button frozen in the look of the given mode.
PictureButton* picture(const QString& name, ThemeId theme, QIcon::Mode mode) {
    auto* button = new PictureButton;
    button->setIcon(picture_button_icon(name, theme));
    button->setIconSize(picture_size(name));
    // Eight pixels more each way: a 32 by 32 picture gets a 40 by 40 button.
    button->setFixedSize(picture_size(name) + QSize(8, 8));
    button->setEnabled(mode != QIcon::Disabled);
    // Qt sets this attribute when the pointer enters a widget. Setting it by hand gives the hover
    // look with no pointer.
    button->setAttribute(Qt::WA_UnderMouse, mode == QIcon::Active);
    return button;
}

// Every picture of the theme: the nine buttons normal, under the pointer and disabled, the
// window icon and the preview on its radio button.
std::unique_ptr<QWidget> pictures(ThemeId theme) {
    // The sheet becomes the parent of the layout and of the widgets added to it, so they are freed
    // with it.
    auto sheet = themed_owner(theme);
    auto* grid = new QGridLayout(sheet.get());
    int row = 0;
    for (const QString& name : picture_button_names()) {
        grid->addWidget(new QLabel(name), row, 0);
        // Column 0 holds the name, columns 1 to 3 the normal, hovered and disabled states.
        int column = 1;
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled}) {
            grid->addWidget(picture(name, theme, mode), row, column++);
        }
        ++row;
    }
    auto* icon = new QLabel;
    icon->setPixmap(window_icon(theme).pixmap(16, 16));
    grid->addWidget(new QLabel(QStringLiteral("窗口图标")), row, 0);
    // After this increment row equals the number of rows used: with nine buttons the icon sits in
    // row 9 and row becomes 10.
    grid->addWidget(icon, row++, 1);
    auto* radio = new QRadioButton(theme == ThemeId::gray_black ? QStringLiteral("灰黑主题")
                                                                : QStringLiteral("黑橙主题"));
    radio->setIcon(theme_preview(theme));
    // The size in logical pixels: a 200 by 100 preview with a pixel ratio of 2 counts as 100 by
    // 50.
    radio->setIconSize(theme_preview(theme).deviceIndependentSize().toSize());
    radio->setChecked(true);
    // Starts at row 0 in column 4 and spans all the rows, beside the buttons.
    grid->addWidget(radio, 0, 4, row, 1);
    return sheet;
}

// The QR tool after a link was converted: black on white under either theme.
std::unique_ptr<QWidget> qr_tool_window(ThemeId theme) {
    auto window = std::make_unique<QrToolWindow>(nullptr, theme);
    window->findChild<QLineEdit*>(QStringLiteral("编辑框1"))
        ->setText(QStringLiteral("https://www.zuanke8.com/thread-8123456-1-1.html"));
    // convert() takes no argument, so the link must be in the edit field before this call.
    window->convert();
    return window;
}

std::unique_ptr<QWidget> post_qr_window(ThemeId theme) {
    return std::make_unique<PostQrWindow>(
        nullptr, theme, QStringLiteral("https://www.zuanke8.com/thread-8123456-1-1.html"));
}

// In the user guide.
Shot guide(Shot shot) {
    // The renderer saves a second copy of such a shot, but only when it was given a guide folder.
    shot.in_guide = true;
    return shot;
}

}  // namespace

// List order is rendering order within a theme. Names must be unique, since they become file
// names: page0_home gives page0_home_gray_black.png, and a repeated name would overwrite the
// earlier picture. The 16 shots in two themes make 32 pictures.
std::vector<Shot> all_shots() {
    return {
        guide(main_window_after(QStringLiteral("page0_home"), {})),
        main_window_after(QStringLiteral("page1_monitor"), {QStringLiteral("超级按钮_监控页面")}),
        main_window_after(QStringLiteral("page1_monitor_other_sites"),
                          {QStringLiteral("超级按钮_监控页面"), QStringLiteral("超级按钮_其他网站"),
                           QStringLiteral("超级按钮_科学刀")}),
        guide({QStringLiteral("page1_monitor_health"), monitor_page_with_health}),
        guide(main_window_after(QStringLiteral("page2_aggregated"),
                                {QStringLiteral("超级按钮_聚合页面")})),
        settings_page(QStringLiteral("page3_settings0_program"),
                      QStringLiteral("超级按钮_程序设置")),
        settings_page(QStringLiteral("page3_settings1_theme"), QStringLiteral("超级按钮_主题设置")),
        guide(settings_page(QStringLiteral("page3_settings2_mail"),
                            QStringLiteral("超级按钮_邮箱设置"))),
        guide(settings_page(QStringLiteral("page3_settings3_autostart"),
                            QStringLiteral("超级按钮_自启设置"))),
        settings_page(QStringLiteral("page3_settings4_remote"),
                      QStringLiteral("超级按钮_远程设置")),
        guide(login_page()),
        guide({QStringLiteral("source_status_window"), source_status_window}),
        guide({QStringLiteral("run_log_window"), run_log_window}),
        {QStringLiteral("theme_pictures"), pictures},
        {QStringLiteral("qr_tool_window"), qr_tool_window},
        {QStringLiteral("post_qr_window"), post_qr_window},
    };
}

}  // namespace yy::screenshots
