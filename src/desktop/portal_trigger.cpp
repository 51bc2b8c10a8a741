#include "desktop/portal_trigger.h"

#include <map>
#include <string_view>

namespace yy {

namespace {

// The XKB name of a logical key code (the Windows virtual keys); "" for one without.
std::string key_name(int key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        return std::string(1, static_cast<char>(key >= 'A' ? key - 'A' + 'a' : key));
    }
    if (key >= 112 && key <= 127) {
        return "F" + std::to_string(key - 111);
    }
    static const std::map<int, std::string_view> kNamed = {
        {3, "Break"},          {8, "BackSpace"},    {9, "Tab"},           {13, "Return"},
        {19, "Pause"},         {20, "Caps_Lock"},   {27, "Escape"},       {32, "space"},
        {33, "Page_Up"},       {34, "Page_Down"},   {35, "End"},          {36, "Home"},
        {37, "Left"},          {38, "Up"},          {39, "Right"},        {40, "Down"},
        {45, "Insert"},        {46, "Delete"},      {93, "Menu"},         {106, "KP_Multiply"},
        {107, "KP_Add"},       {144, "Num_Lock"},   {145, "Scroll_Lock"}, {186, "semicolon"},
        {187, "equal"},        {188, "comma"},      {189, "minus"},       {190, "period"},
        {191, "slash"},        {192, "grave"},      {219, "bracketleft"}, {220, "backslash"},
        {221, "bracketright"}, {222, "apostrophe"},
    };
    const auto found = kNamed.find(key);
    return found == kNamed.end() ? std::string() : std::string(found->second);
}

}  // namespace

std::string portal_trigger(const Hotkey& hotkey) {
    const std::string key = key_name(hotkey.key);
    if (key.empty()) {
        return {};
    }
    std::string trigger;
    constexpr std::pair<int, std::string_view> kModifiers[] = {
        {kModCtrl, "CTRL+"}, {kModAlt, "ALT+"}, {kModShift, "SHIFT+"}, {kModWin, "LOGO+"}};
    for (const auto& [flag, name] : kModifiers) {
        if (hotkey.modifiers & flag) {
            trigger += name;
        }
    }
    return trigger + key;
}

}  // namespace yy
