#include "ui/settings/site_address_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/source_id.h"
#include "monitor/site_addresses.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

namespace {

constexpr int kRowPitch = 36;

// Who uses the address: the six boards share the forum's, every other site has its own.
QString users_of(const std::string& field) {
    if (field == kForumAddressField) {
        return QStringLiteral("赚客吧六个版块");
    }
    for (SourceId id : kAllSources) {
        if (!is_forum_board(id) && site_address_field(id) == field) {
            return qtext(source_name(id));
        }
    }
    return {};
}

}  // namespace

SiteAddressPage::SiteAddressPage(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("来源地址"));
    make_label(this, QString(),
               QStringLiteral("网站换了域名时在这里改地址；只接受 http:// 或 https:// 开头的网址。"
                              "正在监控的来源重新开始监控后使用新地址。"),
               {20, 10, 700, 24});
    int y = 44;
    for (const std::string& field : site_address_fields()) {
        const QString name = qtext(field);
        make_label(this, QString(),
                   name + QStringLiteral("（") + users_of(field) + QStringLiteral("）"),
                   {20, y, 200, 26});
        QLineEdit* box =
            make_edit_box(this, QStringLiteral("编辑框_") + name, QString(), {220, y, 360, 26});
        box->setPlaceholderText(QStringLiteral("默认：") + qtext(default_site_address(field)));
        QPushButton* restore = make_push_button(this, QStringLiteral("按钮_恢复默认_") + name,
                                                QStringLiteral("恢复默认"), {590, y, 90, 26});
        rows_.emplace(field, Row{box, restore});
        y += kRowPitch;
    }
    save_ = make_push_button(this, QStringLiteral("按钮_保存地址"), QStringLiteral("保存地址"),
                             {590, y + 6, 90, 32});
}

}  // namespace yy
