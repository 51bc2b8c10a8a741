#include "ui/monitor/aggregated_page.h"

#include <QLabel>
#include <QPushButton>

#include "ui/lists/post_list_view.h"
#include "ui/monitor/start_captions.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

AggregatedPage::AggregatedPage(QWidget* parent)
    : QWidget(parent), list_(new PostListView(aggregated_list_layout(), this)) {
    setAccessibleName(QStringLiteral("聚合页面"));
    list_->setGeometry(1, 1, 880, 460);
    QLabel* help = make_label(
        this, QStringLiteral("透明标签_聚合页面1"),
        QStringLiteral("1.聚合页面：将获取到的线报添加到此处，前提是你开启了监控，推荐全部开启"
                       "\n\n2.此页面能更好的观看线报，不用一个网站一个网站的切换"),
        {9, 493, 504, 72});
    help->setWordWrap(true);
    all_ = make_push_button(this, QStringLiteral("按钮_聚合一键全开"),
                            all_button_caption(RunPhase::stopped), {576, 496, 96, 40});
    clear_ = make_push_button(this, QStringLiteral("按钮_清空列表"), QStringLiteral("清空列表"),
                              {736, 495, 96, 40});
    connect(clear_, &QPushButton::clicked, list_, &PostListView::clear_rows);
}

}  // namespace yy
