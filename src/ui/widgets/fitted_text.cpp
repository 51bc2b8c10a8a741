#include "ui/widgets/fitted_text.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>

namespace yy {

namespace {

// What a button keeps of its width for its frame and padding.
constexpr int kButtonMargin = 12;

template <typename Control>
void show_in_room(Control* control, const QString& text, int room) {
    const QString shown = control->fontMetrics().elidedText(text, Qt::ElideMiddle, room);
    control->setText(shown);
    control->setToolTip(shown == text ? QString() : text);
}

}  // namespace

void show_fitted(QAbstractButton* button, const QString& text) {
    show_in_room(button, text, button->width() - kButtonMargin);
}

void show_fitted(QLabel* label, const QString& text) {
    show_in_room(label, text, label->contentsRect().width());
}

}  // namespace yy
