#include "ui/home/home_page.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "service/home_bar_text.h"
#include "ui/lists/post_list_view.h"
#include "ui/monitor/board_panel.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

namespace {

// The width of the clock's longest text: every part of the date and time with its most digits,
// tried with each digit, since a font may draw them in different widths.
int widest_clock_text(const QFontMetrics& metrics) {
    const QString longest = qtext(clock_text({8888, 88, 88, 88, 88, 88}));
    int widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        QString text = longest;
        text.replace(QLatin1Char('8'), QLatin1Char(digit));
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    return widest;
}

}  // namespace

HomePage::HomePage(QWidget* parent)
    : QWidget(parent),
      list_(new PostListView(source_list_layout(SourceId::sbg), this)),
      panel_(new BoardPanel(SourceId::sbg, this)) {
    setAccessibleName(QStringLiteral("首页"));
    list_->setGeometry(1, 1, 735, 444);
    panel_->setGeometry(8, 453, 725, 80);
    build_right_menu();
    build_bottom_bar();
}

void HomePage::build_right_menu() {
    QFrame* menu = make_shape_box(this, QStringLiteral("外形框_首页右侧菜单"), {740, 0, 141, 534});
    help_ = make_caption_button(menu, QStringLiteral("超级按钮_首页帮助文档"),
                                QStringLiteral("帮助文档"), {1, 1, 139, 40});
    make_separator(menu, {1, 41, 139, 1});
    feedback_ = make_caption_button(menu, QStringLiteral("超级按钮_首页意见反馈"),
                                    QStringLiteral("意见反馈"), {1, 42, 139, 40});
    make_separator(menu, {1, 82, 139, 1});
    donate_ = make_caption_button(menu, QStringLiteral("超级按钮_首页捐赠作者"),
                                  QStringLiteral("捐赠作者"), {1, 83, 139, 40});
    make_separator(menu, {1, 123, 139, 1});
}

void HomePage::build_bottom_bar() {
    QFrame* bar = make_shape_box(this, QStringLiteral("外形框_首页底部菜单"), {0, 540, 885, 30});
    announcement_ = make_label(bar, QStringLiteral("透明标签_拾贝阁官网"),
                               QStringLiteral("在线公告："), {8, 5, 607, 20});
    QFrame* separator = make_separator(bar, {618, 1, 1, 28});
    clock_ = make_label(bar, QStringLiteral("透明标签_当前系统时间"),
                        qtext(clock_text(local_now())), {628, 6, 255, 20});
    // Where the font needs more room for the longest time (two digits in every part), the clock
    // grows to the left and the separator and the announcement give way.
    const int grow = widest_clock_text(clock_->fontMetrics()) - clock_->contentsRect().width();
    if (grow > 0) {
        clock_->setGeometry(clock_->geometry().adjusted(-grow, 0, 0, 0));
        separator->move(separator->pos() - QPoint(grow, 0));
        announcement_->resize(announcement_->width() - grow, announcement_->height());
    }
}

}  // namespace yy
