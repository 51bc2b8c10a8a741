#include "ui/theme/theme_role.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "ui/theme/theme_pictures.h"

namespace yy {

namespace {

bool is_one_of(const QString& name, std::initializer_list<const char16_t*> names) {
    for (const char16_t* candidate : names) {
        if (name == QStringView(candidate)) {
            return true;
        }
    }
    return false;
}

ThemeRole button_role(const QString& name) {
    if (picture_button_names().contains(name)) {
        return ThemeRole::picture_button;
    }
    if (is_one_of(name, {u"超级按钮_程序首页", u"超级按钮_监控页面", u"超级按钮_聚合页面"})) {
        return ThemeRole::page_button;
    }
    if (name == u"超级按钮_敬请期待") {
        return ThemeRole::page_indicator;
    }
    return ThemeRole::caption_button;
}

ThemeRole edit_box_role(const QString& name) {
    // The hotkey boxes and the remote-settings boxes keep the skin's look.
    if (is_one_of(name,
                  {u"编辑框_老板键", u"编辑框_快捷关闭", u"编辑框_读取间隔", u"编辑框_文档地址"})) {
        return ThemeRole::none;
    }
    return name == u"编辑框_cookie" ? ThemeRole::cookie_box : ThemeRole::edit_box;
}

ThemeRole container_role(const QString& name) {
    if (is_one_of(name, {u"_高级选择夹_底夹", u"_高级选择夹_设置", u"_高级选择夹_赚吧登录"})) {
        return ThemeRole::line_container;
    }
    if (is_one_of(name, {u"_高级选择夹_版块", u"_高级选择夹_菜单"})) {
        return ThemeRole::panel_container;
    }
    return ThemeRole::none;
}

}  // namespace

ThemeRole theme_role(const QString& name) {
    if (name.startsWith(u"外形框_")) {
        return ThemeRole::shape_box;
    }
    if (name.startsWith(u"图片框_")) {
        return ThemeRole::separator;
    }
    if (name.startsWith(u"透明标签_")) {
        return name == u"透明标签_获取授权码" ? ThemeRole::none : ThemeRole::label;
    }
    if (name.startsWith(u"编辑框_")) {
        return edit_box_role(name);
    }
    if (name.startsWith(u"超级列表框_")) {
        return ThemeRole::list;
    }
    if (name.startsWith(u"超级按钮_")) {
        return button_role(name);
    }
    if (name.startsWith(u"_高级选择夹_")) {
        return container_role(name);
    }
    return ThemeRole::none;
}

ThemeRole theme_role(const QWidget& control) {
    return control.property(kLockableBox).toBool() ? ThemeRole::lockable_box
                                                   : theme_role(control.objectName());
}

}  // namespace yy
