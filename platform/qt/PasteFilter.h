#pragma once
// Text that arrives other than by typing (the paste keys, the context menu's
// paste, the middle button, a drop) goes through a box's key filter as if
// typed: each character is judged, after the ones before it went in, and what
// the filter refuses is dropped. Text boxes and grid cells both use it.
#include <functional>

class QEvent;
class QLineEdit;
class QString;

// The key filter: gets a character code, may change it; 0 or false drops it.
using CharFilter = std::function<bool(int& code)>;

// Inserts the text at the caret (over the selection) character by character
// through the filter. Line breaks and other control characters are dropped.
void InsertFiltered(QLineEdit* box, const QString& text, const CharFilter& filter);

// Takes over an event of the box that would put text in unfiltered; true when
// it was taken. Call from the box's event filter.
bool RoutePasteEvent(QLineEdit* box, QEvent* event, const CharFilter& filter);
