/*
 * Translates Qt key events into Windows virtual-key numbers and kMod bits. logical_key tries the
 * keypad table first when Qt marks the event as keypad, then the main keyboard table.
 * held_modifiers starts from Qt's modifier state and corrects it for the key that caused the
 * event.
 */
#include "ui/settings/qt_key_code.h"

#include <QKeyEvent>
#include <map>

#include "desktop/hotkey.h"

namespace yy {

namespace {

// Returns -1 for keys without a keypad code of their own, which lets logical_key go on to
// main_key. Keypad Home, for instance, ends up as 36 like the main Home key.
int keypad_key(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Keypad digits run from 96, so 5 gives 96 + 5 = 101.
        return 96 + key - Qt::Key_0;
    }
    static const std::map<int, int> kKeypad = {
        {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
        {Qt::Key_Period, 110},   {Qt::Key_Slash, 111}, {Qt::Key_Enter, 13},
    };
    const auto found = kKeypad.find(key);
    return found == kKeypad.end() ? -1 : found->second;
}

// Qt's values for digits and capital letters are their ASCII codes, which are also the Windows key
// numbers: A is 65 in both.
int main_key(int key) {
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        return key;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // F1 to F24 are consecutive in both numberings: F5 gives 112 + 4 = 116.
        return 112 + key - Qt::Key_F1;
    }
    // Both symbols of a key map to one code, following the US layout, so a key yields the same
    // code with or without Shift. Plus and minus differ here from their keypad codes, which is why
    // the keypad lookup must come first.
    static const std::map<int, int> kKeys = {
        {Qt::Key_Backspace, 8},      {Qt::Key_Tab, 9},
        {Qt::Key_Backtab, 9},        {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},         {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17},       {Qt::Key_Alt, 18},
        {Qt::Key_Pause, 19},         {Qt::Key_CapsLock, 20},
        {Qt::Key_Escape, 27},        {Qt::Key_Space, 32},
        {Qt::Key_PageUp, 33},        {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},           {Qt::Key_Home, 36},
        {Qt::Key_Left, 37},          {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},         {Qt::Key_Down, 40},
        {Qt::Key_Insert, 45},        {Qt::Key_Delete, 46},
        {Qt::Key_Meta, 91},          {Qt::Key_Super_L, 91},
        {Qt::Key_Super_R, 92},       {Qt::Key_Menu, 93},
        {Qt::Key_NumLock, 144},      {Qt::Key_ScrollLock, 145},
        {Qt::Key_Semicolon, 186},    {Qt::Key_Colon, 186},
        {Qt::Key_Equal, 187},        {Qt::Key_Plus, 187},
        {Qt::Key_Comma, 188},        {Qt::Key_Less, 188},
        {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189},
        {Qt::Key_Period, 190},       {Qt::Key_Greater, 190},
        {Qt::Key_Slash, 191},        {Qt::Key_Question, 191},
        {Qt::Key_QuoteLeft, 192},    {Qt::Key_AsciiTilde, 192},
        {Qt::Key_BracketLeft, 219},  {Qt::Key_BraceLeft, 219},
        {Qt::Key_Backslash, 220},    {Qt::Key_Bar, 220},
        {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
        {Qt::Key_Apostrophe, 222},   {Qt::Key_QuoteDbl, 222},
        {Qt::Key_Exclam, '1'},       {Qt::Key_At, '2'},
        {Qt::Key_NumberSign, '3'},   {Qt::Key_Dollar, '4'},
        {Qt::Key_Percent, '5'},      {Qt::Key_AsciiCircum, '6'},
        {Qt::Key_Ampersand, '7'},    {Qt::Key_ParenLeft, '9'},
        {Qt::Key_ParenRight, '0'},
    };
    const auto found = kKeys.find(key);
    return found == kKeys.end() ? 0 : found->second;
}

// Gives 0 for ordinary keys, which makes the correction in held_modifiers do nothing for them.
int modifier_of_key(int key) {
    switch (key) {
        case Qt::Key_Control:
            return kModCtrl;
        case Qt::Key_Shift:
            return kModShift;
        case Qt::Key_Alt:
            return kModAlt;
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return kModWin;
        default:
            return 0;
    }
}

}  // namespace

int logical_key(const QKeyEvent& event) {
    if (event.modifiers() & Qt::KeypadModifier) {
        const int keypad = keypad_key(event.key());
        if (keypad >= 0) {
            return keypad;
        }
    }
    // Off the keypad an asterisk is Shift+8, so it counts as the 8 key. main_key's table has no
    // entry for it and would give 0.
    if (event.key() == Qt::Key_Asterisk) {
        return '8';
    }
    return main_key(event.key());
}

int held_modifiers(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    int modifiers = 0;
    modifiers |= held & Qt::ControlModifier ? kModCtrl : 0;
    modifiers |= held & Qt::ShiftModifier ? kModShift : 0;
    modifiers |= held & Qt::AltModifier ? kModAlt : 0;
    modifiers |= held & Qt::MetaModifier ? kModWin : 0;
    // Qt's state need not agree with the key just pressed or released, so that key's bit is
    // forced. With Alt held, pressing Ctrl gives kModAlt | kModCtrl, and releasing Ctrl gives
    // kModAlt alone.
    const int own = modifier_of_key(event.key());
    return event.type() == QEvent::KeyPress ? modifiers | own : modifiers & ~own;
}

}  // namespace yy
