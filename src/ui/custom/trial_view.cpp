#include "ui/custom/trial_view.h"

#include <QFutureWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtConcurrent/QtConcurrentRun>

#include "monitor/custom_fetch.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

TrialView::TrialView(Draft draft, QWidget* parent)
    : QWidget(parent), draft_(std::move(draft)), posts_(new QTreeWidget(this)) {
    try_ = make_push_button(this, QStringLiteral("按钮_试抓取"), QStringLiteral("试抓取"),
                            {0, 0, 90, 28});
    summary_ =
        make_label(this, QStringLiteral("透明标签_试抓取结果"), QString(), {100, 0, 760, 28});
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    posts_->setObjectName(QStringLiteral("超级列表框_试抓取"));
    posts_->setRootIsDecorated(false);
    posts_->setHeaderLabels(
        {QStringLiteral("标题"), QStringLiteral("时间"), QStringLiteral("链接")});
    posts_->setGeometry(0, 34, 860, 200);
    posts_->header()->resizeSection(0, 400);
    posts_->header()->resizeSection(1, 140);
    connect(try_, &QPushButton::clicked, this, &TrialView::start);
}

void TrialView::clear() {
    ++asked_;
    try_->setEnabled(true);
    summary_->clear();
    posts_->clear();
}

void TrialView::start() {
    clear();
    const std::optional<CustomSource> source = draft_();
    if (!source) {
        return;
    }
    try_->setEnabled(false);
    summary_->setText(QStringLiteral("正在抓取…"));
    auto* watcher = new QFutureWatcher<CustomTrial>(this);
    connect(watcher, &QFutureWatcher<CustomTrial>::finished, this, [this, watcher, ask = asked_] {
        watcher->deleteLater();
        if (ask != asked_) {
            emit finished();
            return;
        }
        const CustomTrial trial = watcher->result();
        summary_->setText(qtext(trial_summary(trial)));
        for (const Post& post : trial.extraction.posts) {
            new QTreeWidgetItem(posts_, {qtext(post.title), qtext(post.time), qtext(post.link)});
        }
        try_->setEnabled(true);
        emit finished();
    });
    watcher->setFuture(QtConcurrent::run([source = *source] { return try_custom_source(source); }));
}

}  // namespace yy
