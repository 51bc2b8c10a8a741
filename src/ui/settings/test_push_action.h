#pragma once
#include <QFutureWatcher>
#include <QObject>
#include <functional>

#include "alerts/push_http.h"

class QLabel;
class QPushButton;

namespace yy {

// A "测试推送" button: the test push runs off the user-interface thread, the button is disabled
// meanwhile and enabled again whatever the outcome, and the answer shows in the label. `prepare`
// is asked on the user-interface thread for the push to send, which holds copies of what it
// uses: it may still be under way when the program that made it has ended.
class TestPushAction : public QObject {
    Q_OBJECT

  public:
    TestPushAction(QPushButton* button, QLabel* answer,
                   std::function<std::function<PushOutcome()>()> prepare);

  private:
    void start();
    void finish();

    QPushButton* button_;
    QLabel* answer_;
    std::function<std::function<PushOutcome()>()> prepare_;
    QFutureWatcher<PushOutcome> watcher_;
};

}  // namespace yy
