/*
 * Lays out one row of controls (switch, address, password, save button) from `top` down, with a
 * status line beneath it. No signal is connected here: the widgets are reached through the
 * getters, and show_state() replaces the status text.
 */
#include "ui/settings/web_access_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/widgets/widget_factory.h"

namespace yy {

WebAccessBox::WebAccessBox(QWidget* page, int top) : QObject(page) {
    on_ = make_check_box(page, QStringLiteral("选择框_网页访问"), QStringLiteral("网页访问"),
                         {30, top + 2, 100, 24});
    on_->setToolTip(
        QStringLiteral("在浏览器中查看来源、新线报、运行日志和设置；"
                       "非本机地址须先设置网页密码"));
    address_ =
        make_edit_box(page, QStringLiteral("编辑框_网页地址"), QString(), {140, top, 180, 28});
    // Only a hint shown while the box is empty: text() still returns an empty string then, not
    // this address.
    address_->setPlaceholderText(QStringLiteral("127.0.0.1:8866"));
    password_ =
        make_edit_box(page, QStringLiteral("编辑框_网页密码"), QString(), {330, top, 200, 28});
    password_->setEchoMode(QLineEdit::Password);
    password_->setPlaceholderText(QStringLiteral("新密码（不改则留空）"));
    save_ = make_push_button(page, QStringLiteral("按钮_保存网页访问"), QStringLiteral("保存"),
                             {540, top, 80, 28});
    // With top = 100 the edit boxes end at 128 and this line starts at 136.
    state_ = make_label(page, QStringLiteral("透明标签_网页访问状态"), QString(),
                        {30, top + 36, 680, 24});
}

void WebAccessBox::show_state(const QString& text) {
    state_->setText(text);
}

}  // namespace yy
