#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui_tests.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_translations.h"

using yy::MessageBox;

class MessageBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void recorded_boxes_keep_kind_title_and_exact_text();
    void question_takes_the_set_answer_once_then_cancel();
    void shown_box_has_the_text_with_line_breaks_and_ok_cancel();
    void qt_s_own_dialogs_speak_chinese();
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

// The texts Qt gives its own dialogs: the program's other texts are Chinese.
void MessageBoxTest::qt_s_own_dialogs_speak_chinese() {
    yy::use_chinese_qt_texts();
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("t"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    QCOMPARE(box.button(QMessageBox::Save)->text(), QStringLiteral("保存"));

    QFileDialog dialog(nullptr, QStringLiteral("导出"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto* look_in = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    const auto* file_name = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    QVERIFY(look_in != nullptr && file_name != nullptr);
    QVERIFY2(look_in->text().contains(QStringLiteral("查找")), qPrintable(look_in->text()));
    QVERIFY2(file_name->text().contains(QStringLiteral("文件名")), qPrintable(file_name->text()));
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons != nullptr);
    QVERIFY2(buttons->button(QDialogButtonBox::Save)->text().contains(QStringLiteral("保存")),
             qPrintable(buttons->button(QDialogButtonBox::Save)->text()));
    QVERIFY2(buttons->button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("取消")),
             qPrintable(buttons->button(QDialogButtonBox::Cancel)->text()));
}

YY_GUI_TEST(MessageBoxTest);
#include "message_box_test.moc"
