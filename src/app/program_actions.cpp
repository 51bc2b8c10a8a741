// What the main window's toolbar, close box and settings pages do with the program's files.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

#include "app/config_follow.h"
#include "app/desktop_shell.h"
#include "app/program.h"
#include "platform/global_hotkeys.h"
#include "store/config_saver.h"
#include "ui/frame/main_window.h"
#include "ui/frame/tool_bar.h"
#include "ui/monitor/monitor_bottom_bar.h"
#include "ui/monitor/monitor_page.h"
#include "ui/settings/remote_settings_page.h"
#include "ui/settings/settings_page.h"
#include "ui/tools/run_log_opener.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_text.h"

namespace yy {

void Program::wire_actions() {
    ToolBar* tools = window_->tool_bar();
    connect(tools->save_button(), &QAbstractButton::clicked, this,
            &Program::save_with_confirmation);
    connect(tools->exit_button(), &QAbstractButton::clicked, this,
            &Program::exit_with_confirmation);
    const auto open_run_log = [this] { run_log_->open(window_.get(), window_->theme()); };
    connect(tools->run_log_button(), &QAbstractButton::clicked, this, open_run_log);
    connect(window_->monitor()->bottom_bar()->run_log_button(), &QPushButton::clicked, this,
            open_run_log);
    connect(window_->settings()->remote()->save_button(), &QPushButton::clicked, this,
            &Program::save_remote);
}

bool Program::save() {
    shell_->hotkeys().unregister_all();
    SaveResult result;
    follow_->write([&] {
        result = save_configuration(store_, model_.snapshot(), store_.journal());
        return result.saved;
    });
    if (result.notice) {
        MessageBox::warning(window_.get(), qtext(result.notice->title), qtext(result.notice->text));
    }
    return result.saved;
}

void Program::save_with_confirmation() {
    const QString question = QStringLiteral("确定要保存当前配置吗？");
    if (MessageBox::question(window_.get(), question, question)) {
        save_and_keep_hotkeys();
    }
}

void Program::save_remote() {
    RemoteSaveResult result;
    follow_->write([&] {
        result = save_remote_settings(store_, model_.snapshot());
        return !result.notice;
    });
    if (result.interval_refused) {
        window_->settings()->remote()->interval_box()->setText(qtext(kRemoteIntervalFloorText));
    }
    if (result.notice) {
        MessageBox::information(window_.get(), qtext(result.notice->title),
                                qtext(result.notice->text));
    }
}

// The update window's ends: with the main window open, its settings are saved first. Only the
// first request counts.
void Program::end_after_save() {
    if (ending_) {
        return;
    }
    ending_ = true;
    if (window_) {
        save();
    }
    emit finished();
}

void Program::exit_with_confirmation() {
    if (MessageBox::question(
            window_.get(), QStringLiteral("确定要关闭程序吗？"),
            QString(15, QLatin1Char(' ')) + QStringLiteral("确定要关闭程序吗？"))) {
        end_program();
    }
}

}  // namespace yy
