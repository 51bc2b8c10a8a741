#include "ui/settings/site_address_binder.h"

#include <QLineEdit>
#include <QPushButton>

#include "store/config_saver.h"
#include "store/settings_model.h"
#include "ui/settings/site_address_page.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_text.h"

namespace yy {

namespace {
const QString kTitle = QStringLiteral("来源地址");
}  // namespace

SiteAddressBinder::SiteAddressBinder(SiteAddressPage& page, SettingsModel& model, Store store)
    : QObject(&page), page_(page), model_(model), store_(std::move(store)) {
    connect(page_.save_button(), &QPushButton::clicked, this, &SiteAddressBinder::save);
    for (const std::string& field : site_address_fields()) {
        connect(page_.restore_button(field), &QPushButton::clicked, this,
                [this, field] { restore(field); });
    }
    show(model_.snapshot().site_addresses);
    subscription_ = model_.subscribe([this](const AppSettings& settings) {
        QMetaObject::invokeMethod(
            this,
            [this, addresses = settings.site_addresses] {
                // Other settings change often; a box being edited stays as typed.
                if (addresses != shown_) {
                    show(addresses);
                }
            },
            Qt::AutoConnection);
    });
}

SiteAddressBinder::~SiteAddressBinder() {
    model_.unsubscribe(subscription_);
}

void SiteAddressBinder::show(const SiteAddresses& addresses) {
    shown_ = addresses;
    for (const std::string& field : site_address_fields()) {
        page_.address_box(field)->setText(qtext(site_address(addresses, field)));
    }
}

void SiteAddressBinder::save() {
    SiteAddresses addresses;
    for (const std::string& field : site_address_fields()) {
        const std::string value = utf8(page_.address_box(field)->text().trimmed());
        if (const std::string refusal = value.empty() ? "" : site_address_refusal(value);
            !refusal.empty()) {
            MessageBox::warning(&page_, kTitle,
                                qtext(field) + QStringLiteral("：") + qtext(refusal) +
                                    QStringLiteral("，未保存任何地址"));
            return;
        }
        // The table holds only what differs from the build's.
        const bool is_default = normalised_site_address(value) == default_site_address(field);
        addresses = with_site_address(std::move(addresses), field, is_default ? "" : value);
    }
    if (keep(addresses)) {
        MessageBox::information(&page_, kTitle, QStringLiteral("地址已保存"));
    }
}

void SiteAddressBinder::restore(const std::string& field) {
    keep(with_site_address(model_.snapshot().site_addresses, field, ""));
}

bool SiteAddressBinder::keep(const SiteAddresses& addresses) {
    if (!store_(addresses)) {
        MessageBox::error(&page_, kTitle, qtext(kConfigWriteFailedText));
        return false;
    }
    model_.update([&addresses](AppSettings& s) { s.site_addresses = addresses; });
    show(addresses);
    return true;
}

}  // namespace yy
