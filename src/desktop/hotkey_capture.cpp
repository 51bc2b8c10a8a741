#include "desktop/hotkey_capture.h"

#include <map>

namespace yy {

namespace {

const std::map<int, std::string>& display_names() {
    static const std::map<int, std::string> kNames = [] {
        std::map<int, std::string> names = {
            {8, "回退键"},      {9, "Tab键"},   {13, "Enter"},     {19, "Pause Break"},
            {27, "ESC"},        {32, "空格键"}, {33, "Page Up"},   {34, "Page Down"},
            {35, "End"},        {36, "Home"},   {37, "向左"},      {38, "向上"},
            {39, "向右"},       {40, "向下"},   {45, "Insert"},    {46, "Delete"},
            {93, "右键菜单键"}, {107, "+"},     {144, "Num Lock"}, {145, "Scroll Lock"},
            {186, ";"},         {187, "="},     {189, "-"},        {190, "."},
            {191, "/"},         {192, "`"},     {219, "["},        {220, "\\"},
            {221, "]"},         {222, "'"},
        };
        for (int digit = 0; digit <= 9; ++digit) {
            names[48 + digit] = std::to_string(digit);
        }
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            names[letter] = std::string(1, letter);
        }
        for (int f = 1; f <= 12; ++f) {
            names[111 + f] = "F" + std::to_string(f);
        }
        return names;
    }();
    return kNames;
}

bool ends_with_plus(const std::string& text) {
    return text.ends_with(" + ");
}

}  // namespace

std::string key_display_name(int key) {
    const auto found = display_names().find(key);
    return found == display_names().end() ? std::string() : found->second;
}

std::string modifier_prefix(int modifiers) {
    std::string prefix;
    for (const auto& [flag, name] :
         {std::pair{kModCtrl, "Ctrl + "}, std::pair{kModShift, "Shift + "},
          std::pair{kModAlt, "Alt + "}, std::pair{kModWin, "Win + "}}) {
        if (modifiers & flag) {
            prefix += name;
        }
    }
    return prefix;
}

bool is_captured_text(std::string_view text) {
    if (text == HotkeyCapture::kNothing) {
        return true;
    }
    constexpr int kEveryModifier = kModAlt | kModCtrl | kModShift | kModWin;
    for (int modifiers = 0; modifiers <= kEveryModifier; ++modifiers) {
        const std::string prefix = modifier_prefix(modifiers);
        if (text.starts_with(prefix)) {
            const std::string_view key = text.substr(prefix.size());
            for (const auto& [code, name] : display_names()) {
                if (key == name) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool HotkeyCapture::open() const {
    return text_.empty() || ends_with_plus(text_);
}

void HotkeyCapture::press(int held, int key) {
    text_ = modifier_prefix(held) + key_display_name(key);
}

void HotkeyCapture::release(int held, int key) {
    if (open()) {
        text_ = modifier_prefix(held) + key_display_name(key);
    }
    if (text_.empty()) {
        text_ = kNothing;
    }
}

}  // namespace yy
