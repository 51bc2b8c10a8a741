/*
 * Generates the push page from the tables behind push_channels() and push_fields(), so its rows
 * follow those tables. A running row counter places the widgets in a scrolling grid, and maps
 * keyed by channel id or field name keep them for the accessors and binders.
 */
#include "ui/settings/push_settings_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "core/push_settings.h"
#include "ui/widgets/qt_text.h"

namespace yy {

namespace {

// The channels do not fit the page's height: they scroll.
QGridLayout* scrolled_grid(QWidget* page) {
    auto* scroll = new QScrollArea(page);
    scroll->setGeometry(0, 0, 740, 605);
    // Lets the content follow the viewport's width, which the stretched column 1 then takes up.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(30, 20, 30, 20);
    grid->setColumnStretch(1, 1);
    return grid;
}

// Returns the widget with its own type, so creating, naming and storing it fit in one expression.
template <typename Widget>
Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

}  // namespace

PushSettingsPage::PushSettingsPage(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("推送设置"));
    QGridLayout* grid = scrolled_grid(this);
    int row = 0;
    // A channel with two edit fields takes four rows: header r, fields r + 1 and r + 2, answer r +
    // 3. The next channel starts at r + 4.
    for (const PushChannelInfo& channel : push_channels()) {
        const QString id = qtext(channel.id);
        auto* caption =
            named(new QLabel(qtext(channel.caption)), QStringLiteral("透明标签_推送_") + id);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        // Widgets are created without a parent; adding them to the grid hands them to the scrolled
        // content widget.
        grid->addWidget(caption, row, 0);
        switches_[id] =
            named(new QCheckBox(QStringLiteral("启用")), QStringLiteral("选择框_推送_") + id);
        grid->addWidget(switches_[id], row, 1);
        tests_[id] = named(new QPushButton(QStringLiteral("测试推送")),
                           QStringLiteral("按钮_测试推送_") + id);
        grid->addWidget(tests_[id], row, 2);
        ++row;
        answers_[id] = named(new QLabel, QStringLiteral("透明标签_测试推送_") + id);
        answers_[id]->setWordWrap(true);
        for (const PushField& field : push_fields()) {
            // The field list is flat across channels, so this picks out the current channel's.
            // Flag fields get no edit box.
            if (field.channel != channel.id || field.flag) {
                continue;
            }
            const QString name = qtext(field.name);
            grid->addWidget(new QLabel(qtext(field.label) + QStringLiteral("：")), row, 0);
            auto* box = named(new QLineEdit, QStringLiteral("编辑框_推送_") + name);
            if (field.secret) {
                // Keys are passwords to their service: shown only while being typed.
                box->setEchoMode(QLineEdit::PasswordEchoOnEdit);
            }
            // Spans columns 1 and 2, below the switch and the test button.
            grid->addWidget(box, row++, 1, 1, 2);
            fields_[name] = box;
        }
        grid->addWidget(answers_[id], row++, 1, 1, 2);
    }
    // row is now one past the last used row; this empty row takes spare height and keeps the
    // channels together at the top.
    grid->setRowStretch(row, 1);
}

}  // namespace yy
