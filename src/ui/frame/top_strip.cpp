#include "ui/frame/top_strip.h"

#include <QButtonGroup>
#include <QPushButton>

#include "ui/widgets/widget_factory.h"

namespace yy {

TopStrip::TopStrip(QWidget* parent) : QWidget(parent), page_buttons_(new QButtonGroup(this)) {
    setGeometry(0, 0, 925, 35);
    theme_toggle_ =
        make_picture_button(this, QStringLiteral("超级按钮_主题切换"), QString(), {6, 6, 26, 24});
    const QFont page_font(QStringLiteral("微软雅黑"));
    const struct {
        QString name;
        QString caption;
        int x;
    } buttons[] = {{QStringLiteral("超级按钮_程序首页"), QStringLiteral("程序首页"), 260},
                   {QStringLiteral("超级按钮_监控页面"), QStringLiteral("监控页面"), 379},
                   {QStringLiteral("超级按钮_聚合页面"), QStringLiteral("聚合页面"), 500}};
    for (int id = 0; id < 3; ++id) {
        QPushButton* button = make_caption_button(this, buttons[id].name, buttons[id].caption,
                                                  {buttons[id].x, 0, 70, 30});
        button->setCheckable(true);
        button->setFont(page_font);
        page_buttons_->addButton(button, id);
    }
    page_buttons_->setExclusive(true);
    select(home);
    indicator_ = make_caption_button(this, QStringLiteral("超级按钮_敬请期待"), kHomeCaption,
                                     {769, 0, 150, 30});
    indicator_->setCursor(Qt::ArrowCursor);
    connect(page_buttons_, &QButtonGroup::idClicked, this, &TopStrip::page_button_clicked);
}

void TopStrip::select(PageButton button) {
    page_buttons_->button(button)->setChecked(true);
}

QPushButton* TopStrip::page_button(PageButton button) const {
    return qobject_cast<QPushButton*>(page_buttons_->button(button));
}

}  // namespace yy
