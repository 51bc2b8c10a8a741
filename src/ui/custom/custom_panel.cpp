#include "ui/custom/custom_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "monitor/custom_definition.h"
#include "ui/theme/theme_role.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

namespace {

constexpr int kRowHeight = 22;

void show_text(QLineEdit* box, const std::string& text) {
    if (const QString shown = qtext(text); box->text() != shown) {
        box->setText(shown);
    }
}

void show_flag(QCheckBox* box, bool on) {
    if (box->isChecked() != on) {
        box->setChecked(on);
    }
}

}  // namespace

CustomPanel::CustomPanel(const CustomSource& source, QWidget* parent)
    : QFrame(parent), name_(qtext(source.name)) {
    setObjectName(QStringLiteral("外形框_") + name_);
    setFrameShape(QFrame::Box);
    interval_ =
        text_row(QStringLiteral("监控间隔"), QStringLiteral("监控间隔"), {10, 4, 56, 0}, 48);
    stay_ = text_row(QStringLiteral("弹窗停留"), QStringLiteral("弹窗停留"), {10, 29, 56, 0}, 48);
    make_label(this, QString(), QStringLiteral("秒"), {118, 4, 20, kRowHeight});
    make_label(this, QString(), QStringLiteral("秒"), {118, 29, 20, kRowHeight});
    keywords_ =
        text_row(QStringLiteral("包含词："), QStringLiteral("关键词语"), {145, 4, 55, 0}, 200);
    keywords_->setToolTip(
        QStringLiteral("用*分隔，标题含其中任一个才提醒；以-开头的词排除（-拼多多）；留空则不限"));
    exclude_ =
        text_row(QStringLiteral("排除词："), QStringLiteral("排除词语"), {145, 29, 55, 0}, 200);
    exclude_->setToolTip(QStringLiteral("用*分隔，标题含其中任一个就不提醒；留空则不排除"));
    cookie_ = text_row(QStringLiteral("Cookie："), QStringLiteral("Cookie"), {145, 54, 55, 0}, 200);
    cookie_->setEchoMode(QLineEdit::Password);
    auto_start_ = choice(QStringLiteral("开机自启"), {10, 54});
    sound_ = choice(QStringLiteral("音效提醒"), {410, 4});
    popup_ = choice(QStringLiteral("弹窗提醒"), {490, 4});
    mail_ = choice(QStringLiteral("邮件提醒"), {410, 29});
    push_ = choice(QStringLiteral("推送提醒"), {490, 29});
    start_ = make_push_button(this, QStringLiteral("按钮_开始监控_") + name_,
                              QStringLiteral("开始监控"), {580, 15, 140, 50});
    show_source(source);
    bind_interval();
    bind_text(stay_, [](CustomSource& s) -> std::string& { return s.settings.popup_stay; });
    bind_words(keywords_, [](CustomSource& s) -> std::string& { return s.settings.keywords; });
    bind_words(exclude_, [](CustomSource& s) -> std::string& { return s.exclude; });
    bind_text(cookie_, [](CustomSource& s) -> std::string& { return s.cookie; });
    bind_flag(sound_, [](CustomSource& s) -> bool& { return s.settings.sound_alert; });
    bind_flag(popup_, [](CustomSource& s) -> bool& { return s.settings.popup_alert; });
    bind_flag(mail_, [](CustomSource& s) -> bool& { return s.settings.mail_alert; });
    bind_flag(push_, [](CustomSource& s) -> bool& { return s.settings.push_alert; });
    bind_flag(auto_start_, [](CustomSource& s) -> bool& { return s.settings.auto_start; });
}

void CustomPanel::show_source(const CustomSource& source) {
    shown_interval_ = source.settings.interval;
    show_text(interval_, source.settings.interval);
    show_text(stay_, source.settings.popup_stay);
    show_text(keywords_, source.settings.keywords);
    show_text(exclude_, source.exclude);
    show_text(cookie_, source.cookie);
    show_flag(sound_, source.settings.sound_alert);
    show_flag(popup_, source.settings.popup_alert);
    show_flag(mail_, source.settings.mail_alert);
    show_flag(push_, source.settings.push_alert);
    show_flag(auto_start_, source.settings.auto_start);
}

void CustomPanel::set_settings_enabled(bool enabled) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{interval_, stay_, cookie_, sound_, popup_, mail_, push_}) {
        control->setEnabled(enabled);
    }
}

QLineEdit* CustomPanel::text_row(const QString& caption, const QString& field, QRect label,
                                 int box_width) {
    make_label(this, QStringLiteral("透明标签_") + field + QLatin1Char('_') + name_, caption,
               {label.x(), label.y(), label.width(), kRowHeight});
    QLineEdit* box =
        make_edit_box(this, QStringLiteral("编辑框_") + field + QLatin1Char('_') + name_, QString(),
                      {label.right() + 1, label.y(), box_width, kRowHeight});
    box->setProperty(kLockableBox, true);
    return box;
}

QCheckBox* CustomPanel::choice(const QString& caption, QPoint at) {
    return make_check_box(this, QStringLiteral("选择框_") + caption + QLatin1Char('_') + name_,
                          caption, {at.x(), at.y(), 78, kRowHeight});
}

void CustomPanel::bind_text(QLineEdit* box, TextField field) {
    connect(box, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { emit_text(field, utf8(text)); });
}

// The stored source is read back at the next start with the definition checks, so the settings
// only ever take an interval they accept: "3" on the way to "30" is not stored, and leaving the
// box shows and stores the nearest accepted one (the stored one when no number was typed).
void CustomPanel::bind_interval() {
    const TextField field = [](CustomSource& s) -> std::string& { return s.settings.interval; };
    connect(interval_, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        if (const std::string typed = utf8(text); nearest_interval(typed) == typed) {
            emit_text(field, typed);
        }
    });
    connect(interval_, &QLineEdit::editingFinished, this, [this, field] {
        const std::string typed = utf8(interval_->text());
        const bool has_number = typed.find_first_of("0123456789") != std::string::npos;
        const std::string kept = has_number ? nearest_interval(typed) : shown_interval_;
        if (kept != typed) {
            interval_->setText(qtext(kept));
            emit_text(field, kept);
        }
    });
}

// A pasted tab or line break would make the stored source fail the definition checks; it becomes
// the separator "*" at once, in the box too.
void CustomPanel::bind_words(QLineEdit* box, TextField field) {
    connect(box, &QLineEdit::textEdited, this, [this, box, field](const QString& text) {
        const QString words = qtext(words_without_controls(utf8(text)));
        if (words != text) {
            const qsizetype cursor = box->cursorPosition() - (text.size() - words.size());
            box->setText(words);
            box->setCursorPosition(static_cast<int>(std::max<qsizetype>(cursor, 0)));
        }
        emit_text(field, utf8(words));
    });
}

void CustomPanel::emit_text(TextField field, std::string value) {
    emit edited([field, value = std::move(value)](CustomSource& s) { field(s) = value; });
}

void CustomPanel::bind_flag(QCheckBox* box, std::function<bool&(CustomSource&)> field) {
    connect(box, &QCheckBox::clicked, this, [this, field](bool checked) {
        emit edited([field, checked](CustomSource& s) { field(s) = checked; });
    });
}

}  // namespace yy
