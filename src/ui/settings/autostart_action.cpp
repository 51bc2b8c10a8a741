/*
 * Carries out a click in two halves: run changes the system registration and stores the outcome,
 * and complete restores the controls and tells the user. On success a timer separates them, on
 * failure complete follows directly. working_ and the disabled button cover the time between.
 */
#include "ui/settings/autostart_action.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include "store/config_saver.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_text.h"

namespace yy {

AutostartAction::AutostartAction(QPushButton* button, QGroupBox* group, Ports ports)
    : QObject(button), button_(button), group_(group), ports_(std::move(ports)) {
    connect(button_, &QPushButton::clicked, this, &AutostartAction::run);
}

void AutostartAction::run() {
    // The registered state is read anew at each click, so the operation follows the settings as
    // they are then.
    const AutostartSwitch::Start start =
        AutostartSwitch::start(working_ ? AutostartSwitch::State::working
                                        : AutostartSwitch::state_of(ports_.registered()));
    if (start.operation == AutostartSwitch::Operation::none) {
        return;
    }
    working_ = true;
    button_->setEnabled(false);
    button_->setText(qtext(AutostartSwitch::caption(AutostartSwitch::State::working)));
    group_->setEnabled(start.group_enabled);
    const bool succeeded = start.operation == AutostartSwitch::Operation::add
                               ? ports_.system->add(ports_.executable)
                               : ports_.system->remove();
    AutostartSwitch::Finish finish = AutostartSwitch::finish(start.operation, succeeded);
    if (!ports_.store(finish)) {
        // Replaces the text but keeps the title; the operation's own result still decides about
        // the pause below.
        finish.message.text = std::string(kConfigWriteFailedText);
    }
    if (succeeded) {
        // finish is copied because run returns before the timer fires; with this as context, the
        // call is dropped if the action is destroyed first.
        QTimer::singleShot(kSettleMs, this, [this, finish] { complete(finish); });
    } else {
        complete(finish);
    }
}

void AutostartAction::complete(const AutostartSwitch::Finish& finish) {
    ports_.show_registered(finish.stored_flag);
    group_->setEnabled(finish.group_enabled);
    button_->setText(qtext(finish.caption));
    button_->setEnabled(true);
    working_ = false;
    // Comes last, so the controls are already usable when the message appears.
    MessageBox::information(button_->window(), qtext(finish.message.title),
                            qtext(finish.message.text));
}

}  // namespace yy
