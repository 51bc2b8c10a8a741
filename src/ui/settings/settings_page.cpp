/*
 * Holds the settings sub pages in a stack, with a column of caption buttons to its right. The
 * position in the stack is the link between them: a button passes its index to show_sub_page,
 * which brings up the page added at that index.
 */
#include "ui/settings/settings_page.h"

#include <QPushButton>
#include <QStackedWidget>
#include <iterator>

#include "ui/settings/autostart_settings_page.h"
#include "ui/settings/mail_settings_page.h"
#include "ui/settings/program_settings_page.h"
#include "ui/settings/push_settings_page.h"
#include "ui/settings/remote_settings_page.h"
#include "ui/settings/site_address_page.h"
#include "ui/settings/theme_settings_page.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent), pages_(new QStackedWidget(this)) {
    setAccessibleName(QStringLiteral("程序设置"));
    pages_->setObjectName(QStringLiteral("_高级选择夹_设置"));
    pages_->setGeometry(0, 0, 740, 605);
    program_ = new ProgramSettingsPage(pages_);
    theme_ = new ThemeSettingsPage(pages_);
    mail_ = new MailSettingsPage(pages_);
    autostart_ = new AutostartSettingsPage(pages_);
    remote_ = new RemoteSettingsPage(pages_);
    push_ = new PushSettingsPage(pages_);
    addresses_ = new SiteAddressPage(pages_);
    // The two arrays run in parallel, and their order sets the page numbers callers use, such as 2
    // for mail. A new page needs an entry in both at the same position.
    QWidget* const sub_pages[] = {program_, theme_, mail_, autostart_, remote_, push_, addresses_};
    const QString captions[] = {QStringLiteral("程序设置"), QStringLiteral("主题设置"),
                                QStringLiteral("邮箱设置"), QStringLiteral("自启设置"),
                                QStringLiteral("远程设置"), QStringLiteral("推送设置"),
                                QStringLiteral("来源地址")};
    for (int i = 0; i < static_cast<int>(std::size(sub_pages)); ++i) {
        pages_->addWidget(sub_pages[i]);
        // Buttons start at x 740, where the stack ends, and are 40 high with a gap of 1: index 2
        // lies at y = 1 + 82 = 83.
        QPushButton* button = make_caption_button(this, QStringLiteral("超级按钮_") + captions[i],
                                                  captions[i], {740, 1 + 41 * i, 140, 40});
        connect(button, &QPushButton::clicked, this, [this, i] { show_sub_page(i); });
    }
}

void SettingsPage::show_sub_page(int index) {
    pages_->setCurrentIndex(index);
}

int SettingsPage::current_sub_page() const {
    // The first page added becomes current by itself, so this gives 0 until another page is
    // chosen.
    return pages_->currentIndex();
}

}  // namespace yy
