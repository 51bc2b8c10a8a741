/*
 * Binds the push page's switches and edit boxes to the model by field name. User edits travel
 * through the signals into model_.update, and model changes come back through the subscription
 * into show.
 */
#include "ui/settings/push_settings_binder.h"

#include <QCheckBox>
#include <QLineEdit>

#include "core/text_rules.h"
#include "store/settings_model.h"
#include "ui/settings/push_settings_page.h"
#include "ui/widgets/qt_text.h"

namespace yy {

PushSettingsBinder::PushSettingsBinder(PushSettingsPage& page, SettingsModel& model)
    : QObject(&page), page_(page), model_(model) {
    for (const auto& [channel, box] : page_.switches()) {
        const std::string field = push_switch_field(utf8(channel));
        // clicked, like textEdited below, fires for user actions and not for setChecked or
        // setText, so show does not write back into the model.
        connect(box, &QCheckBox::clicked, this, [this, field](bool checked) {
            model_.update([&](AppSettings& s) { s.push.set(field, flag_text(checked)); });
        });
    }
    for (const auto& [name, box] : page_.fields()) {
        const std::string field = utf8(name);
        connect(box, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            model_.update([&](AppSettings& s) { s.push.set(field, utf8(text)); });
        });
    }
    show(model_.snapshot());
    subscription_ = model_.subscribe([this](const AppSettings& settings) { show(settings); });
}

PushSettingsBinder::~PushSettingsBinder() {
    // The callback holds this, so it must go before the binder does; the model has to outlive the
    // page that owns the binder.
    model_.unsubscribe(subscription_);
}

void PushSettingsBinder::show(const AppSettings& settings) {
    for (const auto& [channel, box] : page_.switches()) {
        box->setChecked(settings.push.flag(push_switch_field(utf8(channel))));
    }
    for (const auto& [name, box] : page_.fields()) {
        const QString text = qtext(settings.push.text(utf8(name)));
        // Setting equal text again would still move the cursor to the end.
        if (box->text() != text) {
            box->setText(text);
        }
    }
}

}  // namespace yy
