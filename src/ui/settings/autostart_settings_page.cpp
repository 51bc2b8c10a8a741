/*
 * Lays out the page's controls at fixed places and leaves their behaviour to others: nothing is
 * connected here, and the accessors hand out the boxes and buttons. The captions set here are
 * starting values that do not depend on any stored setting.
 */
#include "ui/settings/autostart_settings_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "desktop/autostart_switch.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

namespace {

const QString kNotes = QStringLiteral(
    "注意事项：\n\n1.开启自启是通过修改注册表实现的开机自动运行程序。\n\n"
    "2.如果开机后不自动运行请检查杀毒软件是否拦截了\n\n"
    "3.开启开机自启后，请不要改变程序所在位置，否则可能失效\n\n"
    "4.赚客吧需要登录后，才可以进行监控，所以登录赚吧账号再勾选即可\n\n"
    "5.先勾选要自动运行的监控，然后再设置开机自启，配置自动保存\n\n"
    "6.如只需自动运行监控，先勾选要运行的监控，再开自启，再关闭自启即可实现下次手动打开程序，"
    "自动运行选中的监控");

// Left column a-f, middle column g-l, right column m; top to bottom.
QRect box_place(int board_page) {
    // Page 8 falls in column 1, row 2, and so lands at x 230, y 95; page 12 begins the last column
    // at x 440, y 35.
    const int column = board_page < 6 ? 0 : (board_page < 12 ? 1 : 2);
    const int row = column == 2 ? 0 : board_page % 6;
    return {20 + column * 210, 35 + row * 30, 180, 24};
}

}  // namespace

QString AutostartSettingsPage::select_all_caption(bool selects) {
    // The argument tells what the next click will do, not what the boxes show now.
    return selects ? QStringLiteral("全部选择") : QStringLiteral("取消选择");
}

AutostartSettingsPage::AutostartSettingsPage(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("自启设置"));
    group_ = new QGroupBox(
        QStringLiteral("请选择程序运行后要自动执行的监控，勾选需要自动运行监控的网站即可"), this);
    group_->setObjectName(QStringLiteral("分组框_自启监控选择"));
    group_->setGeometry(20, 15, 700, 230);
    for (int page = 0; page < kBoardCount; ++page) {
        const QString name = qtext(source_name(board_source(page)));
        // Boxes are stored by page number, while source_box looks them up by index_of, so the two
        // numberings have to agree.
        boxes_[static_cast<std::size_t>(page)] = make_check_box(
            group_, QStringLiteral("选择框_开机自启_") + name, name, box_place(page));
    }
    // A child of the group, so it is disabled together with the boxes.
    select_all_ = make_push_button(group_, QStringLiteral("按钮_自启全选"),
                                   select_all_caption(true), {560, 180, 110, 34});
    // A child of the page, so disabling the group does not affect it.
    system_start_ = make_push_button(
        this, QStringLiteral("按钮_开机自启"),
        qtext(AutostartSwitch::caption(AutostartSwitch::State::unregistered)), {20, 258, 140, 36});
    QLabel* notes =
        make_label(this, QStringLiteral("自启设置透明标签1"), kNotes, {20, 305, 700, 290});
    notes->setWordWrap(true);
    notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace yy
