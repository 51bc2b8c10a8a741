#pragma once
#include <QWidget>

class QTabWidget;

namespace yy {

// Page 4 (赚吧登录): the login container with its two tabs, the only container whose tab strip
// is shown. The login itself comes with the forum account.
class LoginPage : public QWidget {
    Q_OBJECT

  public:
    explicit LoginPage(QWidget* parent);

    QTabWidget* tabs() const { return tabs_; }

  private:
    QTabWidget* tabs_;
};

}  // namespace yy
