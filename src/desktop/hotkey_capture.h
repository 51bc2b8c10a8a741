#pragma once
#include <string>
#include <string_view>

#include "desktop/hotkey.h"

namespace yy {

// The name a captured key shows with; empty for keys without one (the modifier keys, the
// comma, the keypad digits, ...). Not the same vocabulary as the parse names: "Enter",
// "向左", "空格键" and the punctuation read back as key 0.
std::string key_display_name(int key);

// "Ctrl + ", "Shift + ", "Alt + ", "Win + " for the held modifiers, in this order.
std::string modifier_prefix(int modifiers);

// Whether the text is one a hotkey settings box can end with after the user pressed keys: "无",
// or the prefix of some modifiers and the display name of a key.
bool is_captured_text(std::string_view text);

// What a hotkey settings box shows while the user presses keys into it. Holding Ctrl and Alt
// and pressing C gives "Ctrl + Alt + C", which the releases leave alone; modifiers pressed and
// released alone end in "无".
class HotkeyCapture {
  public:
    static constexpr const char* kNothing = "无";

    // `held` are the modifiers down while the key goes down or up, the key itself included
    // when it is a modifier that is down.
    void press(int held, int key);
    void release(int held, int key);

    const std::string& text() const { return text_; }

  private:
    bool open() const;

    std::string text_ = kNothing;
};

}  // namespace yy
