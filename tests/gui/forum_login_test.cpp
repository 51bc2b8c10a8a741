// The forum login of the assembled program against a local forum: the Cookie tab, the check of
// the stored login at start, and what the start and the autostart controls make of the login.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <optional>

#include "app/program.h"
#include "gui_lookup.h"
#include "gui_tests.h"
#include "monitor/catalog.h"
#include "support/forum_peer.h"
#include "support/list_pages.h"
#include "support/started_program.h"
#include "ui/frame/main_window.h"
#include "ui/widgets/message_box.h"
#include "web/web_init.h"

using yy::MessageBox;
using yy::SourceId;
using yy::test::control;
using yy::test::ForumPeer;

namespace {

// Port 1 on this machine, where no server is expected: a connection is refused at once, which
// makes a forum that cannot be reached without a long timeout.
constexpr const char* kDeadForum = "http://127.0.0.1:1";
// The upper limit for one wait, in milliseconds; it is used up only when a test fails.
constexpr int kPatience = 30000;
const QString kLoggedOut = QStringLiteral("赚客吧账号：未登录");
// Built from the name and points of the page that init() serves, so the three have to be changed
// together.
const QString kMemberLine = QStringLiteral("账号：测试会员 积分：88");

std::unique_ptr<yy::Program> start_program(const QTemporaryDir& folder, const std::string& forum) {
    yy::ProgramSetup setup;
    setup.directory = folder.path().toStdString();
    setup.pause = std::chrono::milliseconds(20);
    setup.login_browser = false;
    // The login uses this address, and the lambda below gives the same one to the forum boards. It
    // keeps its own copy, because the setup moves on into a program that may outlive this
    // parameter.
    setup.forum = forum;
    // The forum boards read the forum; the other sources never reach the network.
    setup.source = [forum](SourceId id) {
        yy::Source source = yy::catalog_source(id);
        source.base_address = yy::is_forum_board(id) ? forum : std::string();
        return source;
    };
    return yy::test::start_program(std::move(setup));
}

// The message boxes shown and not looked at yet, oldest first.
std::deque<MessageBox::Shown> unread_boxes;

// The next message box the program shows (the program answers it with OK).
MessageBox::Shown next_box() {
    QElapsedTimer waited;
    waited.start();
    // take_shown() hands over all boxes at once, so those beyond the first wait in the queue. When
    // a start shows two, the first call returns the older one and the second call returns the
    // other without waiting.
    while (unread_boxes.empty() && waited.elapsed() < kPatience) {
        for (MessageBox::Shown& shown : MessageBox::take_shown()) {
            unread_boxes.push_back(std::move(shown));
        }
        if (unread_boxes.empty()) {
            // Keeps the event loop turning between two looks, so the forum's answers can arrive
            // and cause the box.
            QTest::qWait(20);
        }
    }
    if (unread_boxes.empty()) {
        qFatal("no message box came");
    }
    MessageBox::Shown next = unread_boxes.front();
    unread_boxes.pop_front();
    return next;
}

bool no_box_shown() {
    // Looks at this moment only and does not wait. A box found in the record is taken out by the
    // look, so after a false result next_box() will not find it.
    return unread_boxes.empty() && MessageBox::take_shown().empty();
}

QString text_of(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::string chinese(int characters) {
    std::string text;
    for (int i = 0; i < characters; ++i) {
        // Each character takes three bytes in UTF-8, so 24 of them are 72 bytes. This tells a
        // limit counted in characters from one counted in bytes.
        text += "饼";
    }
    return text;
}

QLabel* account_line(const yy::Program& program) {
    return control<QLabel>(&program.window(), "透明标签_账号信息");
}

QString start_caption(const yy::Program& program, const char* board) {
    // The caption shows the state of a board: 开始监控 while it is stopped, 停止监控 while it runs.
    return program.window()
        .findChild<QPushButton*>(QStringLiteral("按钮_开始监控_") + QString::fromUtf8(board))
        ->text();
}

}  // namespace

// init() gives each test a fresh forum peer and an empty queue of boxes. The programs are local to
// the tests, so they are gone before cleanup() takes the peer away. Most steps have the same
// shape: a click or a start, then the expected box, then the account line, the store and the
// requests the peer has seen.
class ForumLoginTest : public QObject {
    Q_OBJECT

  private:
    // Chinese text comes as an input method's commit, as it does from a user.
    static void paste(yy::Program& program, const std::string& text) {
        auto* box = control<QLineEdit>(&program.window(), "编辑框_cookie");
        // A commit inserts at the cursor, so the old text has to go first. sendEvent() delivers at
        // once, and the box holds the new text when paste() returns.
        box->clear();
        QInputMethodEvent input;
        input.setCommitString(text_of(text));
        QCoreApplication::sendEvent(box, &input);
    }
    static void press(yy::Program& program, const char* button) {
        QTest::mouseClick(control<QPushButton>(&program.window(), button), Qt::LeftButton);
    }
    static void login_with(yy::Program& program, const std::string& cookie) {
        paste(program, cookie);
        press(program, "按钮_cookie登录");
    }
    static void expect_box(const QString& title, const QString& text) {
        // Uses up exactly one box, the oldest unread one, so several expectations in a row also
        // check the order.
        const MessageBox::Shown shown = next_box();
        QCOMPARE(shown.title, title);
        QCOMPARE(shown.text, text);
    }

