#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

namespace yy {

class BoardPanel;
class PostListView;

// Page 0 (首页): the 拾贝阁 list and its fixed settings box, the right menu with the help,
// feedback and donation buttons, and the bottom bar with the announcement and the clock.
class HomePage : public QWidget {
    Q_OBJECT

  public:
    explicit HomePage(QWidget* parent);

    PostListView* list() const { return list_; }
    BoardPanel* panel() const { return panel_; }
    QPushButton* help_button() const { return help_; }
    QPushButton* feedback_button() const { return feedback_; }
    QPushButton* donate_button() const { return donate_; }
    QLabel* announcement_label() const { return announcement_; }
    QLabel* clock_label() const { return clock_; }

  private:
    void build_right_menu();
    void build_bottom_bar();

    PostListView* list_;
    BoardPanel* panel_;
    QPushButton* help_ = nullptr;
    QPushButton* feedback_ = nullptr;
    QPushButton* donate_ = nullptr;
    QLabel* announcement_ = nullptr;
    QLabel* clock_ = nullptr;
};

}  // namespace yy
