// Hotkey texts as the desktop portal's shortcut triggers.
#include <gtest/gtest.h>

#include "desktop/portal_trigger.h"

namespace yy {
namespace {

TEST(PortalTrigger, FromTheUsersTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ctrl + Alt + C", "CTRL+ALT+c"},
        {"Ctrl + Alt + Q", "CTRL+ALT+q"},
        {"Shift + F5", "SHIFT+F5"},
        {"Win + Shift + 7", "SHIFT+LOGO+7"},
        {"Alt + Ctrl + 空格", "CTRL+ALT+space"},
        {"Ctrl + 左光标", "CTRL+Left"},
        {"Ctrl + Alt + 分号", "CTRL+ALT+semicolon"},
        {"F16", "F16"},
        {"Ctrl + Alt + Del", "CTRL+ALT+Delete"},
        // No key, an unknown key, a modifier as the key: nothing to bind.
        {"", ""},
        {"*", ""},
        {"Ctrl + Alt + 无此键", ""},
        {"Ctrl + Shift", ""},
    };
    for (const auto& [text, trigger] : cases) {
        Hotkey hotkey;
        Hotkey::parse(text, hotkey);
        EXPECT_EQ(portal_trigger(hotkey), trigger) << text;
    }
}

}  // namespace
}  // namespace yy
