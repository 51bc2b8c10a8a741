#pragma once
#include <QFutureWatcher>
#include <QObject>
#include <functional>

#include "alerts/mail_notifier.h"

class QPushButton;

namespace yy {

// The test mail of "按钮_发送邮件": it runs off the user-interface thread, the button is
// disabled meanwhile and enabled again whatever the outcome, and a failure is shown in a
// message box owned by the button's window. `prepare` is asked on the user-interface thread for
// the mail to send, which holds copies of what it uses: it may still be under way when the
// program that made it has ended.
class TestMailAction : public QObject {
    Q_OBJECT

  public:
    TestMailAction(QPushButton* button, std::function<std::function<TestMailResult()>()> prepare);

  private:
    void start();
    void finish();

    QPushButton* button_;
    std::function<std::function<TestMailResult()>()> prepare_;
    QFutureWatcher<TestMailResult> watcher_;
};

}  // namespace yy
