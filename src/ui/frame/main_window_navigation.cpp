// The navigation of MainWindow: pages, boards and the two menu groups.
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "ui/frame/main_window.h"
#include "ui/frame/tool_bar.h"
#include "ui/frame/top_strip.h"
#include "ui/monitor/board_stack.h"
#include "ui/monitor/monitor_bottom_bar.h"
#include "ui/monitor/monitor_menu.h"
#include "ui/monitor/monitor_page.h"
#include "ui/widgets/fitted_text.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/right_click_button.h"

namespace yy {

namespace {

constexpr int kLastForumBoard = 5;
constexpr int kOtherSitesJumpBoard = 7;  // 活动资讯网, as the maker chose

const QString kAggregatedCaption = QStringLiteral("当前：聚合页面");

QString board_caption(int board_page) {
    return QStringLiteral("当前：") + qtext(source_name(board_source(board_page)));
}

}  // namespace

void MainWindow::connect_navigation() {
    connect(top_strip_, &TopStrip::page_button_clicked, this, &MainWindow::on_page_button);
    connect(tool_bar_->settings_button(), &QPushButton::clicked, this,
            [this] { show_page(settings_page); });
    MonitorMenu* menu = monitor_->menu();
    connect(menu, &MonitorMenu::board_clicked, this, &MainWindow::select_board);
    connect(menu, &MonitorMenu::group_clicked, this, &MainWindow::show_menu_group);
    connect(menu, &MonitorMenu::login_clicked, this, [this] { show_page(login_page); });
    MonitorBottomBar* bar = monitor_->bottom_bar();
    connect(bar->next_button(), &QPushButton::clicked, this, &MainWindow::next_board);
    connect(bar->previous_button(), &QPushButton::clicked, this, &MainWindow::previous_board);
    connect(bar->next_button(), &RightClickButton::right_clicked, this,
            &MainWindow::jump_to_other_sites);
    connect(bar->previous_button(), &RightClickButton::right_clicked, this,
            &MainWindow::jump_to_forum_boards);
}

void MainWindow::on_page_button(int button) {
    top_strip_->select(static_cast<TopStrip::PageButton>(button));
    switch (button) {
        case TopStrip::home:
            show_page(home_page);
            set_page_indicator(TopStrip::kHomeCaption, false);
            break;
        case TopStrip::aggregated:
            show_page(aggregated_page);
            set_page_indicator(kAggregatedCaption, false);
            break;
        case TopStrip::monitor: {
            show_page(monitor_page);
            if (!indicator_names_board_) {
                select_board(0);
            }
            break;
        }
    }
}

void MainWindow::show_page(int page) {
    pages_->setCurrentIndex(page);
}

void MainWindow::select_board(int board_page) {
    monitor_->boards()->setCurrentIndex(board_page);
    const QString caption = board_caption(board_page);
    show_fitted(monitor_->bottom_bar()->location_label(), caption);
    set_page_indicator(caption, true);
}

void MainWindow::show_custom_board(QWidget* board_page, const QString& name) {
    monitor_->boards()->setCurrentWidget(board_page);
    const QString caption = QStringLiteral("当前：") + name;
    show_fitted(monitor_->bottom_bar()->location_label(), caption);
    set_page_indicator(caption, true);
}

void MainWindow::show_menu_group(int group) {
    monitor_->menu()->show_group(group);
}

int MainWindow::current_board() const {
    return monitor_->boards()->currentIndex();
}

void MainWindow::next_board() {
    const int board = current_board();
    if (board >= kBoardCount - 1) {
        return;
    }
    select_board(board + 1);
    if (board == kLastForumBoard) {
        show_menu_group(1);
    }
}

// The custom sources' pages, after the thirteen boards, are reached from their menu only.
void MainWindow::previous_board() {
    const int board = current_board();
    if (board <= 0 || board >= kBoardCount) {
        return;
    }
    select_board(board - 1);
    if (board == kLastForumBoard + 1) {
        show_menu_group(0);
    }
}

void MainWindow::jump_to_other_sites() {
    select_board(kOtherSitesJumpBoard);
    show_menu_group(1);
}

void MainWindow::jump_to_forum_boards() {
    select_board(0);
    show_menu_group(0);
}

void MainWindow::set_page_indicator(const QString& caption, bool names_board) {
    show_fitted(top_strip_->page_indicator(), caption);
    indicator_names_board_ = names_board;
}

}  // namespace yy
