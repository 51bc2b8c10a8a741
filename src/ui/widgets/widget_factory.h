#pragma once
#include <QRect>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace yy {

// Controls are placed by absolute position and size, and carry their control name as
// objectName so that style sheets and tests find them.

// Names and places a 超级按钮_ and gives it the look of one: flat, hand cursor, no focus.
QPushButton* setup_caption_button(QPushButton* button, const QString& name, QRect place);
// A 超级按钮_ with a caption (flat, styled by the theme).
QPushButton* make_caption_button(QWidget* parent, const QString& name, const QString& caption,
                                 QRect place);
// A 超级按钮_ that shows a picture of the theme; `tip` may be empty.
QPushButton* make_picture_button(QWidget* parent, const QString& name, const QString& tip,
                                 QRect place);
// A plain 按钮_ push button, drawn by the style.
QPushButton* make_push_button(QWidget* parent, const QString& name, const QString& caption,
                              QRect place);
QLabel* make_label(QWidget* parent, const QString& name, const QString& text, QRect place);
QLineEdit* make_edit_box(QWidget* parent, const QString& name, const QString& text, QRect place);
QCheckBox* make_check_box(QWidget* parent, const QString& name, const QString& caption,
                          QRect place);
// A 外形框_ shape box: a panel with a border line.
QFrame* make_shape_box(QWidget* parent, const QString& name, QRect place);
// A 1-pixel separator line (图片框_分隔线).
QFrame* make_separator(QWidget* parent, QRect place);

}  // namespace yy
