#pragma once
#include <QFrame>
#include <array>

#include "core/source_id.h"
#include "ui/monitor/board_stack.h"

class QPushButton;
class QStackedWidget;

namespace yy {

// 外形框_监控页右侧菜单: the two group buttons over the menu container _高级选择夹_菜单, whose
// pages hold the board buttons (赚客吧 with 登录赚客吧, and 其他网站), and a third group,
// 自定义, whose button sits under the container and whose page holds the custom sources.
class MonitorMenu : public QFrame {
    Q_OBJECT

  public:
    explicit MonitorMenu(QWidget* parent);

    static constexpr int kCustomGroup = 2;

    // Group 0 (赚客吧), 1 (其他网站) or 2 (自定义): the taller group button is the selected one.
    void show_group(int group);
    int current_group() const;

    QPushButton* board_button(SourceId board) const { return board_buttons_[index_of(board)]; }
    QPushButton* login_button() const { return login_; }
    QPushButton* custom_group_button() const { return custom_group_; }
    // The page of the 自定义 group, filled by the custom sources' view.
    QWidget* custom_page() const { return custom_page_; }

  signals:
    void board_clicked(int board_page);
    void group_clicked(int group);
    void login_clicked();

  private:
    QWidget* add_menu_page(const QString& title);
    QPushButton* add_menu_button(QWidget* page, const QString& caption, int slot);

    QPushButton* forum_group_;
    QPushButton* other_group_;
    QPushButton* custom_group_;
    QStackedWidget* pages_;
    std::array<QPushButton*, kBoardCount> board_buttons_{};
    QPushButton* login_ = nullptr;
    QWidget* custom_page_ = nullptr;
};

}  // namespace yy
