#pragma once
#include <QWidget>
#include <chrono>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace yy {

// Page 4 (赚吧登录): the login container with its two tabs, the only container whose tab strip
// is shown. "扫码登录" holds the forum's login page in an embedded browser; the browser is made
// the first time the page shows, so a run that never opens it never loads the browser engine,
// and let go once the page has stayed hidden for a while with no login under way, so that its
// helper processes end and give their memory back; the page loads again when it shows again.
// "Cookie登录" takes a pasted cookie text.
class LoginPage : public QWidget {
    Q_OBJECT

  public:
    // Makes the browser view inside the given tab area.
    using BrowserFactory = std::function<QWidget*(QWidget* area)>;

    explicit LoginPage(QWidget* parent);

    QTabWidget* tabs() const { return tabs_; }
    QPushButton* scan_button() const { return scan_button_; }
    QLineEdit* cookie_box() const { return cookie_box_; }
    QPushButton* cookie_button() const { return cookie_button_; }
    // The browser view, or nullptr while the page has not been shown or after it was let go.
    QWidget* browser() const { return browser_; }
    // How long the page stays hidden before the browser is let go (a minute unless set).
    void set_browser_release_delay(std::chrono::milliseconds delay);

    void set_browser_factory(BrowserFactory factory) { browser_factory_ = std::move(factory); }
    // Both login buttons are off while a login or a check of the stored login is under way;
    // each hold(true) is ended by one hold(false).
    void hold_logins(bool hold);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QWidget* build_scan_tab();
    QWidget* build_cookie_tab();
    void release_browser();

    QTabWidget* tabs_;
    QWidget* browser_area_ = nullptr;
    QWidget* browser_ = nullptr;
    QPushButton* scan_button_ = nullptr;
    QLineEdit* cookie_box_ = nullptr;
    QPushButton* cookie_button_ = nullptr;
    BrowserFactory browser_factory_;
    QTimer* release_timer_;
    int holds_ = 0;
};

}  // namespace yy
