#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>

#include "core/source_id.h"
#include "platform/reshown_place.h"
#include "ui/theme/theme_id.h"

class QStackedWidget;

namespace yy {

class AggregatedPage;
class BoardPanel;
class HomePage;
class LoginPage;
class MonitorPage;
class PostListView;
class QrToolWindow;
class SettingsPage;
class ToolBar;
class TopStrip;

// The one top-level window: the top strip, the toolbar and the page container with its five
// pages. It owns the navigation between pages, boards and menu groups.
class MainWindow : public QWidget {
    Q_OBJECT

  public:
    enum Page {
        home_page = 0,
        monitor_page = 1,
        aggregated_page = 2,
        settings_page = 3,
        login_page = 4
    };

    explicit MainWindow(QWidget* parent = nullptr);

    void show_page(int page);
    void select_board(int board_page);
    // Shows a custom source's page of the board container, named in the captions as a board is.
    void show_custom_board(QWidget* board_page, const QString& name);
    void show_menu_group(int group);
    void next_board();
    void previous_board();
    void jump_to_other_sites();
    void jump_to_forum_boards();

    int current_page() const;
    int current_board() const;

    // The list and the settings box of a source (the boards a..m and 拾贝阁).
    PostListView* source_list(SourceId source) const;
    BoardPanel* panel(SourceId source) const;
    PostListView* aggregated_list() const;
    // A list's double click opens the post, its right click the post's QR window.
    void connect_list(PostListView* list);

    TopStrip* top_strip() const { return top_strip_; }
    ToolBar* tool_bar() const { return tool_bar_; }
    HomePage* home() const { return home_; }
    MonitorPage* monitor() const { return monitor_; }
    AggregatedPage* aggregated() const { return aggregated_; }
    SettingsPage* settings() const { return settings_; }
    LoginPage* login() const { return login_; }

    // Shows the forum account's line; whether it is logged in decides which boards may start.
    void show_forum_account(const std::string& line, bool logged_in);
    bool forum_logged_in() const { return forum_logged_in_; }

    // The link that the last right click on a list took.
    const QString& current_post_link() const { return current_post_link_; }

    // The theme in use, 灰黑主题 until the first apply_theme.
    ThemeId theme() const { return theme_; }
    // Makes theme the theme in use: the skin, the icon, the toggle's tip, the controls' colours
    // and the picture buttons' pictures; then tells the windows that follow it.
    void apply_theme(ThemeId theme);

    // Hides and destroys QrToolWindow if it is open (the theme toggle closes it).
    void close_qr_tool();

    // The hidden update window, kept 9 pixels up and left of this window and in its state, so
    // that it opens where the user looks.
    void set_follower(QWidget* follower);
    void on_moved();

    // Hides the window (to the tray, by the boss key) and keeps its place and size: shown
    // again, a window manager would place it anew, often in a corner.
    void hide_keeping_place();
    // Shows the window from hidden or minimised where it was, above the others, with the focus.
    void bring_back();

    // Shown or hidden again, the window keeps its place under every window manager.
    void setVisible(bool visible) override;

  signals:
    // The close box was pressed; the window stays until the program decides.
    void close_requested();
    // Another theme is in use; secondary windows restyle themselves.
    void theme_changed(ThemeId theme);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void build_pages();
    void connect_navigation();
    void connect_lists();
    void on_page_button(int button);
    // The top strip's "当前：" caption; `names_board` when it names a board, not a page.
    void set_page_indicator(const QString& caption, bool names_board);
    void open_qr_tool();
    void open_post_qr(const QString& link);

    TopStrip* top_strip_;
    ToolBar* tool_bar_;
    QStackedWidget* pages_;
    HomePage* home_ = nullptr;
    MonitorPage* monitor_ = nullptr;
    AggregatedPage* aggregated_ = nullptr;
    SettingsPage* settings_ = nullptr;
    LoginPage* login_ = nullptr;
    QString current_post_link_;
    bool forum_logged_in_ = false;
    ThemeId theme_ = ThemeId::gray_black;
    bool indicator_names_board_ = false;  // the start shows 当前：程序首页
    QPointer<QrToolWindow> qr_tool_;
    QPointer<QWidget> follower_;
    std::optional<QRect> kept_place_;
    ReshownPlace reshown_place_;
};

}  // namespace yy
