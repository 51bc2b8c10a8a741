#pragma once

namespace yy {

// Gives Qt's own dialogs and buttons (the file dialog, message box buttons, the context menus
// of edit boxes) their Chinese texts from Qt's translations, as the rest of the program speaks
// Chinese whatever the system's language. Without the translations installed they stay in
// English. Once, after the application object exists.
void use_chinese_qt_texts();

}  // namespace yy
