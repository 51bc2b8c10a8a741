#include "ui/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "ui/aggregated_page.h"
#include "ui/board_stack.h"
#include "ui/home_page.h"
#include "ui/login_page.h"
#include "ui/monitor_bottom_bar.h"
#include "ui/monitor_page.h"
#include "ui/post_list_view.h"
#include "ui/settings_page.h"
#include "ui/tool_bar.h"
#include "ui/top_strip.h"
#include "ui/url_opener.h"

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
    setFixedSize(925, 631);
    build_pages();
    connect_navigation();
    connect_lists();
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
        connect(list, &PostListView::link_double_clicked, this,
                [](const QString& link) { open_web_link(link); });
        connect(list, &PostListView::link_right_clicked, this, [this](const QString& link) {
            current_post_link_ = link;
            emit post_qr_requested();
        });
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit close_requested();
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

bool MainWindow::forum_logged_in() const {
    return monitor_->bottom_bar()->account_label()->text() != QStringLiteral("赚客吧账号：未登录");
}

PostListView* MainWindow::aggregated_list() const {
    return aggregated_->list();
}

}  // namespace yy
