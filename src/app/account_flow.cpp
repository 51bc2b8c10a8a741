#include "app/account_flow.h"

#include <QClipboard>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

#include "store/settings_model.h"
#include "ui/frame/main_window.h"
#include "ui/login/login_browser.h"
#include "ui/login/login_page.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_text.h"

namespace yy {

namespace {

void show_notice(QWidget* parent, const Notice& notice) {
    MessageBox::information(parent, qtext(notice.title), qtext(notice.text));
}

}  // namespace

AccountFlow::AccountFlow(MainWindow& window, SettingsModel& model, const std::string& forum,
                         bool login_browser, Ports ports)
    : QObject(&window), window_(window), model_(model), ports_(std::move(ports)), account_(forum) {
    LoginPage* login = window_.login();
    connect(login->cookie_button(), &QPushButton::clicked, this, &AccountFlow::login_by_cookie);
    connect(login->scan_button(), &QPushButton::clicked, this, &AccountFlow::login_by_scan);
    if (login_browser) {
        // Asked when the page is first shown, after the load has set the forum's address.
        login->set_browser_factory([this](QWidget* area) {
            QWidget* view = make_login_browser(area, QUrl(qtext(account_.login_page_url())));
            if (view != nullptr) {
                view->resize(area->size());
                view->show();
            }
            return view;
        });
    }
}

// What the login page's browser holds for the forum; nothing while it was never shown.
std::string AccountFlow::browser_cookies() const {
    return login_browser_cookies(window_.login()->browser(),
                                 QUrl(qtext(account_.base())).host().toStdString());
}

// The login buttons stay off until `done` has run.
void AccountFlow::read_forum_page(std::string cookie, std::function<void(const ForumPage&)> done) {
    window_.login()->hold_logins(true);
    auto* watcher = new QFutureWatcher<ForumPage>(this);
    connect(watcher, &QFutureWatcher<ForumPage>::finished, this,
            [this, watcher, done = std::move(done)] {
                watcher->deleteLater();
                done(watcher->result());
                window_.login()->hold_logins(false);
            });
    // The worker gets its own copy of the forum's address: it may outlive the program.
    watcher->setFuture(
        QtConcurrent::run([reader = ForumAccount(account_.base()), cookie = std::move(cookie)] {
            return reader.read_page(cookie);
        }));
}

// The account line, and the cookie the boards send and the saves write, follow the account.
void AccountFlow::show_account() {
    window_.show_forum_account(account_.line(), account_.is_logged_in());
    model_.update(
        [cookie = account_.cookie_to_store()](AppSettings& s) { s.forum_cookie = cookie; });
}

void AccountFlow::check_stored(const std::string& stored, std::function<void()> then) {
    if (stored.empty()) {
        then();
        return;
    }
    account_.begin_check(stored);
    show_account();
    read_forum_page(stored, [this, stored, then = std::move(then)](const ForumPage& page) {
        const std::optional<Notice> notice = account_.check_stored(stored, page);
        show_account();
        if (notice) {
            show_notice(&window_, *notice);
        }
        then();
    });
}

void AccountFlow::login_by_cookie() {
    QLineEdit* box = window_.login()->cookie_box();
    const std::string typed = box->text().toStdString();
    if (const auto fault = ForumAccount::cookie_text_fault(typed)) {
        show_notice(&window_, *fault);
        return;
    }
    read_forum_page(typed, [this, typed, box](const ForumPage& page) {
        finish_login(typed, page, false, [box] { box->clear(); });
    });
}

void AccountFlow::login_by_scan() {
    read_forum_page(browser_cookies(), [this](const ForumPage& page) {
        const std::string cookie = browser_cookies();
        finish_login(cookie, page, true,
                     [cookie] { QGuiApplication::clipboard()->setText(qtext(cookie)); });
    });
}

// A login whose page shows the member: the cookie is taken, saved and checked by a new load;
// `last` runs after that load, before the closing message.
void AccountFlow::finish_login(std::string cookie, const ForumPage& page, bool by_scan,
                               std::function<void()> last) {
    if (const auto fault = ForumAccount::login_fault(page)) {
        show_notice(&window_, *fault);
        return;
    }
    account_.take_login(std::move(cookie));
    show_account();
    ports_.save();
    window_.login()->hold_logins(true);
    ports_.reload([this, page, by_scan, last = std::move(last)] {
        window_.login()->hold_logins(false);
        last();
        show_notice(&window_, ForumAccount::login_success(page, by_scan));
    });
}

}  // namespace yy
