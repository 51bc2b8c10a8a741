/*
 * Turns a typed hotkey into a sum of modifier flags and a virtual-key number. Hotkey::parse()
 * removes blanks, lowers the case and splits at "+"; the last piece goes through
 * key_of_parse_name(), which searches a table of names ending in "键". "Ctrl + Alt + C" becomes
 * "ctrl+alt+c", giving modifiers 2 + 1 = 3 and key 67.
 */
#include "desktop/hotkey.h"

#include <algorithm>
#include <array>
#include <vector>

namespace yy {

namespace {

struct ParseName {
    std::string name;
    int key;
    // Needed for names with capitals, since parse() looks up lower-case text.
    bool ignore_case;
};

// Changes only A to Z, so the bytes of Chinese characters pass through intact whatever the locale.
char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), ascii_lower);
    return out;
}

std::vector<ParseName> build_parse_names() {
    std::vector<ParseName> names = {
        {"win键", 91, true},         {"ctrl键", 17, true},     {"shift键", 16, true},
        {"alt键", 18, true},         {"break键", 3, false},    {"回车键", 13, false},
        {"pause键", 19, true},       {"capsLock键", 20, true}, {"numLock键", 144, true},
        {"scrollLock键", 145, true}, {"esc键", 27, true},      {"空格键", 32, false},
        {"pageup键", 33, true},      {"pagedown键", 34, true}, {"home键", 36, true},
        {"end键", 35, true},         {"左光标键", 37, false},  {"上光标键", 38, false},
        {"右光标键", 39, false},     {"下光标键", 40, false},  {"ins键", 45, true},
        {"del键", 46, true},         {"分号键", 186, false},   {"等号键", 187, false},
        {"逗号键", 188, false},      {"减号键", 189, false},   {"圆点键", 190, false},
        {"除号键", 191, false},      {"反撇号键", 192, false}, {"左中括号键", 219, false},
        {"右中括号键", 221, false},  {"斜杠键", 220, false},   {"单引号键", 222, false},
        {"乘号键", 106, false},      {"加号键", 107, false},   {"退格键", 8, false},
    };
    for (int digit = 0; digit <= 9; ++digit) {
        // Digit codes start at 48, so "7键" is 55.
        names.push_back({std::to_string(digit) + "键", 48 + digit, false});
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // The capital's character code is also its key number, as with C and 67.
        names.push_back({std::string(1, letter) + "键", letter, true});
    }
    for (int f = 1; f <= 16; ++f) {
        // F1 is 112 and F16 is 127.
        names.push_back({"F" + std::to_string(f) + "键", 111 + f, true});
    }
    return names;
}

// Blanks are the ASCII space and tab and the ideographic space.
std::string without_blanks(std::string_view text) {
    static constexpr std::string_view kWideSpace = "\xE3\x80\x80";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, kWideSpace.size()) == kWideSpace) {
            // Skips two of the three bytes; the loop's own step takes the third.
            i += kWideSpace.size() - 1;
        } else if (text[i] != ' ' && text[i] != '\t') {
            out += text[i];
        }
    }
    return out;
}

int modifier_of_piece(std::string_view piece) {
    constexpr std::array<std::pair<std::string_view, int>, 4> kNames = {
        {{"alt", kModAlt}, {"ctrl", kModCtrl}, {"shift", kModShift}, {"win", kModWin}}};
    // Expects lower-case text. The table order decides when a piece holds several names: "ctrlalt"
    // counts as alt.
    for (const auto& [name, flag] : kNames) {
        if (piece.find(name) != std::string_view::npos) {
            return flag;
        }
    }
    // An unknown piece adds nothing, so "foo+c" reads as a plain C.
    return 0;
}

}  // namespace

int key_of_parse_name(std::string_view name) {
    // Built on the first call and kept for later ones.
    static const std::vector<ParseName> kNames = build_parse_names();
    const std::string lowered = lower(name);
    for (const ParseName& entry : kNames) {
        if (entry.ignore_case ? lower(entry.name) == lowered : entry.name == name) {
            return entry.key;
        }
    }
    return 0;
}

bool Hotkey::parse(std::string_view text, Hotkey& hotkey) {
    // Cleared first, so a reused object keeps nothing of its earlier combination, even when the
    // text is empty.
    hotkey = Hotkey{};
    if (text.empty()) {
        return false;
    }
    const std::string compact = lower(without_blanks(text));
    std::size_t start = 0;
    for (std::size_t plus = compact.find('+'); plus != std::string::npos;
         plus = compact.find('+', start)) {
        hotkey.modifiers +=
            modifier_of_piece(std::string_view(compact).substr(start, plus - start));
        // After the loop this marks the piece behind the last "+"; with no "+" it stays 0 and the
        // whole text is the key.
        start = plus + 1;
    }
    // A text ending in "+" leaves just "键", which matches no name: the key is 0 but the result is
    // still true, so callers must check the key too. The plus key itself has to be written "加号".
    hotkey.key = key_of_parse_name(compact.substr(start) + "键");
    return true;
}

}  // namespace yy
