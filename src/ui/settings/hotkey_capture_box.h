#pragma once

class QLineEdit;

namespace yy {

// Turns a hotkey settings box into a capture box: read-only, "无" until keys are pressed into
// it, then the held modifiers and the pressed key as a hotkey text such as "Ctrl + Alt + C".
// Its context menu, mouse moves and double clicks are swallowed. Once per box.
void attach_capture(QLineEdit* box);

}  // namespace yy
