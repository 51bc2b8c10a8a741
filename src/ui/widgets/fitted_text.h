#pragma once
#include <QString>

class QAbstractButton;
class QLabel;

namespace yy {

// Shows the text in the control, shortened in the middle with "…" where it is wider than the
// control (a long custom source's name); the tooltip then holds it whole, and is empty when it
// fits. text() is what is shown.
void show_fitted(QAbstractButton* button, const QString& text);
void show_fitted(QLabel* label, const QString& text);

}  // namespace yy
