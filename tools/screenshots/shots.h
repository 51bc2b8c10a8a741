#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ui/theme/theme_id.h"

namespace yy::screenshots {

// One picture to render: a widget built and shown under a theme. Saved as
// <name>_<theme>.png.
struct Shot {
    QString name;
    std::function<std::unique_ptr<QWidget>(ThemeId)> make;
    bool in_guide = false;  // also shown in the README's user guide
    // Waits, once the widget shows, for what it draws late (a browser's page); none: nothing.
    std::function<void(QWidget*)> settle = {};
};

// Everything make screenshots renders; add a line here for each new window or page.
std::vector<Shot> all_shots();

}  // namespace yy::screenshots
