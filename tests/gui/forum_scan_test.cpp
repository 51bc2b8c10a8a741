// The 扫码登录 tab against a local forum: the browser is made when page 4 first shows, loads the
// forum's login page, and the login takes the cookies the page set, HTTP-only ones included.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include "app/program.h"
#include "gui_lookup.h"
#include "support/forum_peer.h"
#include "support/started_program.h"
#include "ui/frame/main_window.h"
#include "ui/login/login_browser.h"
#include "ui/login/login_page.h"
#include "ui/widgets/message_box.h"
#include "web/web_init.h"

using yy::MessageBox;
using yy::test::control;
using yy::test::ForumPeer;

namespace {

constexpr int kPatience = 60000;

// One cookie comes with the page's answer and only the browser may see it; the page's script
// sets the other.
constexpr const char* kLoginPage =
    "<html><head><title>登录</title></head><body><p>QQ扫码登录</p>"
    "<script>document.cookie = \"visible=v1; path=/\";</script></body></html>";

}  // namespace

class ForumScanTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        yy::init_web();
        MessageBox::record_only();
    }

    void a_scan_login_takes_the_browsers_cookies() {
        ForumPeer forum;
        forum.serve("/index.php", ForumPeer::member_page("扫码会员", "5"));
        forum.serve("/member.php", kLoginPage);
        forum.serve_headers("/member.php", "Set-Cookie: sid=s1; Path=/; HttpOnly\n");
        QTemporaryDir folder;
        yy::ProgramSetup setup;
        setup.directory = folder.path().toStdString();
        setup.forum = forum.base_url();
        auto started = yy::test::start_program(std::move(setup));
        QVERIFY(started);
        yy::Program& program = *started;
        yy::MainWindow& window = program.window();
        QVERIFY(window.login()->browser() == nullptr);

        window.show_page(yy::MainWindow::login_page);
        auto* view = qobject_cast<QWebEngineView*>(window.login()->browser());
        QVERIFY(view != nullptr);
        QCOMPARE(view->objectName(), QStringLiteral("超文本浏览框_赚客吧"));
        QTRY_COMPARE_WITH_TIMEOUT(
            view->url().toString(),
            QString::fromStdString(forum.base_url() +
                                   "/member.php?mod=logging&action=login&referer=") +
                QString::fromLatin1(QUrl::toPercentEncoding(
                    QString::fromStdString(forum.base_url() + "/index.php"))),
            kPatience);
        QTRY_COMPARE_WITH_TIMEOUT(yy::login_browser_cookies(view, "127.0.0.1"),
                                  std::string("sid=s1; visible=v1"), kPatience);

        QTest::mouseClick(control<QPushButton>(&window, "按钮_赚客吧登录验证"), Qt::LeftButton);
        std::vector<MessageBox::Shown> shown;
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
        QVERIFY(forum.last_request().find("\r\nCookie: sid=s1; visible=v1\r\n") !=
                std::string::npos);
        program.stop_workers();
    }
};

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ForumScanTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "forum_scan_test.moc"
