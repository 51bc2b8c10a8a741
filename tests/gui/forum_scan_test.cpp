// The 扫码登录 tab against a local forum: the browser is made when page 4 first shows, loads the
// forum's login page, and the login takes the cookies the page set, HTTP-only ones included.
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "app/program.h"
#include "gui_lookup.h"
#include "gui_tests.h"
#include "support/forum_peer.h"
#include "support/process_tree.h"
#include "support/started_program.h"
#include "ui/frame/main_window.h"
#include "ui/login/login_browser.h"
#include "ui/login/login_browser_view.h"
#include "ui/login/login_page.h"
#include "ui/widgets/message_box.h"
#include "web/web_init.h"

using yy::MessageBox;
using yy::test::control;
using yy::test::ForumPeer;
using namespace std::chrono_literals;

namespace {

// Upper bound in milliseconds for one wait. The QTRY macros poll and go on as soon as the
// condition holds, so a large value costs time only when a test fails.
constexpr int kPatience = 60000;

// One cookie comes with the page's answer and only the browser may see it; the page's script
// sets the other.
constexpr const char* kLoginPage =
    "<html><head><title>登录</title></head><body><p>QQ扫码登录</p>"
    "<script>document.cookie = \"visible=v1; path=/\";</script></body></html>";

// The browser engine's page processes of this program: those its zygotes forked.
int page_processes() {
    return yy::test::grandchildren_with(static_cast<int>(QCoreApplication::applicationPid()),
                                        "QtWebEngineProcess");
}

// The login page's browser programs running below this program.
int browser_programs() {
    const auto processes =
        yy::test::descendants_of(static_cast<int>(QCoreApplication::applicationPid()));
    // A program counts at whatever depth it runs, as long as its command line holds the name. The
    // cast gives an int, which the tests compare with a plain 0.
    return static_cast<int>(std::count_if(processes.begin(), processes.end(), [](const auto& p) {
        return p.command_line.find("yingyan-browser") != std::string::npos;
    }));
}

// The program on the local forum, its files in the folder.
std::unique_ptr<yy::Program> start_on(const ForumPeer& forum, const QTemporaryDir& folder) {
    // The setup takes only the folder's path, so the QTemporaryDir must outlive the program. The
    // tests declare forum, folder and program in that order, and C++ destroys them in reverse: the
    // program goes first, while its files and its forum still exist.
    yy::ProgramSetup setup;
    setup.directory = folder.path().toStdString();
    setup.forum = forum.base_url();
    return yy::test::start_program(std::move(setup));
}

}  // namespace

