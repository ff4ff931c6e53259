#pragma once
// Text that arrives other than by typing (the paste keys, the context menu's
// paste, the middle button, a drop, an input method's commit) goes through a
// box's key filter as if typed: each character is judged after the ones
// before it went in. A character the filter refuses refuses the whole text,
// and the box is left as it was. Text boxes and grid cells both use it.
#include <functional>
#include <string>

class QEvent;
class QWidget;
class QLineEdit;
class QString;

// The key filter: gets a character code, may change it; 0 or false drops it.
using CharFilter = std::function<bool(int& code)>;
// Reads a whole text before its characters meet the filter; may rewrite it.
using TextReader = std::function<QString(const QString& text)>;

// Refuses, with a word, a character that the work files' code page cannot
// hold (it would be stored as "?"): the code becomes 0. True when it passes.
bool KeepToCodePage(int& code);

// Inserts the text at the caret (over the selection) character by character
// through the filter, all of it or, when the filter refuses a character,
// nothing. Line breaks and other control characters are dropped. A number
// box's text is never cut at its limit, and a grouping box's commas must
// stand in their places once the text is in; otherwise nothing goes in.
void InsertFiltered(QLineEdit* box, const QString& text, const CharFilter& filter, const TextReader& reader = {});

// Takes over an event of the box that would put text in unfiltered; true when
// it was taken. Call from the box's event filter.
bool RoutePasteEvent(QLineEdit* box, QEvent* event, const CharFilter& filter, const TextReader& reader = {});

// Shows the word beside the entry (not the widget that has the focus): an
// entry left refused, or one the focus comes back to. Kept through keys, it
// stays while the user types elsewhere, until a press, the wheel or its time.
void ShowRefusalTipBeside(QWidget* entry, const std::string& word, bool keepThroughKeys);

// The tip that shows the word of a refusal beside the entry, while it shows;
// null otherwise. It covers nothing of its window a press may reach.
QWidget* ShownRefusalTip();
