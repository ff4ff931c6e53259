#pragma once
// What the key handlers of text boxes and grid cells see: the system's key
// codes (the key-down event; a handler consumes a key by setting it to 0),
// the character codes of the key-press event that have names, the shift
// state, and the text being edited. Windows compare with these names.
#include <string>

enum KeyCode : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,
    vbKey9 = 57,
    vbKeyA = 65,
    vbKeyZ = 90,
    vbKeyNumpad0 = 96,
    vbKeyNumpad9 = 105,
    vbKeyMultiply = 106,
    vbKeyAdd = 107,
    vbKeySubtract = 109,
    vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112,
    vbKeyF2 = 113,
    vbKeyF4 = 115,
    vbKeyF12 = 123,
    vbKeyComma = 188,
    vbKeyMinus = 189,
    vbKeyPeriod = 190,
};

// The shift state of key and mouse events, to combine.
enum ShiftState : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// A text being edited: its text and its selection, counted in characters.
struct TextEditState {
    std::string Text;
    int SelStart = 0;
    int SelLength = 0;
};
