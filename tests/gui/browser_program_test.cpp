// yingyan-browser answers to its window alone: it opens only a web page, gives other programs no
// debugging port, and its messages carry none of the login's cookies, whatever the environment
// asks of the browser engine.
#include <QCoreApplication>
#include <QJsonArray>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "gui_tests.h"
#include "support/forum_peer.h"
#include "ui/login/browser_engine_flags.h"
#include "ui/login/browser_messages.h"

using yy::test::ForumPeer;

namespace {

constexpr int kPatience = 60000;
constexpr const char* kSecret = "s3cr3t-cookie-value";

QString browser_program() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/yingyan-browser");
}

quint16 free_port() {
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost) ? server.serverPort() : 0;
}

bool listens(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(5000);
}

}  // namespace

class BrowserProgramTest : public QObject {
    Q_OBJECT

  private slots:
    void the_engines_switches_keep_the_browser_to_its_window_data() {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QByteArray>("given");
        QTest::newRow("none") << QByteArray() << QByteArray("--log-level=2");
        QTest::newRow("work-arounds stay")
            << QByteArray("--disable-gpu  --no-sandbox")
            << QByteArray("--disable-gpu --no-sandbox --log-level=2");
        QTest::newRow("debugging and logs go")
            << QByteArray(
                   "--remote-debugging-port=9222 -remote-debugging-pipe "
                   "--remote-allow-origins=* --auto-open-devtools-for-tabs --enable-logging"
                   "=stderr --v=1 -vmodule=*=3 --log-net-log=/tmp/n --net-log-capture-mode"
                   "=Everything --log-level=0 --log-file=/tmp/l --disable-gpu")
            << QByteArray("--disable-gpu --log-level=2");
        QTest::newRow("names are matched whole")
            << QByteArray("--vsync --verbose-x --log-levels")
            << QByteArray("--vsync --verbose-x --log-levels --log-level=2");
    }

    void the_engines_switches_keep_the_browser_to_its_window() {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, given);
        QCOMPARE(yy::login_engine_flags(user), given);
    }

    void it_opens_web_pages_only_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("a local file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("a script") << QStringLiteral("javascript:alert(1)");
        QTest::newRow("a data page") << QStringLiteral("data:text/html,x");
        QTest::newRow("an engine switch") << QStringLiteral("--remote-debugging-port=9222");
        QTest::newRow("no host") << QStringLiteral("http:///etc/passwd");
    }

    void it_opens_web_pages_only() {
        QFETCH(QString, page);
        QProcess browser;
        browser.start(browser_program(), {page});
        QVERIFY(browser.waitForFinished(kPatience));
        QCOMPARE(browser.exitCode(), 2);
        QCOMPARE(browser.readAllStandardOutput(), QByteArray());
    }

    void no_debugging_port_and_no_cookie_in_its_messages() {
        ForumPeer forum;
        forum.serve("/member.php",
                    "<html><body><script>console.error('cookie: ' + "
                    "document.cookie);</script></body></html>");
        forum.serve_headers("/member.php",
                            std::string("Set-Cookie: auth=") + kSecret + "; Path=/\n");
        const quint16 switch_port = free_port();
        const quint16 environment_port = free_port();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QTWEBENGINE_REMOTE_DEBUGGING"),
                           QString::number(environment_port));
        environment.insert(
            QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
            QStringLiteral("--enable-logging=stderr --v=2 --remote-debugging-port=%1")
                .arg(switch_port));
        QProcess browser;
        browser.setProcessEnvironment(environment);
        browser.start(browser_program(),
                      {QString::fromStdString(forum.base_url() + "/member.php")});
        yy::BrowserLines lines;
        bool cookie_came = false;
        bool loaded = false;
        const auto read_page = [&] {
            for (const QJsonObject& message : lines.take(browser.readAllStandardOutput())) {
                loaded |= message.value(QStringLiteral("loaded")).toBool();
                for (const auto& cookie : message.value(QStringLiteral("cookies")).toArray()) {
                    cookie_came |=
                        cookie.toObject().value(QStringLiteral("value")) == QLatin1String(kSecret);
                }
            }
            return cookie_came && loaded;
        };
        // The page's script has run, and logged the cookie to its console, once it has loaded.
        QTRY_VERIFY_WITH_TIMEOUT(read_page(), kPatience);

        QVERIFY(!listens(switch_port));
        QVERIFY(!listens(environment_port));
        browser.closeWriteChannel();
        QVERIFY(browser.waitForFinished(kPatience));
        const QByteArray messages = browser.readAllStandardError();
        QVERIFY2(!messages.contains(kSecret), messages.constData());
    }
};

YY_GUILESS_TEST(BrowserProgramTest);
#include "browser_program_test.moc"
