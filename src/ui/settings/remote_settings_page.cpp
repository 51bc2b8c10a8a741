/*
 * Lays out the remote settings page at fixed positions: a document address, a read interval in
 * seconds, two buttons and a note. SettingsBinder ties the two edit boxes to the model through the
 * accessors.
 */
#include "ui/settings/remote_settings_page.h"

#include <QLineEdit>
#include <QPushButton>

#include "ui/widgets/widget_factory.h"

namespace yy {

RemoteSettingsPage::RemoteSettingsPage(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("远程设置"));
    make_label(this, QStringLiteral("透明标签_文档地址"), QStringLiteral("文档地址："),
               {30, 32, 80, 24});
    address_ =
        make_edit_box(this, QStringLiteral("编辑框_文档地址"), QString(), {110, 30, 450, 28});
    make_label(this, QStringLiteral("透明标签_读取间隔"), QStringLiteral("读取间隔："),
               {30, 77, 80, 24});
    // 300 is a starting text that the model's value replaces when SettingsBinder first shows it.
    // Nothing here limits the box to digits, so code reading the setting must expect other text.
    interval_ = make_edit_box(this, QStringLiteral("编辑框_读取间隔"), QStringLiteral("300"),
                              {110, 75, 120, 28});
    make_label(this, QStringLiteral("透明标签_读取间隔单位"), QStringLiteral("秒"),
               {238, 77, 30, 24});
    save_ = make_push_button(this, QStringLiteral("按钮_保存远程配置"),
                             QStringLiteral("保存远程配置"), {110, 125, 115, 34});
    make_push_button(this, QStringLiteral("按钮_立即读取"), QStringLiteral("立即读取"),
                     {240, 125, 100, 34});
    make_label(this, QStringLiteral("透明标签_远程设置说明"),
               QStringLiteral("由于技术问题，目前暂未完善，请耐心等待"), {30, 180, 500, 24});
}

}  // namespace yy
