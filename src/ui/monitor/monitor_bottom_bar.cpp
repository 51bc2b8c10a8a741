#include "ui/monitor/monitor_bottom_bar.h"

#include <QLabel>

#include "account/forum_account.h"
#include "ui/monitor/start_captions.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/right_click_button.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

namespace {

RightClickButton* make_cycling_button(QWidget* parent, const QString& name, const QString& caption,
                                      QRect place) {
    auto* button = new RightClickButton(caption, parent);
    setup_caption_button(button, name, place);
    return button;
}

}  // namespace

MonitorBottomBar::MonitorBottomBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("外形框_监控页底部菜单"));
    setFrameShape(QFrame::Box);
    setGeometry(0, 540, 900, 30);
    previous_ = make_cycling_button(this, QStringLiteral("超级按钮_上个网站"),
                                    QStringLiteral("上个网站"), {1, 1, 70, 28});
    make_separator(this, {71, 1, 1, 28});
    next_ = make_cycling_button(this, QStringLiteral("超级按钮_下个网站"),
                                QStringLiteral("下个网站"), {72, 1, 70, 28});
    make_separator(this, {142, 1, 1, 28});
    location_ = make_label(this, QStringLiteral("透明标签_当前位置"),
                           QStringLiteral("当前：赚客大家谈"), {160, 5, 135, 20});
    make_separator(this, {367, 1, 1, 28});
    status_ = make_caption_button(this, QStringLiteral("超级按钮_来源状态"),
                                  QStringLiteral("来源状态"), {368, 1, 70, 28});
    make_separator(this, {440, 1, 1, 28});
    account_ = make_label(this, QStringLiteral("透明标签_账号信息"), qtext(kLoggedOutLine),
                          {450, 5, 211, 20});
    make_separator(this, {669, 1, 1, 28});
    run_log_ = make_caption_button(this, QStringLiteral("超级按钮_监控页运行日志"),
                                   QStringLiteral("运行日志"), {670, 1, 70, 28});
    make_separator(this, {737, 1, 1, 28});
    all_ = make_caption_button(this, QStringLiteral("超级按钮_一键全开"),
                               all_button_caption(RunPhase::stopped), {738, 1, 147, 28});
}

}  // namespace yy
