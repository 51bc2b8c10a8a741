// The forum login and the desktop shell as the program wires them, and the program's ends.
#include <QTimer>

#include "app/account_flow.h"
#include "app/config_follow.h"
#include "app/desktop_shell.h"
#include "app/program.h"
#include "store/config_saver.h"
#include "store/config_store.h"
#include "ui/frame/main_window.h"
#include "ui/frame/tray_icon.h"
#include "ui/frame/update_window.h"
#include "ui/settings/program_settings_page.h"
#include "ui/settings/settings_page.h"
#include "ui/toast/toast_manager.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_text.h"

namespace yy {

namespace {
constexpr int kEndWaitMs = 1000;
}  // namespace

void Program::wire_account() {
    account_ = new AccountFlow(*window_, model_, setup_.forum.value_or(""), setup_.login_browser,
                               {.save = [this] { return save(); },
                                .reload =
                                    [this](std::function<void()> then) {
                                        load_configuration_into_window(std::move(then));
                                    }});
}

void Program::build_desktop() {
    window_->set_follower(&maker_->update_window());
    shell_ = new DesktopShell(
        *window_, model_, *toasts_, setup_.system_start,
        {.save = [this] { return save(); },
         .store_autostart =
             [this](const AutostartSwitch::Finish& finish) {
                 return follow_->write([&] {
                     return store_.write_all(autostart_save_plan(
                         model_.snapshot(), finish.stored_flag, finish.write_selections));
                 });
             },
         .quick_close = [this] { quick_close(); },
         .ending = [this] { return ending_; }});
    connect(window_.get(), &MainWindow::close_requested, shell_, &DesktopShell::close_window);
}

// The message is shown once the start has gone on, and not again at a later start unless the
// session lacks something it did not lack before.
void Program::tell_desktop_limits() {
    const std::vector<DesktopLimit> limits = shell_->desktop_limits();
    const QString text = qtext(limits_text(limits));
    window_->settings()->program()->show_desktop_limits(text);
    const PushValues stored = store_.read_push();
    const auto seen = stored.find(kDesktopLimitsSeenField);
    const std::string seen_codes = seen != stored.end() ? seen->second : std::string();
    if (limits_seen(limits, seen_codes)) {
        return;
    }
    [[maybe_unused]] const bool kept = follow_->write([&] {
        return store_.write_push(
            {{std::string(kDesktopLimitsSeenField), seen_with(limits, seen_codes)}});
    });
    QString message = QStringLiteral("此桌面会话不能提供以下功能：\n") + text;
    message.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QTimer::singleShot(0, window_.get(), [this, message] {
        MessageBox::information(window_.get(), QStringLiteral("鹰眼速递"), message);
    });
}

GlobalHotkeys& Program::hotkeys() const {
    return shell_->hotkeys();
}

TrayIcon& Program::tray() const {
    return shell_->tray();
}

WindowOptions& Program::window_options() const {
    return shell_->window_options();
}

bool Program::save_and_keep_hotkeys() {
    return shell_->save_and_keep_hotkeys();
}

void Program::toggle_boss_key() {
    if (shell_ != nullptr) {
        shell_->toggle_boss_key();
    }
}

void Program::bring_forward() {
    if (shell_ != nullptr) {
        shell_->bring_forward();
    }
}

void Program::quick_close() {
    if (!window_) {
        emit finished();
        return;
    }
    shell_->tray().remove();
    toasts_->close_all();
    end_program();
}

// The end of the main window: the save, out of the tray, and a second later the end of the
// program. Only the first request counts.
void Program::end_program() {
    if (ending_) {
        return;
    }
    ending_ = true;
    window_->hide();
    save();
    shell_->tray().remove();
    QTimer::singleShot(kEndWaitMs, this, [this] { emit finished(); });
}

}  // namespace yy
