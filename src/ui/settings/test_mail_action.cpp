#include "ui/settings/test_mail_action.h"

#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_text.h"

namespace yy {

TestMailAction::TestMailAction(QPushButton* button,
                               std::function<std::function<TestMailResult()>()> prepare)
    : QObject(button), button_(button), prepare_(std::move(prepare)) {
    connect(button_, &QPushButton::clicked, this, &TestMailAction::start);
    connect(&watcher_, &QFutureWatcher<TestMailResult>::finished, this, &TestMailAction::finish);
}

void TestMailAction::start() {
    button_->setEnabled(false);
    watcher_.setFuture(QtConcurrent::run(prepare_()));
}

void TestMailAction::finish() {
    button_->setEnabled(true);
    const TestMailResult result = watcher_.result();
    if (!result.ok()) {
        MessageBox::error(button_->window(), qtext(result.caption), qtext(result.message));
    }
}

}  // namespace yy
