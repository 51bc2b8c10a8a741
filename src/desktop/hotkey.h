#pragma once
#include <string>
#include <string_view>

namespace yy {

// Modifier flags of a combination; a combination's modifiers are their sum.
inline constexpr int kModAlt = 1;
inline constexpr int kModCtrl = 2;
inline constexpr int kModShift = 4;
inline constexpr int kModWin = 8;

// A key combination in logical key codes (the Windows virtual-key numbers; each desktop's
// adapter maps them to its own keys). Key 0 means no key: such a combination is never
// registered.
struct Hotkey {
    int modifiers = 0;
    int key = 0;

    // Reads a hotkey text such as "Ctrl + Alt + C": letter case and blanks do not matter, the
    // piece after the last "+" is the key, looked up by its parse name (the text + "键"), and
    // each earlier piece adds the first modifier whose name it contains (alt, ctrl, shift, win).
    // False for an empty text, with both numbers 0; an unknown key name gives key 0.
    static bool parse(std::string_view text, Hotkey& hotkey);

    bool operator==(const Hotkey&) const = default;
};

// The key of a parse name such as "F5键" or "空格键"; 0 when the name is not known.
int key_of_parse_name(std::string_view name);

}  // namespace yy
