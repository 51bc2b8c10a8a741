/*
 * Lays out the mailbox settings at fixed coordinates: three rows of caption, edit box and hint,
 * then two buttons and a check box. The page stores no settings; SettingsBinder reaches the edit
 * boxes and the check box through the accessors and ties them to the model. The one piece of
 * behaviour here is the link label, whose mouse press the event filter turns into a signal.
 */
#include "ui/settings/mail_settings_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "build_settings.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

MailSettingsPage::MailSettingsPage(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("邮箱设置"));
    make_label(this, QStringLiteral("透明标签_QQ号码"), QStringLiteral("QQ号码："),
               {30, 32, 80, 24});
    // Rows are 45 apart, and a 28 high box starts 2 above its 24 high caption, so their centres
    // meet: 30 + 14 = 32 + 12 = 44.
    qq_number_ =
        make_edit_box(this, QStringLiteral("编辑框_QQ号码"), QString(), {110, 30, 220, 28});
    make_label(this, QStringLiteral("透明标签_QQ号码提示"),
               QStringLiteral("用于发送邮件的QQ号码，目前仅支持QQ邮箱"), {345, 32, 360, 24});

    make_label(this, QStringLiteral("透明标签_授权码"), QStringLiteral("授权码："),
               {30, 77, 80, 24});
    auth_code_ =
        make_edit_box(this, QStringLiteral("编辑框_授权码"), QString(), {110, 75, 220, 28});
    // The code is the mailbox's password: shown only while it is being typed.
    auth_code_->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    make_label(this, QStringLiteral("透明标签_授权码提示"),
               QStringLiteral("用于发送邮件的邮箱授权码"), {345, 77, 170, 24});
    auth_code_link_ = make_label(this, QStringLiteral("透明标签_获取授权码"),
                                 QStringLiteral("点我获取授权码"), {520, 77, 120, 24});
    auth_code_link_->setCursor(Qt::PointingHandCursor);
    // A plain QLabel has no clicked signal, so the page watches the label's events itself.
    auth_code_link_->installEventFilter(this);

    make_label(this, QStringLiteral("透明标签_接收方"), QStringLiteral("接收方："),
               {30, 122, 80, 24});
    // The suffix is a starting text; SettingsBinder puts the model's recipient in its place when
    // it first shows the settings.
    recipient_ = make_edit_box(this, QStringLiteral("编辑框_接收方"), qtext(build::kMailSuffix),
                               {110, 120, 220, 28});
    make_label(this, QStringLiteral("透明标签_接收方提示"),
               QStringLiteral("接收线报的邮箱地址，例如：123456@qq.com"), {345, 122, 360, 24});

    test_mail_ = make_push_button(this, QStringLiteral("按钮_发送邮件"),
                                  QStringLiteral("发送测试邮件"), {110, 175, 105, 34});
    confirm_ = make_push_button(this, QStringLiteral("按钮_登录邮箱"), QStringLiteral("确认登录"),
                                {225, 175, 105, 34});
    health_alert_ = make_check_box(this, QStringLiteral("选择框_来源异常提醒"),
                                   QStringLiteral("监控来源异常或恢复正常时发邮件和推送提醒"),
                                   {110, 230, 400, 24});
}

bool MailSettingsPage::eventFilter(QObject* watched, QEvent* event) {
    // Reacts to the press, not the release. Returning true ends the event here; other buttons and
    // other events take the normal path.
    if (watched == auth_code_link_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit auth_code_link_pressed();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace yy
