#include "ui/settings/test_push_action.h"

#include <QLabel>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

#include "ui/widgets/qt_text.h"

namespace yy {

TestPushAction::TestPushAction(QPushButton* button, QLabel* answer,
                               std::function<std::function<PushOutcome()>()> prepare)
    : QObject(button), button_(button), answer_(answer), prepare_(std::move(prepare)) {
    connect(button_, &QPushButton::clicked, this, &TestPushAction::start);
    connect(&watcher_, &QFutureWatcher<PushOutcome>::finished, this, &TestPushAction::finish);
}

void TestPushAction::start() {
    button_->setEnabled(false);
    answer_->setText(QStringLiteral("正在推送……"));
    watcher_.setFuture(QtConcurrent::run(prepare_()));
}

void TestPushAction::finish() {
    button_->setEnabled(true);
    const PushOutcome outcome = watcher_.result();
    answer_->setText(outcome.ok ? QStringLiteral("推送成功")
                                : QStringLiteral("推送失败：") + qtext(outcome.reason));
}

}  // namespace yy
