#pragma once
#include <QWidget>

namespace yy {

class BoardStack;
class MonitorBottomBar;
class MonitorMenu;

// Page 1 (监控页面): the board container, its right menu and its bottom bar.
class MonitorPage : public QWidget {
    Q_OBJECT

  public:
    explicit MonitorPage(QWidget* parent);

    BoardStack* boards() const { return boards_; }
    MonitorMenu* menu() const { return menu_; }
    MonitorBottomBar* bottom_bar() const { return bottom_bar_; }

  private:
    BoardStack* boards_;
    MonitorMenu* menu_;
    MonitorBottomBar* bottom_bar_;
};

}  // namespace yy
