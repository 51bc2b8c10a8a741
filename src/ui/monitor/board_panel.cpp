#include "ui/monitor/board_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <initializer_list>

#include "monitor/catalog.h"
#include "ui/monitor/start_captions.h"
#include "ui/widgets/gap_label.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

namespace {

// 拾贝阁 starts with the window and cannot be stopped.
QString initial_button_caption(SourceId source) {
    return source == SourceId::sbg ? QStringLiteral("正在监控")
                                   : start_button_caption(RunPhase::stopped);
}

// The labels "监控间隔         秒" hold their edit box in the gap of blanks, which is widened to
// fit the box; the box sits over the gap, above the label, so that the mouse reaches it.
GapLabel* gap_label(QWidget* parent, const QString& name, const QString& text, QPoint at) {
    auto* label = new GapLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(at.x(), at.y(), 0, 24);
    return label;
}

void place_in_gap(GapLabel* label, QLineEdit* box) {
    constexpr int kMargin = 4;
    label->set_gap_width(box->width() + 2 * kMargin);
    box->move(label->x() + label->gap_start() + kMargin, label->y());
    box->raise();
}

// The four alert choices share one row right of the keywords' caption, each as wide as its
// caption needs: four boxes of one fixed width would not fit there.
void place_in_row(std::initializer_list<QCheckBox*> boxes, QPoint at) {
    constexpr int kGap = 8;
    int x = at.x();
    for (QCheckBox* box : boxes) {
        box->setGeometry(x, at.y(), box->sizeHint().width(), box->height());
        x += box->width() + kGap;
    }
}

}  // namespace

BoardPanel::BoardPanel(SourceId source, QWidget* parent) : QFrame(parent), source_(source) {
    const QString name = qtext(source_name(source));
    setObjectName(QStringLiteral("外形框_") + name);
    setFrameShape(QFrame::Box);
    const SourceSettings initial = initial_settings(source);

    interval_ = make_edit_box(this, QStringLiteral("编辑框_监控间隔_") + name,
                              qtext(initial.interval), {0, 0, 48, 24});
    place_in_gap(gap_label(this, QStringLiteral("透明标签_监控间隔_") + name,
                           QStringLiteral("监控间隔         秒"), {10, 12}),
                 interval_);
    stay_ = make_edit_box(this, QStringLiteral("编辑框_弹窗停留_") + name,
                          qtext(initial.popup_stay), {0, 0, 48, 24});
    place_in_gap(gap_label(this, QStringLiteral("透明标签_弹窗停留_") + name,
                           QStringLiteral("弹窗停留         秒"), {10, 46}),
                 stay_);

    make_label(this, QStringLiteral("透明标签_关键词设置_") + name,
               QStringLiteral("关键词设置：分隔符*留空则不监控"), {150, 6, 205, 22});
    keywords_ = make_edit_box(this, QStringLiteral("编辑框_关键词语_") + name,
                              qtext(initial.keywords), {150, 40, 400, 30});
    keywords_->setToolTip(
        QStringLiteral("关键词用*分隔，标题含其中任一个即提醒；以-开头的词排除：\n"
                       "京东*淘宝*-拼多多 提醒含京东或淘宝、不含拼多多的标题；\n"
                       "只写排除词（-拼多多）则提醒所有不含它的标题"));
    const auto choice = [this, &name](const QString& caption) {
        return make_check_box(this, QStringLiteral("选择框_") + caption + QLatin1Char('_') + name,
                              caption, {0, 0, 0, 22});
    };
    sound_ = choice(QStringLiteral("音效提醒"));
    popup_ = choice(QStringLiteral("弹窗提醒"));
    mail_ = choice(QStringLiteral("邮件提醒"));
    push_ = choice(QStringLiteral("推送提醒"));
    place_in_row({sound_, popup_, mail_, push_}, {361, 6});
    // Under the end of the row of choices.
    start_ = make_push_button(this, QStringLiteral("按钮_开始监控_") + name,
                              initial_button_caption(source), {580, 28, 140, 50});
}

void BoardPanel::set_settings_enabled(bool enabled) {
    for (QWidget* control : {static_cast<QWidget*>(interval_), static_cast<QWidget*>(stay_),
                             static_cast<QWidget*>(sound_), static_cast<QWidget*>(popup_),
                             static_cast<QWidget*>(mail_), static_cast<QWidget*>(push_)}) {
        control->setEnabled(enabled);
    }
    if (is_forum_board(source_)) {
        keywords_->setEnabled(enabled);
    }
}

}  // namespace yy
