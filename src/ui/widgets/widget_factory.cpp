/*
 * Builds the controls, each named and put at a fixed place by placed(). Caption and picture
 * buttons both pass through setup_caption_button(), so a change of look there reaches both. A
 * widget belongs to the parent it is given, which deletes it; with a null parent the caller has
 * to.
 */
#include "ui/widgets/widget_factory.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/widgets/picture_button.h"

namespace yy {

namespace {

// Returns the pointer in its own type, so callers can go on with members of QFrame or QLabel
// without a cast.
template <typename W>
W* placed(W* widget, const QString& name, QRect place) {
    widget->setObjectName(name);
    widget->setGeometry(place);
    return widget;
}

}  // namespace

// Leaves parent and caption alone, so a button built elsewhere, also of a subclass, can be passed
// and comes back as the same pointer.
QPushButton* setup_caption_button(QPushButton* button, const QString& name, QRect place) {
    placed(button, name, place);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPushButton* make_caption_button(QWidget* parent, const QString& name, const QString& caption,
                                 QRect place) {
    return setup_caption_button(new QPushButton(caption, parent), name, place);
}

QPushButton* make_picture_button(QWidget* parent, const QString& name, const QString& tip,
                                 QRect place) {
    // No icon is set here, and until one is set the button paints nothing.
    QPushButton* button = setup_caption_button(new PictureButton(parent), name, place);
    button->setToolTip(tip);
    return button;
}

QPushButton* make_push_button(QWidget* parent, const QString& name, const QString& caption,
                              QRect place) {
    // Skips setup_caption_button(), so this button keeps its frame and can take the keyboard
    // focus.
    return placed(new QPushButton(caption, parent), name, place);
}

QLabel* make_label(QWidget* parent, const QString& name, const QString& text, QRect place) {
    return placed(new QLabel(text, parent), name, place);
}

QLineEdit* make_edit_box(QWidget* parent, const QString& name, const QString& text, QRect place) {
    return placed(new QLineEdit(text, parent), name, place);
}

QCheckBox* make_check_box(QWidget* parent, const QString& name, const QString& caption,
                          QRect place) {
    return placed(new QCheckBox(caption, parent), name, place);
}

QFrame* make_shape_box(QWidget* parent, const QString& name, QRect place) {
    auto* box = placed(new QFrame(parent), name, place);
    box->setFrameShape(QFrame::Box);
    return box;
}

QFrame* make_separator(QWidget* parent, QRect place) {
    // Separators share one object name: a style rule for it reaches them all, but a lookup by name
    // cannot tell two under one parent apart.
    auto* line = placed(new QFrame(parent), QStringLiteral("图片框_分隔线"), place);
    // The frame has no shape and draws nothing itself; the line is visible through its filled
    // background.
    line->setAutoFillBackground(true);
    return line;
}

}  // namespace yy
