#pragma once
// The one map from Qt's key events to the system's key codes and shift
// state (platform/KeyCodes.h), used by text boxes and grid cells alike.
#include "platform/KeyCodes.h"

#include <Qt>

class QKeyEvent;

// The key code of a key event; 0 for a key that has none.
int KeyCodeOf(const QKeyEvent* event);
// vbShiftMask, vbCtrlMask and vbAltMask of the modifiers.
int ShiftOf(Qt::KeyboardModifiers modifiers);
