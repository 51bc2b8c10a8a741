#include "ui/home/link_buttons.h"

#include <QPushButton>
#include <memory>

#include "ui/frame/main_window.h"
#include "ui/frame/tool_bar.h"
#include "ui/home/home_page.h"
#include "ui/settings/mail_settings_page.h"
#include "ui/settings/settings_page.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/url_opener.h"
#include "web/url_resolve.h"

namespace yy {

void connect_link_buttons(MainWindow& window, LinkTargets targets) {
    const auto shared = std::make_shared<const LinkTargets>(std::move(targets));
    const auto open_help = [shared] { open_web_link(qtext(shared->help_link())); };
    QObject::connect(window.tool_bar()->help_button(), &QPushButton::clicked, &window, open_help);
    QObject::connect(window.home()->help_button(), &QPushButton::clicked, &window, open_help);
    QObject::connect(window.tool_bar()->site_button(), &QPushButton::clicked, &window,
                     [shared] { open_web_link(qtext(shared->server_base())); });
    QObject::connect(window.tool_bar()->qq_group_button(), &QPushButton::clicked, &window,
                     [shared] { open_web_link(qtext(shared->qq_group)); });
    QObject::connect(window.home()->feedback_button(), &QPushButton::clicked, &window,
                     [shared] { open_feedback_link(qtext(shared->feedback)); });
    QObject::connect(
        window.settings()->mail(), &MailSettingsPage::auth_code_link_pressed, &window,
        [shared] { open_web_link(qtext(join_url_path(shared->maker_site, "/post/6.html"))); });
    QObject::connect(window.home()->donate_button(), &QPushButton::clicked, &window,
                     [shared, main = &window] {
                         DonationWindow::show_modal(main, main->theme(), shared->donation);
                     });
}

}  // namespace yy
