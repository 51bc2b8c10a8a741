// Hotkey texts: reading them back into modifiers and keys, the names a captured key shows with,
// the capture of pressed keys, and the registration table.
#include <gtest/gtest.h>

#include "desktop/hotkey.h"
#include "desktop/hotkey_capture.h"
#include "desktop/hotkey_table.h"

namespace yy {
namespace {

struct ParseCase {
    const char* text;
    int modifiers;
    int key;
};

TEST(HotkeyParse, ReadsModifiersAndKeyWhateverTheCaseAndBlanks) {
    const ParseCase cases[] = {
        {"Ctrl + Alt + C", 3, 67},
        {"ctrl+alt+c", 3, 67},
        {"CTRL + ALT + C", 3, 67},
        {"  Ctrl\t+ Alt +C ", 3, 67},
        {"Ctrl\xE3\x80\x80+ Alt + C", 3, 67},
        {"Shift + F5", 4, 116},
        {"Ctrl + Alt + Q", 3, 81},
        {"Ctrl + Shift + Alt + Win + Z", 15, 90},
        {"Win + 0", 8, 48},
        {"F9", 0, 120},
        {"f16", 0, 127},
        {"F17", 0, 0},
        {"Num Lock", 0, 144},
        {"Scroll Lock", 0, 145},
        {"Page Up", 0, 33},
        {"Page Down", 0, 34},
        {"Home", 0, 36},
        {"End", 0, 35},
        {"ESC", 0, 27},
        {"Alt + Pause", 1, 19},
        {"CapsLock", 0, 20},
        {"Ins", 0, 45},
        {"Del", 0, 46},
        {"break", 0, 3},
        {"空格", 0, 32},
        {"回车", 0, 13},
        {"左光标", 0, 37},
        {"下光标", 0, 40},
        {"分号", 0, 186},
        {"逗号", 0, 188},
        {"斜杠", 0, 220},
        {"单引号", 0, 222},
        {"加号", 0, 107},
        {"退格", 0, 8},
        // The modifier keys have parse names of their own.
        {"Ctrl", 0, 17},
        {"Alt + Win", 1, 91},
        // A piece names the first modifier it contains, and pieces add up.
        {"altctrl + A", 1, 65},
        {"Ctrl + Ctrl + A", 4, 65},
        {"Hyper + A", 0, 65},
        // The default box text and texts that name no key.
        {"*", 0, 0},
        {"无", 0, 0},
        {"Ctrl + Alt + ", 3, 0},
        {"Ctrl + Alt + +", 3, 0},
    };
    for (const ParseCase& c : cases) {
        Hotkey hotkey{99, 99};
        EXPECT_TRUE(Hotkey::parse(c.text, hotkey)) << c.text;
        EXPECT_EQ(hotkey, (Hotkey{c.modifiers, c.key})) << c.text;
    }
}

TEST(HotkeyParse, EmptyTextFailsWithZeros) {
    Hotkey hotkey{3, 67};
    EXPECT_FALSE(Hotkey::parse("", hotkey));
    EXPECT_EQ(hotkey, (Hotkey{0, 0}));
}

TEST(HotkeyParse, DisplayNamesThatDoNotComeBack) {
    // Captured texts of keys whose display name is not a parse name read back as key 0.
    for (int key : {13,  37,  38,  39,  40,  45,  46,  32,  8,  9,  186, 187,
                    189, 190, 191, 192, 219, 220, 221, 222, 19, 93, 107}) {
        Hotkey hotkey;
        ASSERT_TRUE(Hotkey::parse("Ctrl + Alt + " + key_display_name(key), hotkey)) << key;
        EXPECT_EQ(hotkey.key, 0) << key_display_name(key);
    }
    // Letters, digits, F1-F12 and a few named keys survive the way back.
    for (int key : {48, 57, 65, 90, 112, 123, 33, 34, 35, 36, 27, 144, 145}) {
        Hotkey hotkey;
        ASSERT_TRUE(Hotkey::parse("Shift + " + key_display_name(key), hotkey)) << key;
        EXPECT_EQ(hotkey, (Hotkey{kModShift, key})) << key_display_name(key);
    }
}

TEST(HotkeyParse, ExactNamesAreCaseSensitiveOnlyWhereLettersCannotReachThem) {
    EXPECT_EQ(key_of_parse_name("capslock键"), 20);
    EXPECT_EQ(key_of_parse_name("CAPSLOCK键"), 20);
    EXPECT_EQ(key_of_parse_name("a键"), 65);
    EXPECT_EQ(key_of_parse_name("break键"), 3);
    EXPECT_EQ(key_of_parse_name("Break键"), 0);
    EXPECT_EQ(key_of_parse_name("enter键"), 0);
    EXPECT_EQ(key_of_parse_name(""), 0);
}

TEST(KeyDisplayName, NamesByKey) {
    const std::pair<int, const char*> cases[] = {
        {8, "回退键"},
        {9, "Tab键"},
        {13, "Enter"},
        {19, "Pause Break"},
        {27, "ESC"},
        {32, "空格键"},
        {33, "Page Up"},
        {34, "Page Down"},
        {35, "End"},
        {36, "Home"},
        {37, "向左"},
        {38, "向上"},
        {39, "向右"},
        {40, "向下"},
        {45, "Insert"},
        {46, "Delete"},
        {48, "0"},
        {57, "9"},
        {65, "A"},
        {90, "Z"},
        {93, "右键菜单键"},
        {107, "+"},
        {112, "F1"},
        {123, "F12"},
        {144, "Num Lock"},
        {145, "Scroll Lock"},
        {186, ";"},
        {187, "="},
        {189, "-"},
        {190, "."},
        {191, "/"},
        {192, "`"},
        {219, "["},
        {220, "\\"},
        {221, "]"},
        {222, "'"},
        // No name: the modifier keys, the comma, F13 and beyond, keypad digits, unknown codes.
        {16, ""},
        {17, ""},
        {18, ""},
        {91, ""},
        {188, ""},
        {124, ""},
        {96, ""},
        {0, ""},
        {-1, ""},
        {100000, ""},
    };
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(key_display_name(key), name) << key;
    }
}

TEST(ModifierPrefix, KeepsTheOrderCtrlShiftAltWin) {
    EXPECT_EQ(modifier_prefix(0), "");
    EXPECT_EQ(modifier_prefix(kModAlt | kModCtrl), "Ctrl + Alt + ");
    EXPECT_EQ(modifier_prefix(15), "Ctrl + Shift + Alt + Win + ");
    EXPECT_EQ(modifier_prefix(kModWin | kModShift), "Shift + Win + ");
}

// One key event into a capture box: down or up, the modifiers held at that moment, the key.
struct KeyEvent {
    bool down;
    int held;
    int key;
};

std::string capture(std::initializer_list<KeyEvent> events) {
    HotkeyCapture box;
    for (const KeyEvent& e : events) {
        if (e.down) {
            box.press(e.held, e.key);
        } else {
            box.release(e.held, e.key);
        }
    }
    return box.text();
}

TEST(HotkeyCapture, CapturedKeysToDisplayTexts) {
    constexpr int ctrl = 17, alt = 18, shift = 16, win = 91;
    EXPECT_EQ(HotkeyCapture().text(), "无");
    // Ctrl, Alt, C down, then all up in any order.
    EXPECT_EQ(capture({{true, kModCtrl, ctrl},
                       {true, kModCtrl | kModAlt, alt},
                       {true, kModCtrl | kModAlt, 'C'},
                       {false, kModCtrl | kModAlt, 'C'},
                       {false, kModCtrl, alt},
                       {false, 0, ctrl}}),
              "Ctrl + Alt + C");
    EXPECT_EQ(capture({{true, kModCtrl, ctrl},
                       {true, kModCtrl | kModAlt, alt},
                       {true, kModCtrl | kModAlt, 'C'},
                       {false, kModAlt, ctrl},
                       {false, 0, alt},
                       {false, 0, 'C'}}),
              "Ctrl + Alt + C");
    // Modifiers alone end in "无".
    EXPECT_EQ(capture({{true, kModCtrl, ctrl},
                       {true, kModCtrl | kModShift, shift},
                       {false, kModCtrl, shift},
                       {false, 0, ctrl}}),
              "无");
    // While a modifier is still held the box shows the open combination.
    EXPECT_EQ(capture({{true, kModWin, win}}), "Win + ");
    EXPECT_EQ(capture({{true, kModShift, shift}, {true, kModShift, 116}}), "Shift + F5");
    EXPECT_EQ(capture({{true, 0, 120}, {false, 0, 120}}), "F9");
    EXPECT_EQ(capture({{true, kModAlt, alt}, {true, kModAlt, 13}, {false, kModAlt, 13}}),
              "Alt + Enter");
    // A key without a display name leaves only the modifiers, then nothing.
    EXPECT_EQ(capture({{true, 0, 188}, {false, 0, 188}}), "无");
    EXPECT_EQ(capture({{true, kModCtrl, ctrl}, {true, kModCtrl, 188}, {false, kModCtrl, 188}}),
              "Ctrl + ");
    // A new key press starts over.
    EXPECT_EQ(capture({{true, 0, 'A'}, {false, 0, 'A'}, {true, kModCtrl, ctrl}}), "Ctrl + ");
}

TEST(HotkeyTable, IdentifiersCountSuccessfulRegistrationsAndAreNeverReused) {
    HotkeyTable table;
    std::vector<int> ran;
    EXPECT_EQ(table.next_identifier(), 1);
    EXPECT_EQ(table.add({3, 67}, [&] { ran.push_back(1); }), 1);
    EXPECT_EQ(table.add({3, 81}, [&] { ran.push_back(2); }), 2);
    EXPECT_EQ(table.next_identifier(), 3);
    EXPECT_EQ(*table.find(2), (Hotkey{3, 81}));
    EXPECT_EQ(table.find(0), nullptr);
    EXPECT_EQ(table.find(3), nullptr);
    EXPECT_TRUE(table.run(2));
    EXPECT_TRUE(table.run(1));
    EXPECT_FALSE(table.run(0));
    EXPECT_FALSE(table.run(7));
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));
    // A handler that registers again while it runs.
    table.add({0, 120}, [&] { table.add({0, 121}, [] {}); });
    EXPECT_TRUE(table.run(3));
    EXPECT_EQ(table.next_identifier(), 5);
    table.boss_key_ids().push_back(1);
    table.quick_close_ids().push_back(0);
    EXPECT_EQ(table.boss_key_ids(), std::vector<int>{1});
    EXPECT_EQ(table.quick_close_ids(), std::vector<int>{0});
}

}  // namespace
}  // namespace yy