    // Optional, so that a test can end the peer halfway and later get a new one.
    std::optional<ForumPeer> forum;

  private slots:
    void initTestCase() {
        yy::init_web();
        MessageBox::record_only();
    }
    void init() {
        // Boxes left over from an earlier test are dropped, both from the record and from the
        // queue, before this one counts its own.
        MessageBox::take_shown();
        unread_boxes.clear();
        // Replaces any earlier peer, so the count of served requests starts at 0 again.
        forum.emplace();
        forum->serve("/index.php", ForumPeer::member_page("测试会员", "88"));
        forum->serve(yy::catalog_source(SourceId::b).list_path,
                     yy::test::read_list_page(SourceId::b));
    }
    void cleanup() { forum.reset(); }

    void a_pasted_cookie_logs_in_and_the_boards_send_it() {
        QTemporaryDir folder;
        auto program = start_program(folder, forum->base_url());
        // Nothing stored: no request, no message.
        QCOMPARE(forum->served(), 0);
        QVERIFY(no_box_shown());
        program->window().show_page(yy::MainWindow::login_page);

        // One character below the limit: the program refuses the text by itself and the forum gets
        // no request. With 25 characters below, the login is tried.
        login_with(*program, chinese(24));
        expect_box(QStringLiteral("瞎鸡儿乱点啥"),
                   QStringLiteral("你输入的是不是Cookie，心里没点数？"));
        QCOMPARE(forum->served(), 0);

        // A page without points counts as a failed login, although the request itself succeeds.
        forum->serve("/index.php", ForumPeer::member_page("测试会员", ""));
        login_with(*program, chinese(25));
        expect_box(QStringLiteral("登录失败"), QStringLiteral("信息获取失败，建议切换登录方式"));
        QCOMPARE(forum->served(), 1);
        QCOMPARE(account_line(*program)->text(), kLoggedOut);

        forum->serve("/index.php", ForumPeer::member_page("测试会员", "88"));
        // Both sides of the split: "auth=" and 495 letters make 500 characters and fit into
        // CookieA, leaving CookieB empty. With 501 the last letter goes to CookieB. substr(500) on
        // a text of exactly 500 is allowed and gives an empty string.
        for (const std::size_t length : {std::size_t{500}, std::size_t{501}}) {
            const std::string cookie = "auth=" + std::string(length - 5, 'k');
            login_with(*program, cookie);
            // Checked right after the click, before the event loop runs again: the button is
            // locked while the request is out.
            QVERIFY(!control<QPushButton>(&program->window(), "按钮_cookie登录")->isEnabled());
            expect_box(QStringLiteral("登录成功"),
                       QStringLiteral("登录账号：测试会员           积分：88"));
            QCOMPARE(account_line(*program)->text(), kMemberLine);
            QCOMPARE(program->store().read_text("CookieA"), cookie.substr(0, 500));
            QCOMPARE(program->store().read_text("CookieB"), cookie.substr(500));
            QCOMPARE(control<QLineEdit>(&program->window(), "编辑框_cookie")->text(), QString());
            QVERIFY(control<QPushButton>(&program->window(), "按钮_cookie登录")->isEnabled());
        }
        // The 501 characters of the last round, the login now in use. The header below has to
        // carry them whole, so the two stored halves must not show.
        const std::string cookie = "auth=" + std::string(496, 'k');

        QCOMPARE(start_caption(*program, "活动线报"), QStringLiteral("开始监控"));
        press(*program, "按钮_开始监控_活动线报");
        QTRY_COMPARE_WITH_TIMEOUT(start_caption(*program, "活动线报"), QStringLiteral("停止监控"),
                                  kPatience);
        const std::string list_request =
            "GET " + yy::catalog_source(SourceId::b).list_path + " HTTP/1.1\r\n";
        // rfind() with position 0 tests only the beginning of the text. The wait is needed because
        // the last request is still that of the login until the board asks for its list.
        QTRY_VERIFY_WITH_TIMEOUT(forum->last_request().rfind(list_request, 0) == 0, kPatience);
        QVERIFY(forum->last_request().find("\r\nCookie: " + cookie + "\r\n") != std::string::npos);
        QVERIFY(no_box_shown());
        program->stop_workers();
    }

    void a_login_without_the_forum_changes_nothing() {
        QTemporaryDir folder;
        auto program = start_program(folder, kDeadForum);
        // Long enough to pass the length limit, so it is the network that makes this login fail.
        login_with(*program, std::string(60, 'c'));
        expect_box(QStringLiteral("登录失败"), QStringLiteral("请检查网络或重试！"));
        QCOMPARE(account_line(*program)->text(), kLoggedOut);
        QCOMPARE(program->store().read_text("CookieA"), std::string());
        program->stop_workers();
    }

