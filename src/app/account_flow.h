#pragma once
#include <QObject>
#include <functional>
#include <string>

#include "account/forum_account.h"

namespace yy {

class MainWindow;
class SettingsModel;

// The forum login: the check of the stored login during a load, and the logins from the login
// page. The forum is asked on a worker thread; the answer is handled on the UI thread.
class AccountFlow : public QObject {
    Q_OBJECT

  public:
    struct Ports {
        // The configuration save; false when it was refused.
        std::function<bool()> save;
        // A new load of the configuration; `then` runs once it is done.
        std::function<void(std::function<void()> then)> reload;
    };

    // `forum`: the forum's address until set_forum; `login_browser`: whether the login page
    // shows a browser.
    AccountFlow(MainWindow& window, SettingsModel& model, const std::string& forum,
                bool login_browser, Ports ports);

    // The forum at this address from now on.
    void set_forum(const std::string& base) { account_ = ForumAccount(base); }
    // Checks the stored login (none: nothing to check) and runs `then` once the forum answered.
    void check_stored(const std::string& stored, std::function<void()> then);

  private:
    void read_forum_page(std::string cookie, std::function<void(const ForumPage&)> done);
    void show_account();
    void login_by_cookie();
    void login_by_scan();
    std::string browser_cookies() const;
    void finish_login(std::string cookie, const ForumPage& page, bool by_scan,
                      std::function<void()> last);

    MainWindow& window_;
    SettingsModel& model_;
    Ports ports_;
    ForumAccount account_;
};

}  // namespace yy
