#include "ui/settings/theme_settings_page.h"

#include <QRadioButton>

namespace yy {

namespace {

QRadioButton* make_theme_radio(QWidget* parent, const QString& name, const QString& caption,
                               QRect place) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    radio->setGeometry(place);
    radio->setCursor(Qt::PointingHandCursor);
    radio->setIconSize({300, 190});
    return radio;
}

}  // namespace

ThemeSettingsPage::ThemeSettingsPage(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("皮肤设置"));
    gray_black_ = make_theme_radio(this, QStringLiteral("单选框_灰黑主题"),
                                   QStringLiteral("灰黑主题"), {15, 20, 330, 220});
    black_orange_ = make_theme_radio(this, QStringLiteral("单选框_黑橙主题"),
                                     QStringLiteral("黑橙主题"), {381, 20, 330, 220});
    gray_black_->setChecked(true);
}

}  // namespace yy
