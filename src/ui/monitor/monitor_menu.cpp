/*
 * Builds the menu as a stack of pages with group buttons above and below it, and reports clicks as
 * signals. A click on a group button emits group_clicked but turns no page here; that happens when
 * show_group is called. Group numbers double as page indexes of the container, so the order in
 * which the constructor adds the pages fixes which group a number means.
 */
#include "ui/monitor/monitor_menu.h"

#include <QPushButton>
#include <QStackedWidget>

#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

namespace {
// Pages 0 to 5 go to the first group; page 6 becomes slot 0 of the second group and page 8 slot 2.
// The login button takes the same number as its slot, right below those six.
constexpr int kFirstSiteBoard = 6;
// 40 pixels of button and 1 of separator: slot 2 starts at y 82 and has its line at y 122.
constexpr int kButtonPitch = 41;
// The 自定义 group's button lies under the container's own pages, whose buttons end far above.
constexpr QRect kCustomGroupPlace{1, 504, 139, 28};
}  // namespace

MonitorMenu::MonitorMenu(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("外形框_监控页右侧菜单"));
    setFrameShape(QFrame::Box);
    setGeometry(740, 0, 141, 533);
    forum_group_ = make_caption_button(this, QStringLiteral("超级按钮_赚客吧"),
                                       QStringLiteral("赚客吧"), {1, 1, 69, 29});
    other_group_ = make_caption_button(this, QStringLiteral("超级按钮_其他网站"),
                                       QStringLiteral("其他网站"), {71, 1, 69, 28});
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("_高级选择夹_菜单"));
    pages_->setGeometry(1, 30, 139, 495);

    QWidget* forum_page = add_menu_page(QStringLiteral("赚客吧"));
    QWidget* other_page = add_menu_page(QStringLiteral("其他网站"));
    for (int page = 0; page < kBoardCount; ++page) {
        const bool forum = page < kFirstSiteBoard;
        board_buttons_[static_cast<std::size_t>(page)] =
            add_menu_button(forum ? forum_page : other_page, qtext(source_name(board_source(page))),
                            forum ? page : page - kFirstSiteBoard);
        connect(board_buttons_[static_cast<std::size_t>(page)], &QPushButton::clicked, this,
                [this, page] { emit board_clicked(page); });
    }
    login_ = add_menu_button(forum_page, QStringLiteral("登录赚客吧"), kFirstSiteBoard);
    login_->setObjectName(QStringLiteral("超级按钮_登录赚客吧"));
    connect(login_, &QPushButton::clicked, this, &MonitorMenu::login_clicked);
    // Has to stay the third page added, because show_group uses kCustomGroup, which is 2, as a
    // page index.
    custom_page_ = add_menu_page(QStringLiteral("自定义"));
    custom_page_->setObjectName(QStringLiteral("外形框_自定义菜单"));
    custom_group_ = make_caption_button(this, QStringLiteral("超级按钮_自定义"),
                                        QStringLiteral("自定义"), kCustomGroupPlace);
    // The container reaches down to y 525 and this button begins at 504, so it must lie above the
    // container to be seen and clicked there.
    custom_group_->raise();
    connect(custom_group_, &QPushButton::clicked, this,
            [this] { emit group_clicked(kCustomGroup); });
    connect(forum_group_, &QPushButton::clicked, this, [this] { emit group_clicked(0); });
    connect(other_group_, &QPushButton::clicked, this, [this] { emit group_clicked(1); });
}

void MonitorMenu::show_group(int group) {
    forum_group_->resize(forum_group_->width(), group == 0 ? 29 : 28);
    other_group_->resize(other_group_->width(), group == 1 ? 29 : 28);
    // When selected, the button grows upwards: its top moves from 504 to 503 while its bottom
    // stays, which gives the same height of 29 as the other selected group buttons.
    custom_group_->setGeometry(kCustomGroupPlace.adjusted(0, group == kCustomGroup ? -1 : 0, 0, 0));
    pages_->setCurrentIndex(group);
}

int MonitorMenu::current_group() const {
    return pages_->currentIndex();
}

QWidget* MonitorMenu::add_menu_page(const QString& title) {
    auto* page = new QWidget(pages_);
    page->setAccessibleName(title);
    pages_->addWidget(page);
    return page;
}

QPushButton* MonitorMenu::add_menu_button(QWidget* page, const QString& caption, int slot) {
    const int y = slot * kButtonPitch;
    make_separator(page, {0, y + 40, 140, 1});
    return make_caption_button(page, QStringLiteral("超级按钮_") + caption, caption,
                               {0, y, 140, 40});
}

}  // namespace yy
