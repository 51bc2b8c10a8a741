#pragma once

class QKeyEvent;

namespace yy {

// The logical key code (a Windows virtual-key number) of a key event; 0 for keys without one.
// Shifted symbols give the code of their key ("!" is 1, ":" is the semicolon key), keypad keys
// their keypad codes.
int logical_key(const QKeyEvent& event);

// The modifiers (kModCtrl, ...) held while the event happens, a pressed modifier key included
// and a released one left out.
int held_modifiers(const QKeyEvent& event);

}  // namespace yy
