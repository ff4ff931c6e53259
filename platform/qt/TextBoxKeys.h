#pragma once
// The key and focus events of a text box as the windows handle them. KeyDown
// sees a key first (the system's key code: 13 Enter, 27 Escape, 45 Insert,
// 46 Delete, 37-40 the arrows ...; the shift mask 1 Shift, 2 Ctrl, 4 Alt) and
// consumes it by setting the code to 0. KeyPress then gets the typed
// character (its code: 8 Backspace, 13 Enter, 27 Escape, else the Unicode
// value) and drops it by setting it to 0; text committed by an input method,
// pasted or dropped goes through KeyPress character by character too. Tab and
// Shift+Tab never reach KeyPress: they move the focus.
#include "core/modUtilitiesSettings.h"

#include <functional>

class QLineEdit;

struct TextBoxEvents {
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
};

// Installs the handlers on the box; they live as long as the box.
void InstallTextBoxEvents(QLineEdit* box, TextBoxEvents events);

// The box's text and selection, for NumericKeyPress.
TextEditState EditStateOf(const QLineEdit* box);

// Limits what can be typed or pasted into the box to this many Shift-JIS
// bytes: what was just entered is cut back, whole characters at a time.
void SetMaxByteLength(QLineEdit* box, int bytes);
