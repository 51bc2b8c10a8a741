#pragma once
#include <QString>

class QWidget;

namespace yy {

// What a control of the main window is for the theme; found from its objectName, which starts
// with the kind of control.
enum class ThemeRole {
    none,             // drawn by the skin alone
    shape_box,        // 外形框_
    separator,        // 图片框_, the 1-pixel lines
    label,            // 透明标签_
    edit_box,         // 编辑框_
    lockable_box,     // an edit box marked with kLockableBox: locked, it looks locked
    cookie_box,       // 编辑框_cookie
    list,             // 超级列表框_
    caption_button,   // 超级按钮_ without a picture
    page_button,      // the three page buttons
    page_indicator,   // 超级按钮_敬请期待
    picture_button,   // the nine picture buttons
    line_container,   // 底夹, 设置, 赚吧登录
    panel_container,  // 版块, 菜单
};

ThemeRole theme_role(const QString& object_name);
// The role of a control, which may be marked beyond its name.
ThemeRole theme_role(const QWidget& control);

// The property that marks the edit boxes of the custom boards: a running source locks some of
// them, and unlike the sites' boxes they tell locked from editable in either theme.
inline constexpr char kLockableBox[] = "yy_lockable_box";

}  // namespace yy
