/*
 * Connects the window's controls to the settings model in both directions. Binding a control makes
 * a signal connection that writes its value into the model, and adds a view function to views_
 * that writes the model's value into the control. show runs these views, once at construction and
 * then whenever the subscription reports settings. The theme and site address pages are not bound
 * here.
 */
#include "ui/settings/settings_binder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/text_rules.h"
#include "desktop/autostart_switch.h"
#include "store/settings_model.h"
#include "ui/frame/main_window.h"
#include "ui/monitor/board_panel.h"
#include "ui/monitor/board_stack.h"
#include "ui/monitor/monitor_bottom_bar.h"
#include "ui/monitor/monitor_page.h"
#include "ui/settings/autostart_settings_page.h"
#include "ui/settings/mail_settings_page.h"
#include "ui/settings/program_settings_page.h"
#include "ui/settings/push_settings_page.h"
#include "ui/settings/remote_settings_page.h"
#include "ui/settings/settings_page.h"
#include "ui/widgets/qt_text.h"

namespace yy {

SettingsBinder::SettingsBinder(MainWindow& window, SettingsModel& model)
    : QObject(&window), window_(window), model_(model) {
    // The bind calls come first because they fill views_, which show needs. Showing the snapshot
    // before subscribing gives the controls the stored values in place of their starting texts.
    bind_sources();
    bind_pages();
    bind_push();
    bind_autostart();
    show(model_.snapshot());
    subscription_ = model_.subscribe([this](const AppSettings& settings) { show(settings); });
}

SettingsBinder::~SettingsBinder() {
    // The callback captures this, so it must be removed before the binder is gone. The window owns
    // the binder, hence the model has to outlive the window.
    model_.unsubscribe(subscription_);
}

template <typename Read, typename Write>
void SettingsBinder::bind_text(QLineEdit* box, Read read, Write write) {
    // textChanged also fires when code calls setText, as the hotkey capture does on its read-only
    // box; textEdited would miss those changes.
    connect(box, &QLineEdit::textChanged, this, [this, write](const QString& text) {
        model_.update([&](AppSettings& settings) { write(settings, utf8(text)); });
    });
    views_.push_back([box, read](const AppSettings& settings) {
        const QString text = qtext(read(settings));
        // An edit may come back here through the subscription. Skipping equal text then leaves the
        // cursor and undo history alone while the user types.
        if (box->text() != text) {
            box->setText(text);
        }
    });
}

template <typename Read, typename Write>
void SettingsBinder::bind_flag(QAbstractButton* box, Read read, Write write) {
    connect(box, &QAbstractButton::toggled, this, [this, write](bool checked) {
        model_.update([&](AppSettings& settings) { write(settings, checked); });
    });
    // No comparison is needed: setChecked emits toggled only if the state changes, so an update
    // that returns here goes no further.
    views_.push_back([box, read](const AppSettings& settings) { box->setChecked(read(settings)); });
}

// The one accessor serves both directions: the view calls it with const settings to read, the
// write lambda with mutable settings to assign through the returned reference. This call has three
// arguments and so picks the overload above.
template <typename Field>
void SettingsBinder::bind_text(QLineEdit* box, Field field) {
    bind_text(box, field, [field](AppSettings& settings, std::string text) {
        field(settings) = std::move(text);
    });
}

template <typename Field>
void SettingsBinder::bind_flag(QAbstractButton* box, Field field) {
    bind_flag(box, field, [field](AppSettings& settings, bool on) { field(settings) = on; });
}

void SettingsBinder::bind_sources() {
    for (SourceId id : kAllSources) {
        BoardPanel* panel = window_.panel(id);
        // The auto& parameter accepts const and mutable settings alike, and the auto& result must
        // stay a reference, or the write would land in a copy. id is captured by value because the
        // lambdas outlive the loop.
        bind_text(
            panel->interval_box(), [id](auto& s) -> auto& { return s.source(id).interval; });
        bind_text(
            panel->stay_box(), [id](auto& s) -> auto& { return s.source(id).popup_stay; });
        bind_text(
            panel->keyword_box(), [id](auto& s) -> auto& { return s.source(id).keywords; });
        bind_flag(
            panel->sound_box(), [id](auto& s) -> auto& { return s.source(id).sound_alert; });
        bind_flag(
            panel->popup_box(), [id](auto& s) -> auto& { return s.source(id).popup_alert; });
        bind_flag(
            panel->mail_box(), [id](auto& s) -> auto& { return s.source(id).mail_alert; });
        bind_flag(
            panel->push_box(), [id](auto& s) -> auto& { return s.source(id).push_alert; });
    }
}

void SettingsBinder::bind_pages() {
    ProgramSettingsPage* program = window_.settings()->program();
    bind_text(
        program->boss_key_box(), [](auto& s) -> auto& { return s.boss_key; });
    bind_text(
        program->quick_close_box(), [](auto& s) -> auto& { return s.quick_close_key; });
    bind_flag(
        program->always_on_top_box(), [](auto& s) -> auto& { return s.always_on_top; });
    bind_flag(
        program->edge_hide_box(), [](auto& s) -> auto& { return s.edge_hide; });
    bind_flag(
        program->boss_key_silent_box(), [](auto& s) -> auto& { return s.boss_key_no_popup; });
    bind_flag(
        program->merge_same_deals_box(), [](auto& s) -> auto& { return s.merge_same_deals; });
    MailSettingsPage* mail = window_.settings()->mail();
    bind_text(
        mail->qq_number_box(), [](auto& s) -> auto& { return s.qq_number; });
    bind_text(
        mail->auth_code_box(), [](auto& s) -> auto& { return s.auth_code; });
    bind_text(
        mail->recipient_box(), [](auto& s) -> auto& { return s.recipient; });
    bind_flag(
        mail->health_alert_box(), [](auto& s) -> auto& { return s.health_alert; });
    RemoteSettingsPage* remote = window_.settings()->remote();
    bind_text(
        remote->address_box(), [](auto& s) -> auto& { return s.remote_address; });
    bind_text(
        remote->interval_box(), [](auto& s) -> auto& { return s.remote_interval; });
}

void SettingsBinder::bind_push() {
    PushSettingsPage* page = window_.settings()->push();
    for (const auto& [channel, box] : page->switches()) {
        // Push settings are looked up by name instead of being members, so there is no reference
        // to return and separate read and write functions are passed. The name is copied into
        // both.
        const std::string field = push_switch_field(utf8(channel));
        bind_flag(
            box, [field](const AppSettings& s) { return s.push.flag(field); },
            [field](AppSettings& s, bool on) { s.push.set(field, flag_text(on)); });
    }
    for (const auto& [name, box] : page->fields()) {
        const std::string field = utf8(name);
        bind_text(
            box, [field](const AppSettings& s) { return s.push.text(field); },
            [field](AppSettings& s, std::string text) { s.push.set(field, std::move(text)); });
    }
}

void SettingsBinder::bind_autostart() {
    AutostartSettingsPage* page = window_.settings()->autostart();
    for (int board = 0; board < kBoardCount; ++board) {
        const SourceId id = board_source(board);
        QCheckBox* box = page->source_box(id);
        bind_flag(
            box, [id](auto& s) -> auto& { return s.source(id).auto_start; });
        if (is_forum_board(id)) {
            // clicked comes after toggled, so a refused tick first reaches the model as true;
            // setChecked(false) then emits toggled again and writes false. Since clicked ignores
            // changes made by code, a loaded tick stays even while logged out.
            connect(box, &QCheckBox::clicked, this, [this, box](bool checked) {
                if (checked && !window_.forum_logged_in()) {
                    box->setChecked(false);
                }
            });
        }
    }
    connect(page->select_all_button(), &QPushButton::clicked, this, &SettingsBinder::select_all);
    // This view goes one way, from model to page. The button's caption follows program_auto_start,
    // and the group is disabled while that setting is on.
    views_.push_back([page](const AppSettings& settings) {
        page->system_start_button()->setText(qtext(
            AutostartSwitch::caption(AutostartSwitch::state_of(settings.program_auto_start))));
        page->group()->setEnabled(!settings.program_auto_start);
    });
}

void SettingsBinder::select_all() {
    AutostartSettingsPage* page = window_.settings()->autostart();
    QPushButton* button = page->select_all_button();
    // Read once before the loop, so one click treats the boards alike and the flag flips at the
    // end. The flag follows clicks of this button, not the boxes: ticking them by hand leaves the
    // caption unchanged.
    const bool select = select_all_offered_;
    for (int board = 0; board < kBoardCount; ++board) {
        const SourceId id = board_source(board);
        // setChecked emits no clicked signal and so bypasses the guard in bind_autostart, which is
        // why the login test is repeated. Logged out, selecting skips the forum boards, while
        // deselecting clears them as well.
        if (!select || !is_forum_board(id) || window_.forum_logged_in()) {
            // The toggled signal from bind_flag carries the change into the model.
            page->source_box(id)->setChecked(select);
        }
    }
    select_all_offered_ = !select;
    button->setText(AutostartSettingsPage::select_all_caption(select_all_offered_));
}

void SettingsBinder::show(const AppSettings& settings) {
    // A view may change a control, whose signal updates the model and can lead back into show.
    // Views must therefore not add to views_ while this loop runs.
    for (const auto& view : views_) {
        view(settings);
    }
}

}  // namespace yy
