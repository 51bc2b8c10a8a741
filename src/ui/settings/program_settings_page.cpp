/*
 * Builds the program settings page as a fixed layout of labels, edit boxes and check boxes, all
 * children of the page. The controls start without stored values here; other code reaches them
 * through the accessors. Only the desktop-limits text changes through a method of the page.
 */
#include "ui/settings/program_settings_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/settings/web_access_box.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

ProgramSettingsPage::ProgramSettingsPage(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("程序设置"));
    make_label(this, QStringLiteral("透明标签_老板键"), QStringLiteral("老板键："),
               {30, 32, 80, 24});
    boss_key_ = make_edit_box(this, QStringLiteral("编辑框_老板键"), QStringLiteral("*"),
                              {110, 30, 220, 28});
    make_label(this, QStringLiteral("透明标签_快捷关闭"), QStringLiteral("快捷关闭："),
               {30, 77, 80, 24});
    quick_close_ = make_edit_box(this, QStringLiteral("编辑框_快捷关闭"), QStringLiteral("*"),
                                 {110, 75, 220, 28});
    // Read-only keeps typed and pasted characters out of both boxes, while code can still set
    // their text.
    for (QLineEdit* box : {boss_key_, quick_close_}) {
        box->setReadOnly(true);
    }
    // Sits level with the gap between the two boxes: they span y 30 to 103, and this label's
    // middle is at 54 + 12 = 66.
    make_label(this, QStringLiteral("透明标签_热键提示"),
               QStringLiteral("两个按键不能相同，保存配置后立即生效"), {345, 54, 360, 24});
    always_on_top_ = make_check_box(this, QStringLiteral("选择框_窗口置顶"),
                                    QStringLiteral("窗口置顶"), {30, 130, 100, 24});
    edge_hide_ = make_check_box(this, QStringLiteral("选择框_贴边隐藏"), QStringLiteral("贴边隐藏"),
                                {150, 130, 100, 24});
    boss_key_silent_ = make_check_box(this, QStringLiteral("选择框_老板键不弹窗"),
                                      QStringLiteral("老板键不弹窗"), {270, 130, 130, 24});
    merge_same_deals_ = make_check_box(this, QStringLiteral("选择框_合并相同线报"),
                                       QStringLiteral("合并相同线报"), {30, 170, 130, 24});
    merge_same_deals_->setToolTip(
        QStringLiteral("同一线报两小时内在多个来源出现时只提醒一次；之后的来源仍列出并记入日志，"
                       "综合列表中注明“同见于”"));
    web_access_ = new WebAccessBox(this, 210);
    desktop_limits_ =
        make_label(this, QStringLiteral("透明标签_桌面限制"), QString(), {30, 285, 680, 170});
    desktop_limits_->setWordWrap(true);
    desktop_limits_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this explicit hide, the empty label would become visible together with the page.
    desktop_limits_->hide();
}

// Empty text clears the label and hides it; other text goes under the heading line. If the page
// itself is hidden, the label appears once the page is shown.
void ProgramSettingsPage::show_desktop_limits(const QString& text) {
    desktop_limits_->setText(text.isEmpty() ? QString()
                                            : QStringLiteral("此桌面会话的限制：\n") + text);
    desktop_limits_->setVisible(!text.isEmpty());
}

}  // namespace yy
