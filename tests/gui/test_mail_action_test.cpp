// "发送测试邮件" against a local SMTP server: the button is disabled while the mail is sent and
// enabled again in both outcomes; a failed login shows "连接发信服务器失败！" / "错误".
#include <QPushButton>
#include <QTest>
#include <memory>

#include "alerts/mail_notifier.h"
#include "gui_tests.h"
#include "support/smtp_peer.h"
#include "ui/settings/test_mail_action.h"
#include "ui/widgets/message_box.h"
#include "web/web_init.h"

namespace {

class NoJournal : public yy::JournalSink {
  public:
    void append(const yy::JournalEntry&) override {}
};

}  // namespace

class TestMailActionTest : public QObject {
    Q_OBJECT

    NoJournal journal;

    // Clicks the button of a page whose mail settings use `code`; returns when the button is
    // enabled again.
    void click_test_mail(const yy::test::SmtpPeer& peer, const std::string& code) {
        QWidget page;
        auto* button = new QPushButton(QStringLiteral("发送测试邮件"), &page);
        auto notifier = std::make_unique<yy::MailNotifier>(
            [code] {
                return yy::MailSettings{"12345", code, "someone@example.com"};
            },
            yy::SmtpEndpoint{"127.0.0.1", peer.port(), peer.ca_file(), "@qq.com"}, journal);
        new yy::TestMailAction(button, [&notifier] { return notifier->prepared_test(); });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!button->isEnabled());
        // The program may end while the mail is under way: what sends it is its own.
        notifier.reset();
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 20000);
    }

  private slots:
    void initTestCase() {
        yy::init_web();
        yy::MessageBox::record_only();
    }

    void success_shows_nothing_and_enables_the_button_again() {
        yy::test::SmtpPeer peer;
        click_test_mail(peer, "secretcode");
        QVERIFY(yy::MessageBox::take_shown().empty());
        QCOMPARE(peer.values("subject"), std::vector<std::string>{"测试邮件成功"});
    }

    void failure_shows_the_error_and_enables_the_button_again() {
        yy::test::SmtpPeer peer;
        click_test_mail(peer, "wrongcode");
        const auto shown = yy::MessageBox::take_shown();
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].kind, yy::MessageBox::Kind::error);
        QCOMPARE(shown[0].title, QStringLiteral("错误"));
        QCOMPARE(shown[0].text, QStringLiteral("连接发信服务器失败！"));
        QVERIFY(!peer.saw("message_end"));
    }
};

YY_GUI_TEST(TestMailActionTest);
#include "test_mail_action_test.moc"
