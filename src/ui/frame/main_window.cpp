#include "ui/frame/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <QStackedWidget>

#include "ui/frame/tool_bar.h"
#include "ui/frame/top_strip.h"
#include "ui/frame/window_shadow.h"
#include "ui/home/home_page.h"
#include "ui/lists/post_list_view.h"
#include "ui/login/login_page.h"
#include "ui/monitor/aggregated_page.h"
#include "ui/monitor/board_stack.h"
#include "ui/monitor/monitor_bottom_bar.h"
#include "ui/monitor/monitor_page.h"
#include "ui/settings/settings_page.h"
#include "ui/theme/apply_theme.h"
#include "ui/tools/post_qr_window.h"
#include "ui/tools/qr_tool_window.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/url_opener.h"

namespace yy {

namespace {
const QString kTitle =
    QStringLiteral("鹰眼速递程序V1.7") + QString(29, QLatin1Char(' ')) +
    QStringLiteral("本程序仅供于学习参考，禁止用于任何违法用途，任何法律责任由使用者承担！");
}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      top_strip_(new TopStrip(this)),
      tool_bar_(new ToolBar(this)),
      pages_(new QStackedWidget(this)) {
    setWindowTitle(kTitle);
    attach_shadow(this, 6);
    setFixedSize(925, 631);
    build_pages();
    connect_navigation();
    connect_lists();
    connect(tool_bar_->qr_tool_button(), &QAbstractButton::clicked, this,
            &MainWindow::open_qr_tool);
}

void MainWindow::build_pages() {
    pages_->setObjectName(QStringLiteral("_高级选择夹_底夹"));
    pages_->setGeometry(39, 35, 1000, 640);
    home_ = new HomePage(pages_);
    monitor_ = new MonitorPage(pages_);
    aggregated_ = new AggregatedPage(pages_);
    settings_ = new SettingsPage(pages_);
    login_ = new LoginPage(pages_);
    for (QWidget* page : {static_cast<QWidget*>(home_), static_cast<QWidget*>(monitor_),
                          static_cast<QWidget*>(aggregated_), static_cast<QWidget*>(settings_),
                          static_cast<QWidget*>(login_)}) {
        pages_->addWidget(page);
    }
}

void MainWindow::connect_lists() {
    std::vector<PostListView*> lists{home_->list(), aggregated_->list()};
    for (int page = 0; page < kBoardCount; ++page) {
        lists.push_back(monitor_->boards()->list(board_source(page)));
    }
    for (PostListView* list : lists) {
        connect_list(list);
    }
}

void MainWindow::connect_list(PostListView* list) {
    connect(list, &PostListView::link_double_clicked, this,
            [](const QString& link) { open_web_link(link); });
    connect(list, &PostListView::link_right_clicked, this, &MainWindow::open_post_qr);
}

void MainWindow::open_post_qr(const QString& link) {
    current_post_link_ = link;
    PostQrWindow::show_modal(this, theme_, current_post_link_);
}

// One tool window at a time: its button stays disabled while the window exists.
void MainWindow::open_qr_tool() {
    QAbstractButton* button = tool_bar_->qr_tool_button();
    button->setEnabled(false);
    qr_tool_ = new QrToolWindow(this, theme_);
    connect(qr_tool_, &QObject::destroyed, button, [button] { button->setEnabled(true); });
    qr_tool_->show();
}

void MainWindow::apply_theme(ThemeId theme) {
    theme_ = theme;
    QList<QAbstractButton*> pictures{top_strip_->theme_toggle()};
    for (QPushButton* button : tool_bar_->picture_buttons()) {
        pictures.append(button);
    }
    yy::apply_theme(*this, {.toggle = top_strip_->theme_toggle(), .picture_buttons = pictures},
                    theme);
    emit theme_changed(theme);
}

void MainWindow::close_qr_tool() {
    if (qr_tool_) {
        qr_tool_->hide();
        delete qr_tool_;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit close_requested();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    on_moved();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        on_moved();
    }
}

void MainWindow::set_follower(QWidget* follower) {
    follower_ = follower;
    on_moved();
}

void MainWindow::on_moved() {
    // A minimised window has no place worth following, and a minimised update window could
    // not be found again when it is offered.
    if (!follower_ || windowState().testFlag(Qt::WindowMinimized)) {
        return;
    }
    constexpr int kFollowerOffset = 9;
    // Moving a window takes it out of the maximised state, so the state comes second.
    follower_->move(pos() - QPoint(kFollowerOffset, kFollowerOffset));
    follower_->setWindowState(windowState() & Qt::WindowMaximized);
}

void MainWindow::hide_keeping_place() {
    if (isVisible() && !isMinimized()) {
        kept_place_ = geometry();
    }
    hide();
}

void MainWindow::setVisible(bool visible) {
    const bool was_visible = isVisible();
    if (visible && !was_visible) {
        winId();  // the window that is mapped next
        reshown_place_.before_show(*windowHandle());
    }
    QWidget::setVisible(visible);
    if (visible && !was_visible) {
        reshown_place_.after_show(*windowHandle());
    } else if (!visible && was_visible) {
        reshown_place_.after_hide(*windowHandle());
    }
}

void MainWindow::bring_back() {
    if (kept_place_) {
        setGeometry(*kept_place_);
    }
    showNormal();
    raise();
    activateWindow();
}

int MainWindow::current_page() const {
    return pages_->currentIndex();
}

PostListView* MainWindow::source_list(SourceId source) const {
    return source == SourceId::sbg ? home_->list() : monitor_->boards()->list(source);
}

BoardPanel* MainWindow::panel(SourceId source) const {
    return source == SourceId::sbg ? home_->panel() : monitor_->boards()->panel(source);
}

void MainWindow::show_forum_account(const std::string& line, bool logged_in) {
    monitor_->bottom_bar()->account_label()->setText(qtext(line));
    forum_logged_in_ = logged_in;
}

PostListView* MainWindow::aggregated_list() const {
    return aggregated_->list();
}

}  // namespace yy
