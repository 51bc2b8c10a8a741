/*
 * Checks the message boxes in two modes: with recording on, calls are stored and answered without
 * opening a window; with it off, a real QMessageBox opens and waits until a timer presses OK. The
 * recording switch, the stored boxes and the preset answer belong to the class, not to an object,
 * so they carry over from one test to the next. The second test relies on the first having turned
 * recording on, and both empty the store through take_shown().
 */
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "ui/widgets/message_box.h"

using yy::MessageBox;

class MessageBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void recorded_boxes_keep_kind_title_and_exact_text();
    void question_takes_the_set_answer_once_then_cancel();
    void shown_box_has_the_text_with_line_breaks_and_ok_cancel();
};

void MessageBoxTest::recorded_boxes_keep_kind_title_and_exact_text() {
    MessageBox::record_only();
    const QString text = QStringLiteral("登录账号：a           积分：1\r\n\r\nCookie已复制");
    MessageBox::information(nullptr, QStringLiteral("登录成功"), text);
    MessageBox::warning(nullptr, QStringLiteral("注意"), QStringLiteral("请先登录赚吧账号！"));
    MessageBox::error(nullptr, QStringLiteral("程序运行异常提示"), QStringLiteral("x"));
    const auto shown = MessageBox::take_shown();
    QCOMPARE(shown.size(), 3u);
    QCOMPARE(shown[0].kind, MessageBox::Kind::information);
    QCOMPARE(shown[0].title, QStringLiteral("登录成功"));
    QCOMPARE(shown[0].text, text);
    QCOMPARE(shown[1].kind, MessageBox::Kind::warning);
    QCOMPARE(shown[2].kind, MessageBox::Kind::error);
    QVERIFY(MessageBox::take_shown().empty());
}

void MessageBoxTest::question_takes_the_set_answer_once_then_cancel() {
    const QString title = QStringLiteral("确定要保存当前配置吗？");
    MessageBox::set_next_answer(MessageBox::Answer::ok);
    QVERIFY(MessageBox::question(nullptr, title, title));
    // The set answer served one call; with none set, question() returns false.
    QVERIFY(!MessageBox::question(nullptr, title, title));
    MessageBox::set_next_answer(MessageBox::Answer::cancel);
    QVERIFY(!MessageBox::question(nullptr, title, title));
    const auto shown = MessageBox::take_shown();
    QCOMPARE(shown.size(), 3u);
    QCOMPARE(shown[0].kind, MessageBox::Kind::question);
    QCOMPARE(shown[0].text, title);
}

// Without the hook the real box opens: read it while it is up, then press OK.
void MessageBoxTest::shown_box_has_the_text_with_line_breaks_and_ok_cancel() {
    MessageBox::record_only(false);
    QString seen_text;
    int buttons = 0;
    // question() blocks in its own event loop, so the timer must be set before the call; it fires
    // once that loop runs and the box is the active modal widget.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        seen_text = box->text();
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    QVERIFY(MessageBox::question(nullptr, QStringLiteral("t"), QStringLiteral("a\r\nb")));
    QCOMPARE(seen_text, QStringLiteral("a\nb"));
    QCOMPARE(buttons, 2);
}

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