// Each test makes its own forum, folder and program. What they share is this test process: the
// counts above go over its descendants, so a browser still ending after one test can be seen by
// the next.
class ForumScanTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        yy::init_web();
        MessageBox::record_only();
    }

    // Follows one login from the first show of the page to the stored cookie. The same string
    // "sid=s1; visible=v1" must turn up in the browser, on the clipboard, in the store and in the
    // forum's last request.
    void a_scan_login_takes_the_browsers_cookies() {
        ForumPeer forum;
        forum.serve("/index.php", ForumPeer::member_page("扫码会员", "5"));
        forum.serve("/member.php", kLoginPage);
        // HttpOnly hides sid from document.cookie, so a login that asked the page's script for its
        // cookies would get only visible=v1.
        forum.serve_headers("/member.php", "Set-Cookie: sid=s1; Path=/; HttpOnly\n");
        QTemporaryDir folder;
        auto started = start_on(forum, folder);
        QVERIFY(started);
        yy::Program& program = *started;
        yy::MainWindow& window = program.window();
        QVERIFY(window.login()->browser() == nullptr);

        window.show_page(yy::MainWindow::login_page);
        auto* view = qobject_cast<yy::LoginBrowserView*>(window.login()->browser());
        QVERIFY(view != nullptr);
        QCOMPARE(view->objectName(), QStringLiteral("超文本浏览框_赚客吧"));
        QTRY_COMPARE_WITH_TIMEOUT(
            view->url().toString(),
            QString::fromStdString(forum.base_url() +
                                   "/member.php?mod=logging&action=login&referer=") +
                QString::fromLatin1(QUrl::toPercentEncoding(
                    QString::fromStdString(forum.base_url() + "/index.php"))),
            kPatience);
        // This waits because the two cookies come at different times: sid with the answer's
        // headers, visible once the script has run. Pressing the button earlier could log in with
        // half of them.
        QTRY_COMPARE_WITH_TIMEOUT(yy::login_browser_cookies(view, "127.0.0.1"),
                                  std::string("sid=s1; visible=v1"), kPatience);

        QTest::mouseClick(control<QPushButton>(&window, "按钮_赚客吧登录验证"), Qt::LeftButton);
        std::vector<MessageBox::Shown> shown;
        // QTRY evaluates its condition many times, and once more after it has come true. The boxes
        // are therefore gathered in shown and the answer rests on that list, not on what the
        // latest take_shown returned.
        const auto collect = [&shown] {
            for (MessageBox::Shown& box : MessageBox::take_shown()) {
                shown.push_back(std::move(box));
            }
            return !shown.empty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(collect(), kPatience);
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].title, QStringLiteral("登录成功"));
        QCOMPARE(shown[0].text, QStringLiteral("登录账号：扫码会员           积分：5\r\n\r\n"
                                               "Cookie已复制，如需就自行保存，下次可通过Cookie"
                                               "登录开启监控"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("sid=s1; visible=v1"));
        QCOMPARE(control<QLabel>(&window, "透明标签_账号信息")->text(),
                 QStringLiteral("账号：扫码会员 积分：5"));
        QCOMPARE(program.store().read_text("CookieA"), std::string("sid=s1; visible=v1"));
        // The line breaks on both sides make this match the whole header line, so a further cookie
        // before or after the two would fail the test.
        QVERIFY(forum.last_request().find("\r\nCookie: sid=s1; visible=v1\r\n") !=
                std::string::npos);
        program.stop_workers();
    }

    // Hidden for the delay with no login under way, the page lets its browser go and the page
    // process ends; shown again, it loads the login page again. A login under way keeps it.
    void a_hidden_login_page_lets_its_browser_go_until_it_shows_again() {
        ForumPeer forum;
        forum.serve("/member.php", kLoginPage);
        QTemporaryDir folder;
        auto started = start_on(forum, folder);
        QVERIFY(started);
        yy::MainWindow& window = started->window();
        yy::LoginPage& login = *window.login();
        // A short delay lets the release timer run out several times within one wait.
        login.set_browser_release_delay(300ms);
        // Holds only when the browser exists, has reached the login page and has a live page
        // process. The path is compared without the query, so the referer does not matter here.
        const auto shows_the_login_page = [&login] {
            auto* view = qobject_cast<yy::LoginBrowserView*>(login.browser());
            return view != nullptr && view->url().path() == QStringLiteral("/member.php") &&
                   page_processes() > 0;
        };

        window.show_page(yy::MainWindow::login_page);
        QTRY_VERIFY_WITH_TIMEOUT(shows_the_login_page(), kPatience);
        // The hold is set before the page is hidden, so that even the first run of the release
        // timer finds a login under way.
        login.hold_logins(true);
        window.show_page(yy::MainWindow::home_page);
        // A QPointer turns null when its widget is destroyed, which shows that the old browser is
        // really gone and not just forgotten by the page.
        QPointer<QWidget> first = login.browser();
        // The empty name matches a timer of whatever name, and the search stays with the page's
        // direct children so that timers inside nested widgets are not taken for the release
        // timer.
        auto* release = login.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        QSignalSpy release_tries(release, &QTimer::timeout);
        // Two timeouts show that a release refused during a login is tried again later. The
        // browser must have survived both.
        QTRY_VERIFY_WITH_TIMEOUT(release_tries.count() >= 2, kPatience);
        QVERIFY(first);
        login.hold_logins(false);
        QTRY_VERIFY_WITH_TIMEOUT(!first && login.browser() == nullptr, kPatience);
        QTRY_COMPARE_WITH_TIMEOUT(page_processes(), 0, kPatience);
        QTRY_COMPARE_WITH_TIMEOUT(browser_programs(), 0, kPatience);

        window.show_page(yy::MainWindow::login_page);
        QTRY_VERIFY_WITH_TIMEOUT(shows_the_login_page(), kPatience);
        window.show_page(yy::MainWindow::home_page);
        // No event loop runs between hiding and showing here, so the 300 ms cannot run out in
        // between: the timer must start on hiding and stop on showing.
        QVERIFY(release->isActive());
        window.show_page(yy::MainWindow::login_page);
        QVERIFY(!release->isActive());
        QVERIFY(login.browser() != nullptr);
        started->stop_workers();
    }

    // The program going away while its login page shows ends the browser program and every
    // helper process of its engine: none is left behind.
    void the_browser_and_its_helpers_end_with_the_program() {
        ForumPeer forum;
        forum.serve("/member.php", kLoginPage);
        // The process ids gathered below must belong to this test's program alone.
        QTRY_COMPARE_WITH_TIMEOUT(browser_programs(), 0, kPatience);  // those of earlier tests
        QTemporaryDir folder;
        auto started = start_on(forum, folder);
        QVERIFY(started);
        yy::MainWindow& window = started->window();
        window.show_page(yy::MainWindow::login_page);
        QTRY_VERIFY_WITH_TIMEOUT(
            qobject_cast<yy::LoginBrowserView*>(window.login()->browser())->url().path() ==
                QStringLiteral("/member.php"),
            kPatience);
        // The ids are noted while the program lives. Once it has gone, a helper left behind could
        // have another parent and would no longer be found among the descendants.
        std::vector<int> browser_side;
        for (const auto& process :
             yy::test::descendants_of(static_cast<int>(QCoreApplication::applicationPid()))) {
            if (process.command_line.find("yingyan-browser") != std::string::npos ||
                process.command_line.find("QtWebEngineProcess") != std::string::npos) {
                browser_side.push_back(process.pid);
            }
        }
        // More than one means the browser program and at least one helper process, so the check at
        // the end covers both kinds.
        QVERIFY(browser_side.size() > 1);

        started->stop_workers();
        started.reset();
        // An ended process keeps its /proc entry until its parent has collected it, so this also
        // waits for that.
        const auto all_ended = [&browser_side] {
            return std::none_of(browser_side.begin(), browser_side.end(), [](int pid) {
                return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(all_ended(), kPatience);
    }
};

namespace {

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    ForumScanTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace

YY_GUI_TEST_MAIN(run);

#include "forum_scan_test.moc"
