#pragma once
// The key and focus events of a text box as the windows handle them. KeyDown
// sees a key first (its key code and shift state, platform/KeyCodes.h, as a
// grid cell reports them) and consumes it by setting the code to 0. KeyPress
// then gets the typed character (its code: vbKeyBack, vbKeyReturn,
// vbKeyEscape, else the Unicode value) and drops it by setting it to 0; text
// committed by an input method, pasted or dropped goes through KeyPress
// character by character too. Tab and Shift+Tab never reach KeyPress: they
// move the focus.
#include "platform/KeyCodes.h"

#include <functional>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QString;

struct TextBoxEvents {
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    // Text pasted, dropped or committed by an input method, whole, before its
    // characters go to KeyPress; the handler may rewrite it.
    std::function<void(std::string& text)> TextArriving;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
};

// Installs the handlers on the box; they live as long as the box.
void InstallTextBoxEvents(QLineEdit* box, TextBoxEvents events);

// The box's text as the number it shows: a box whose key filter takes
// grouping commas and that holds one out of place ("1,00") gets back what it
// held when it got the focus, with the word, as leaving it does. For a window
// that reads a box the focus may not have left (a close, Enter on a button).
QString SettledText(QLineEdit* box);

// A number entry is judged whole when it is committed (Enter, Tab, leaving
// it, a window reading it as it closes): its key filter takes every digit,
// and notes its rule (platform/KeyRefusal.h NoteNumberRule), which the editing
// layer keeps on the editor. A text past the range, or not a number of the
// form, is refused whole: the entry keeps the value it had before, and the
// range is said at the commit. A number entry is never cut at its length
// limit while typing (the cut would make another number); a text longer than
// the limit is refused at the commit too.
// After the key filter of a box or cell judged a key (or refused it as the
// run of a refused key): the rule noted with the editor; a refused digit
// (a window's own filter) is noted, a key taken forgets it.
void NoteJudgedKey(QLineEdit* editor, int given, bool taken);
// The word of a refused digit or a cut, when the editor still shows what the
// refusal left; empty otherwise.
std::string EntryRefusedWord(const QLineEdit* editor);
// The figure as the user typed it: the editor's text with the keys refused
// since it last changed put in where they were typed ("2.5" where "." and
// "5" were refused after "2"); the text itself where no key stands refused.
QString TypedFigure(const QLineEdit* editor);
// What the commit of the editor's text meets: EntryRefusedWord, else, when
// the text is not `held` (what it held before the user's edit), the whole
// text judged by the editor's number rule and its length limit. `probe` runs
// the filter on a key that changes nothing (Backspace at the start) when no
// key of the edit reached it (a Delete alone), so that the rule is known.
std::string CommitRefusedWord(QLineEdit* editor, const QString& held, const std::function<void()>& probe);

// The box's text and selection, for NumericKeyPress.
TextEditState EditStateOf(const QLineEdit* box);

// Limits what can be typed or pasted into the box to this many Shift-JIS
// bytes: what was just entered is cut back, whole characters at a time.
void SetMaxByteLength(QLineEdit* box, int bytes);

// The multi-line form: line breaks stay and count as the CR LF they are
// stored as. Only what is typed or pasted is cut back; a text set through
// SetUnlimitedText keeps every byte, so a longer stored text loses nothing.
void SetMaxByteLength(QPlainTextEdit* box, int bytes);
void SetUnlimitedText(QPlainTextEdit* box, const QString& text);
// Shift-JIS bytes of a multi-line text with CR LF line breaks.
long MultiLineByteLength(const QString& text);
