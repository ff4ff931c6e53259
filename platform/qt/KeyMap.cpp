/*
 * Turns Qt key events and modifier sets into the vbKey codes and vb shift mask that the key
 * handlers compare against. Digits, letters and F1 to F12 are computed as offsets within their
 * run; other keys go through a switch, which gives 0 for what it does not list. The two functions
 * share no state and need no order of calls.
 */
#include "platform/qt/KeyMap.h"

#include <QKeyEvent>

int KeyCodeOf(const QKeyEvent* e)
{
    const int key = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    // Relies on consecutive codes on both sides: Qt::Key_7 gives vbKey0 + 7, or vbKeyNumpad0 + 7
    // with the keypad modifier.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return (keypad ? vbKeyNumpad0 : vbKey0) + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return vbKeyA + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    // Away from the keypad these three give 0, just as an unlisted key does.
    case Qt::Key_Asterisk: return keypad ? vbKeyMultiply : 0;
    case Qt::Key_Plus: return keypad ? vbKeyAdd : 0;
    case Qt::Key_Slash: return keypad ? vbKeyDivide : 0;
    case Qt::Key_Period: return keypad ? vbKeyDecimal : vbKeyPeriod;
    case Qt::Key_Minus: return keypad ? vbKeySubtract : vbKeyMinus;
    case Qt::Key_Comma: return vbKeyComma;
    default: return 0;
    }
}

int ShiftOf(Qt::KeyboardModifiers m)
{
    // The bits add up: Ctrl+Shift gives vbCtrlMask | vbShiftMask, while Meta or the keypad
    // modifier leaves no bit.
    int shift = 0;
    if (m & Qt::ShiftModifier) shift |= vbShiftMask;
    if (m & Qt::ControlModifier) shift |= vbCtrlMask;
    if (m & Qt::AltModifier) shift |= vbAltMask;
    return shift;
}