    // A stored login is checked at every start; a start without the forum loses nothing.
    void the_stored_login_over_restarts() {
        QTemporaryDir folder;
        const std::string cookie = "auth=stored; saltkey=abc123";
        // The program is a temporary and is gone at the end of this statement, so the store is
        // free for the next start. Board b needs the login to start by itself; source j does not.
        QVERIFY(start_program(folder, "")
                    ->store()
                    .write_all({{"CookieA", cookie},
                                {"b开机自启", std::string("真")},
                                {"j开机自启", std::string("真")}}));
        {
            auto program = start_program(folder, forum->base_url());
            // No wait for these lines: the check of the stored login has to be finished when the
            // start returns.
            QCOMPARE(account_line(*program)->text(), kMemberLine);
            QCOMPARE(start_caption(*program, "活动线报"), QStringLiteral("停止监控"));
            QVERIFY(no_box_shown());
            QVERIFY(forum->last_request().find("\r\nCookie: " + cookie + "\r\n") !=
                    std::string::npos);
            program->stop_workers();
        }
        // The peer goes away as well, so neither the login check nor a board can reach a forum in
        // the next start.
        forum.reset();
        {
            auto program = start_program(folder, kDeadForum);
            // Two boxes in this order: first the check of the login fails, then the autostart of
            // board b is refused for lack of a login. Source j starts all the same.
            expect_box(QStringLiteral("账号效验结果"),
                       QStringLiteral("赚客吧账号已失效，请重新登录！"));
            expect_box(QStringLiteral("注意"), QStringLiteral("请先登录赚吧账号！"));
            QCOMPARE(account_line(*program)->text(), kLoggedOut);
            QCOMPARE(start_caption(*program, "活动线报"), QStringLiteral("开始监控"));
            QCOMPARE(start_caption(*program, "科学刀"), QStringLiteral("停止监控"));
            // Closing the window saves the settings while nobody is logged in. The stored cookie
            // has to survive this, because the forum was only out of reach and did not refuse it.
            program->window().close();
            QCOMPARE(program->store().read_text("CookieA"), cookie);
            program->stop_workers();
        }
        // Makes a new peer with its pages; its address is read again for the start below, as it
        // need not be the old one.
        init();
        auto program = start_program(folder, forum->base_url());
        QCOMPARE(account_line(*program)->text(), kMemberLine);
        QCOMPARE(start_caption(*program, "活动线报"), QStringLiteral("停止监控"));
        program->stop_workers();
    }

    // A page that answers without the member ends the stored login at the next save.
    void a_refused_stored_login_is_not_kept() {
        QTemporaryDir folder;
        QVERIFY(
            start_program(folder, "")->store().write_all({{"CookieA", std::string("auth=old")}}));
        // Replaces the page from init(). The forum answers this time but shows no member, which
        // sets this case apart from a forum out of reach.
        forum->serve("/index.php", ForumPeer::member_page("测试会员", ""));
        auto program = start_program(folder, forum->base_url());
        expect_box(QStringLiteral("账号效验结果"), QStringLiteral("信息获取失败，或切换登录方式"));
        QCOMPARE(account_line(*program)->text(), kLoggedOut);
        // The account line is logged out already, but the store changes only with a save, and this
        // one has to empty the cookie.
        QVERIFY(program->save());
        QCOMPARE(program->store().read_text("CookieA"), std::string());
        program->stop_workers();
    }

    // The 自启设置 boxes and 一键全开 of the forum boards follow the real login.
    void the_autostart_boxes_and_the_all_button_see_the_login() {
        QTemporaryDir folder;
        QVERIFY(start_program(folder, "")
                    ->store()
                    .write_all({{"CookieA", std::string("auth=stored")}}));
        auto program = start_program(folder, forum->base_url());
        QCOMPARE(account_line(*program)->text(), kMemberLine);
        yy::MainWindow& window = program->window();
        window.show_page(yy::MainWindow::settings_page);
        // Opens the part of the settings page that holds the boxes, so that they can be clicked.
        QTest::mouseClick(control<QPushButton>(&window, "超级按钮_自启设置"), Qt::LeftButton);
        auto* box = control<QCheckBox>(&window, "选择框_开机自启_赚客大家谈");
        // Clicked near the left end, where the check mark is: a check box does not react on the
        // empty space beside its text, and the middle of a wide one may lie there.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QVERIFY(box->isChecked());
        window.show_page(yy::MainWindow::aggregated_page);
        QTest::mouseClick(control<QPushButton>(&window, "按钮_聚合一键全开"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(start_caption(*program, "做任务赚果"), QStringLiteral("停止监控"),
                                  kPatience);
        // Read without a wait of its own: when 做任务赚果 runs, this board has to run as well.
        QCOMPARE(start_caption(*program, "赚客大家谈"), QStringLiteral("停止监控"));
        QVERIFY(no_box_shown());
        program->stop_workers();
    }
};

YY_GUI_TEST(ForumLoginTest);
#include "forum_login_test.moc"
