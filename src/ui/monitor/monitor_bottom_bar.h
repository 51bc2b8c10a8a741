#pragma once
#include <QFrame>

class QLabel;
class QPushButton;

namespace yy {

class RightClickButton;

// 外形框_监控页底部菜单: board cycling, the current board, the sources' status window, the
// account line, the run-log button and the one-key start/stop button.
class MonitorBottomBar : public QFrame {
    Q_OBJECT

  public:
    explicit MonitorBottomBar(QWidget* parent);

    RightClickButton* previous_button() const { return previous_; }
    RightClickButton* next_button() const { return next_; }
    QLabel* location_label() const { return location_; }
    QPushButton* status_button() const { return status_; }
    QLabel* account_label() const { return account_; }
    QPushButton* run_log_button() const { return run_log_; }
    QPushButton* all_button() const { return all_; }

  private:
    RightClickButton* previous_;
    RightClickButton* next_;
    QLabel* location_;
    QPushButton* status_;
    QLabel* account_;
    QPushButton* run_log_;
    QPushButton* all_;
};

}  // namespace yy
