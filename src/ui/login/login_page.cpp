/*
 * Lays out the two login tabs and manages the life of the embedded browser. The browser is made by
 * the factory when the page is shown and deleted some time after it is hidden, unless the page is
 * shown again first or a login still holds it. Holds are counted, and the same count disables both
 * login buttons.
 */
#include "ui/login/login_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "ui/widgets/widget_factory.h"

namespace yy {

namespace {

const QString kScanNotes = QStringLiteral(
    "说明：部分系统可以直接在左侧扫码登录赚客吧。\n"
    "如果扫码后点击验证仍不生效，请在能扫码登录的系统上登录，复制得到的Cookie，"
    "再到“Cookie登录”页粘贴登录。");
const QString kCookieWarning = QStringLiteral(
    "注意：Cookie就是你的赚客吧登录凭证，得到它的人可以直接登录你的账号。\n"
    "请妥善保管，切勿发给他人或公开发布！");

QLabel* make_note(QWidget* parent, const QString& name, const QString& text, QRect place) {
    QLabel* label = make_label(parent, name, text, place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The wait before a hidden page gives up its browser, unless set_browser_release_delay() changes
// it.
constexpr std::chrono::seconds kBrowserReleaseDelay(60);

}  // namespace

LoginPage::LoginPage(QWidget* parent)
    : QWidget(parent), tabs_(new QTabWidget(this)), release_timer_(new QTimer(this)) {
    release_timer_->setSingleShot(true);
    release_timer_->setInterval(kBrowserReleaseDelay);
    connect(release_timer_, &QTimer::timeout, this, &LoginPage::release_browser);
    setAccessibleName(QStringLiteral("赚吧登录"));
    tabs_->setObjectName(QStringLiteral("_高级选择夹_赚吧登录"));
    tabs_->setGeometry(0, 0, 885, 600);
    tabs_->addTab(build_scan_tab(), QStringLiteral("扫码登录"));
    tabs_->addTab(build_cookie_tab(), QStringLiteral("Cookie登录"));
}

QWidget* LoginPage::build_scan_tab() {
    // Has no parent yet; addTab() in the constructor gives it to the tab widget.
    auto* tab = new QWidget;
    browser_area_ = new QWidget(tab);
    browser_area_->setGeometry(10, 10, 600, 545);
    scan_button_ =
        make_push_button(tab, QStringLiteral("按钮_赚客吧登录验证"),
                         QStringLiteral("请使用QQ扫码登录，登录之后点我生效！\n( 不点我不生效 )"),
                         {625, 10, 245, 70});
    make_note(tab, QStringLiteral("透明标签_赚吧登录1"), kScanNotes, {625, 95, 245, 200});
    return tab;
}

QWidget* LoginPage::build_cookie_tab() {
    auto* tab = new QWidget;
    cookie_box_ = make_edit_box(tab, QStringLiteral("编辑框_cookie"), QString(), {10, 20, 860, 32});
    cookie_button_ = make_push_button(tab, QStringLiteral("按钮_cookie登录"),
                                      QStringLiteral("Cookie登录"), {10, 65, 140, 40});
    make_note(tab, QStringLiteral("透明标签_赚吧登录2"), kCookieWarning, {10, 120, 860, 60});
    return tab;
}

void LoginPage::hold_logins(bool hold) {
    // Each hold needs exactly one release: after two holds and one release the count is 1 and the
    // buttons stay disabled. The buttons must exist by now, which the constructor sees to by
    // building both tabs.
    holds_ += hold ? 1 : -1;
    scan_button_->setEnabled(holds_ == 0);
    cookie_button_->setEnabled(holds_ == 0);
}

void LoginPage::set_browser_release_delay(std::chrono::milliseconds delay) {
    release_timer_->setInterval(delay);
}

void LoginPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Ends a running countdown, so a quick return finds the same browser with its page and login
    // intact.
    release_timer_->stop();
    // A factory that gave nullptr is tried again at the next show; with no factory set the area
    // stays empty.
    if (browser_ == nullptr && browser_factory_) {
        browser_ = browser_factory_(browser_area_);
    }
}

void LoginPage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Without a browser there is nothing to release, so no countdown begins.
    if (browser_ != nullptr) {
        release_timer_->start();
    }
}

// A login under way may still need the page the user logged in on: the browser waits for it.
void LoginPage::release_browser() {
    if (holds_ > 0) {
        // The timer is single-shot, so it has to be started again; the hold is looked at anew
        // after another full delay.
        release_timer_->start();
        return;
    }
    delete browser_;
    // Cleared so that the next show makes a new browser instead of using the deleted one.
    browser_ = nullptr;
}

}  // namespace yy
