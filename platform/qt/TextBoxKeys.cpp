#include "platform/qt/TextBoxKeys.h"

#include "base/ByteLength.h"
#include "platform/KeyRefusal.h"
#include "platform/MessageService.h"

#include <algorithm>
#include <optional>
#include <vector>
#include "platform/qt/EntryCommit.h"
#include "platform/qt/KeyMap.h"
#include "platform/qt/PasteFilter.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

namespace {

// Properties of an editor: the word of a refused digit and the text it left,
// and whether a number filter judged its keys.
constexpr const char* kRefusedWord = "vrkEntryRefusedWord";
constexpr const char* kRefusedText = "vrkEntryRefusedText";
constexpr const char* kNumberEntry = "vrkNumberEntry";
// The number rule the filter judged the last key by, and the box's own
// character limit, lifted while a number is typed.
constexpr const char* kRuleFormat = "vrkNumberFormat";
constexpr const char* kRuleMaximum = "vrkNumberMaximum";
constexpr const char* kRuleMinimum = "vrkNumberMinimum";
constexpr const char* kNumberChars = "vrkNumberChars";
// Set once a filter judged a key of the editor: its rule, if any, is known.
constexpr const char* kKeysJudged = "vrkKeysJudged";
// The keys refused in a row with the editor unchanged, and the editor's text,
// caret and selection as they were refused: the figure the user typed.
constexpr const char* kTypedKeys = "vrkTypedKeys";
constexpr const char* kTypedAt = "vrkTypedAt";

// The text, caret and selection of an editor, as one value to compare.
QString EditorPlace(const QLineEdit* e)
{
    return e->text() + QChar(0) + QString::number(e->cursorPosition()) + QChar(0) +
           QString::number(e->selectionStart()) + QChar(0) + QString::number(e->selectionLength());
}

// A printable key refused with the editor left as it was joins those
// refused before it at the same place; any change of the editor starts anew.
void NoteTypedKey(QLineEdit* editor, int given, bool taken)
{
    if (taken || given < 32 || given == 127) {
        editor->setProperty(kTypedKeys, QVariant());
        return;
    }
    const QString at = EditorPlace(editor);
    QString keys = editor->property(kTypedAt).toString() == at ? editor->property(kTypedKeys).toString() : QString();
    const char32_t c = char32_t(given);
    keys += QString::fromUcs4(&c, 1);
    editor->setProperty(kTypedKeys, keys);
    editor->setProperty(kTypedAt, at);
}

void NoteEntryRefused(QLineEdit* editor, const std::string& word, const QString& text)
{
    editor->setProperty(kRefusedWord, QString::fromStdString(word));
    editor->setProperty(kRefusedText, text);
}

// The rule the filter just noted, kept with the editor for its commit.
void KeepNotedRule(QLineEdit* editor)
{
    if (const NumberRule* rule = NotedNumberRule()) {
        editor->setProperty(kRuleFormat, QString::fromStdString(rule->format));
        editor->setProperty(kRuleMaximum, rule->maximum);
        editor->setProperty(kRuleMinimum, rule->minimum);
    }
}

}  // namespace

void NoteJudgedKey(QLineEdit* editor, int given, bool taken)
{
    if (!editor) return;
    editor->setProperty(kKeysJudged, true);
    if (NumberBoxNoted() != kNoNumberBox) {
        editor->setProperty(kNumberEntry, true);
        // A key past the box's character limit would be dropped unseen, joining
        // those around it into another number: the limit is judged at the commit.
        if (editor->maxLength() < 32767) {
            // Setting the limit sets the text again: the caret and selection are kept.
            const int cursor = editor->cursorPosition();
            const int from = editor->selectionStart(), length = editor->selectionLength();
            editor->setProperty(kNumberChars, editor->maxLength());
            editor->setMaxLength(32767);
            if (from >= 0 && length > 0)
                editor->setSelection(cursor == from ? from + length : from, cursor == from ? -length : length);
            else
                editor->setCursorPosition(cursor);
        }
    }
    KeepNotedRule(editor);
    NoteTypedKey(editor, given, taken);
    if (taken) {
        editor->setProperty(kRefusedWord, QVariant());
    } else if (IsDigitKey(given)) {
        NoteEntryRefused(editor, LastInputRefusedWord(), editor->text());
    }
}

std::string EntryRefusedWord(const QLineEdit* editor)
{
    if (!editor) return {};
    const QVariant word = editor->property(kRefusedWord);
    if (!word.isValid() || editor->property(kRefusedText).toString() != editor->text()) return {};
    return word.toString().toStdString();
}

QString TypedFigure(const QLineEdit* editor)
{
    if (!editor) return {};
    const QString text = editor->text();
    const QString keys = editor->property(kTypedKeys).toString();
    if (keys.isEmpty() || editor->property(kTypedAt).toString() != EditorPlace(editor)) return text;
    const int from = editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
    const int length = editor->hasSelectedText() ? int(editor->selectedText().size()) : 0;
    return text.left(from) + keys + text.mid(from + length);
}

namespace {

long SjisBytes(const QString& s)
{
    return GetByteLength(s.toStdString());
}

// Cuts what was just typed or pasted (the text before the caret) until the
// whole text fits the byte limit: full-width text stops at the limit. A
// number entry is not cut: its length is judged with its number at the commit.
class ByteLimitValidator : public QValidator {
public:
    ByteLimitValidator(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int& pos) const override
    {
        for (char32_t c : input.toUcs4())
            if (!CodePageHolds(c)) {
                TellInputRefused(CodePageRefusal(c));
                return Invalid;
            }
        if (SjisBytes(input) <= limit_) return Acceptable;
        auto* box = qobject_cast<QLineEdit*>(parent());
        if (box && box->property(kNumberEntry).toBool()) return Acceptable;
        TellInputRefused(ByteLimitWord(limit_));
        while (SjisBytes(input) > limit_ && pos > 0) {
            int n = pos >= 2 && input[pos - 1].isLowSurrogate() ? 2 : 1;
            input.remove(pos - n, n);
            pos -= n;
        }
        return SjisBytes(input) > limit_ ? Invalid : Acceptable;
    }
    int Limit() const { return limit_; }

private:
    int limit_;
};

// The length a number entry's text may have: its validator's bytes or its own
// character limit; 0 when it has none.
int NumberEntryLimit(const QLineEdit* editor)
{
    if (const auto* v = dynamic_cast<const ByteLimitValidator*>(editor->validator()); v && v->Limit() > 0)
        return v->Limit();
    return editor->property(kNumberChars).toInt();
}

}  // namespace

std::string CommitRefusedWord(QLineEdit* editor, const QString& held, const std::function<void()>& probe)
{
    if (!editor) return {};
    const QString text = editor->text();
    // The number as it stands first: past the range, the range is what is said.
    if (text != held) {
        if (!editor->property(kKeysJudged).toBool() && probe) {
            ForgetNumberBoxNote();
            probe();
            KeepNotedRule(editor);
        }
        if (const QVariant format = editor->property(kRuleFormat); format.isValid()) {
            const NumberRule rule{format.toString().toStdString(), editor->property(kRuleMaximum).toDouble(),
                                  editor->property(kRuleMinimum).toDouble()};
            if (std::string word = NumberEntryRefusal(text.toStdString(), rule); !word.empty()) return word;
            if (const int limit = NumberEntryLimit(editor); limit > 0 && SjisBytes(text) > limit)
                return ByteLimitWord(limit);
        }
    }
    return EntryRefusedWord(editor);
}

namespace {

class TextBoxFilter : public QObject {
public:
    TextBoxFilter(QLineEdit* box, TextBoxEvents events) : QObject(box), box_(box), events_(std::move(events))
    {
        setObjectName(QString::fromLatin1(kFilterName));
        // The user's edits come as textEdited just before textChanged; a text
        // the program sets comes alone, and is the value a refusal keeps. What
        // the input layer itself puts back while handling the user's keys (a
        // refused paste) is no such value.
        connect(box, &QLineEdit::textEdited, this, [this] {
            edited_ = userChange_ = true;
            pendingWord_.clear();
        });
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (userChange_) {
                userChange_ = false;
                return;
            }
            if (handlingInput_ > 0) return;
            committed_ = text;
            edited_ = false;
            pendingWord_.clear();  // the program put another text in: no refused key stands before it
        });
        RegisterEntry(box, {[this] { return SettleForAction(); },
                            [this] {
                                box_->setFocus(Qt::OtherFocusReason);
                                box_->selectAll();
                            },
                            [this] {
                                // Left after all: what leaving it does.
                                if (!returning_) return;
                                returning_ = false;
                                if (events_.LostFocus) events_.LostFocus();
                            },
                            {}});
    }
    static constexpr const char* kFilterName = "vrkTextBoxFilter";

    // A grouping number box left with a comma out of place ("1,00") gets back
    // what it held when it got the focus, with the word: the number shown is
    // never read from a misplaced comma.
    // A number box committed (Enter, Tab, left, read as its window closes)
    // with a text past its range or not a number of its form, or after a
    // refused digit with its text as the refusal left it, gets back the
    // value it had before, with the word.
    bool KeepValueBeforeRefusal()
    {
        const std::string word = CommitRefusedWord(box_, edited_ ? committed_ : box_->text(), [this] {
            if (!events_.KeyPress) return;
            // Backspace at the start: a key that changes nothing, for the filter's rule.
            const int at = box_->cursorPosition();
            box_->deselect();
            box_->setCursorPosition(0);
            int key = vbKeyBack;
            events_.KeyPress(key);
            box_->setCursorPosition(at);
        });
        if (word.empty()) return false;
        const QString refused = TypedFigure(box_);
        box_->setProperty(kRefusedWord, QVariant());
        box_->setProperty(kTypedKeys, QVariant());
        box_->setText(committed_);
        box_->selectAll();
        edited_ = false;
        TellInputRefused(word);
        NoteRefusedFigure(box_, refused.toStdString(), committed_.toStdString());
        return true;
    }

    bool KeepGroupingInPlace()
    {
        if (!grouping_) return false;
        grouping_ = false;
        const std::string word = GroupingRefusal(box_->text().toStdString(), false);
        if (word.empty()) return false;
        TellInputRefused(word);
        box_->setText(atFocus_);
        return true;
    }

    // A key, a paste or an input method's text refused with the box left as
    // it was: the commit right after it (Enter, Tab, a button, leaving the
    // box) enters nothing and says the word again, so that what is typed next
    // goes into this box too.
    bool TellPendingRefusal()
    {
        if (pendingWord_.empty()) return false;
        const std::string word = pendingWord_;
        pendingWord_.clear();
        TellInputRefused(word);
        // The figure typed, where keys of it were refused: not the text they left.
        const QString typed = TypedFigure(box_);
        box_->setProperty(kTypedKeys, QVariant());
        NoteRefusedFigure(box_, typed == box_->text() ? std::string() : typed.toStdString(),
                          box_->text().toStdString());
        box_->selectAll();
        return true;
    }

    // The entry committed by an action elsewhere (a press, a button's keys,
    // the window closing); true when it refused, the word said.
    bool SettleForAction()
    {
        bool refused = KeepValueBeforeRefusal();
        refused = KeepGroupingInPlace() || refused;
        if (refused) pendingWord_.clear();
        refused = TellPendingRefusal() || refused;
        // Left for another window, whose action on this one commits it: what leaving it does.
        if (!refused && away_) {
            away_ = false;
            edited_ = false;
            if (events_.LostFocus) events_.LostFocus();
        }
        if (!refused) InputRefusalPassed(box_);
        return refused;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_ || !TypesText(event)) return Filter(watched, event);
        // What the user typed, pasted or dropped and the box refused, the box as it was.
        const unsigned told = InputRefusedCount();
        const QString was = box_->text();
        const bool taken = Filter(watched, event);
        if (InputRefusedCount() != told && box_->text() == was) pendingWord_ = LastInputRefusedWord();
        return taken;
    }

private:
    static bool TypesText(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste)) return true;
            return key->text().size() == 1 && key->text().at(0).isPrint() &&
                   !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        }
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::ContextMenu: return true;
        case QEvent::MouseButtonRelease: return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
        default: return false;
        }
    }

    bool Filter(QObject* watched, QEvent* event)
    {
        if (watched != box_) {
            // The window closing reads its boxes: an entry not yet judged is judged first.
            if (event->type() == QEvent::Close && edited_) {
                KeepValueBeforeRefusal();
                KeepGroupingInPlace();
            }
            return false;
        }
        // The user's input: keys, an input method's text, a paste or a drop.
        const QEvent::Type type = event->type();
        const bool input = type == QEvent::KeyPress || type == QEvent::InputMethod || type == QEvent::Drop ||
                           type == QEvent::ContextMenu || type == QEvent::MouseButtonRelease;
        struct Handling {
            int& depth;
            bool on;
            Handling(int& d, bool o) : depth(d), on(o) { depth += on; }
            ~Handling() { depth -= on; }
        } handling(handlingInput_, input);
        if (events_.KeyPress && RoutePasteEvent(box_, event, [this](int& code) { return Judge(code, false); }, Reader()))
            return true;
        switch (event->type()) {
        case QEvent::KeyPress: return KeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod: return InputMethod(static_cast<QInputMethodEvent*>(event));
        case QEvent::FocusIn:
            // Back from another window or a popup: the entry goes on as it was left.
            if (away_) {
                away_ = false;
                return false;
            }
            run_.reset();
            pendingWord_.clear();
            box_->setProperty(kTypedKeys, QVariant());  // a figure typed anew
            atFocus_ = committed_ = box_->text();
            grouping_ = false;
            edited_ = false;
            WatchClosing();
            if (returning_) {
                returning_ = false;
                return false;
            }
            if (events_.GotFocus) {
                // After the box's own handling, which may select or place the caret.
                box_->event(event);
                events_.GotFocus();
                return true;
            }
            return false;
        case QEvent::FocusOut: {
            // An open menu or list takes the focus for a while: the entry
            // stays as typed, judged by what the menu does (an exit closes
            // the window and commits it there).
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason || FocusLeftForAnotherWindow(box_, reason)) {
                away_ = true;
                return false;
            }
            run_.reset();
            const unsigned told = InputRefusedCount();
            bool refused = KeepValueBeforeRefusal();
            refused = KeepGroupingInPlace() || refused;
            // A refusal said already names the figure; a pending key's word adds nothing to it.
            if (refused) pendingWord_.clear();
            if (reason == Qt::MouseFocusReason) refused = TellPendingRefusal() || refused;
            pendingWord_.clear();
            edited_ = false;
            // Refused as a press took the focus: the press is taken back and
            // the focus comes back, so the box was never left.
            if (refused && EntryRefusedAsFocusLeft(box_)) {
                returning_ = true;
                return false;
            }
            bool handled = false;
            if (events_.LostFocus) {
                box_->event(event);
                events_.LostFocus();
                handled = true;
            }
            // Refused as a press took the focus: the press is taken back.
            if (InputRefusedCount() != told) EntryRefusedAsFocusLeft(box_);
            else InputRefusalPassed(box_);
            return handled;
        }
        default: return false;
        }
    }

private:
    // The box's window and the work-area frame it sits in: closing either reads the box.
    void WatchClosing()
    {
        for (QWidget* w = box_->parentWidget(); w; w = w->parentWidget()) {
            if (!w->isWindow() && !qobject_cast<QMdiSubWindow*>(w)) continue;
            if (std::find(watched_.begin(), watched_.end(), w) != watched_.end()) continue;
            watched_.emplace_back(w);
            w->installEventFilter(this);
        }
    }

    bool KeyPress(QKeyEvent* e)
    {
        const bool ends = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Tab ||
                          e->key() == Qt::Key_Backtab;
        if (ends) run_.reset();
        // Enter or Tab with a number refused whole enters nothing: the box keeps its value and stays.
        if (ends && KeepValueBeforeRefusal()) {
            pendingWord_.clear();
            return true;
        }
        // So does Enter or Tab right after a refused key: the box is where the next keys go.
        if (ends && TellPendingRefusal()) return true;
        // Committed as typed: a word of an earlier refusal no longer applies.
        if (ends) InputRefusalPassed(box_);
        if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
            pendingWord_.clear();
        if (e->text().size() != 1 || !e->text().at(0).isPrint()) run_.reset();
        if (events_.KeyDown) {
            int code = KeyCodeOf(e);
            if (code != 0) {
                events_.KeyDown(code, ShiftOf(e->modifiers()));
                if (code == 0) {
                    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
                        committed_ = box_->text();
                        edited_ = false;
                    }
                    return true;
                }
            }
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            committed_ = box_->text();
            edited_ = false;
        }
        // Tab and Shift+Tab move the focus; no key filter sees them.
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) return false;
        if (!events_.KeyPress) return false;
        const QString text = e->text();
        if (text.size() != 1 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        int ascii = text.at(0).unicode();
        if (!Judge(ascii)) return true;
        if (ascii != text.at(0).unicode()) {
            box_->insert(QString(QChar(ascii)));
            return true;
        }
        return false;
    }

    bool InputMethod(QInputMethodEvent* e)
    {
        if (!events_.KeyPress || e->commitString().isEmpty()) return false;
        // Each accepted character goes in before the next is judged.
        InsertFiltered(box_, e->commitString(), [this](int& code) { return Judge(code); }, Reader());
        return true;
    }

    TextReader Reader() const
    {
        if (!events_.TextArriving) return {};
        return [this](const QString& text) {
            std::string s = text.toStdString();
            events_.TextArriving(s);
            return QString::fromStdString(s);
        };
    }

    // The window's key filter, then the code page every record field is stored
    // in. A key typed on where a character other than a digit was refused, the
    // box unchanged, is refused with it: the digits after a refused "." never
    // join those before it, and "B1" or "-5" never lose their first key to
    // become 1 or 5. A key that edits or moves (Backspace, Delete, an arrow)
    // ends the run, as does leaving the box; a paste is an action of its own.
    bool Judge(int& code, bool typed = true)
    {
        const int given = code;
        const TextEditState state = EditStateOf(box_);
        if (typed && given >= 32 && run_ && SameState(*run_, state)) {
            code = 0;
            TellInputRefused(LastInputRefusedWord());
            NoteJudgedKey(box_, given, false);
            return false;
        }
        ForgetNumberBoxNote();
        events_.KeyPress(code);
        if (NumberBoxNoted() & kCommaTaken) grouping_ = true;
        const bool taken = code != 0 && KeepToCodePage(code);
        if (typed || taken) NoteJudgedKey(box_, given, taken);
        if (taken) edited_ = true;
        if (given >= 32) run_.reset();
        if (!taken && typed && given >= 32 && !IsDigitKey(given)) run_ = state;
        return taken;
    }

    static bool SameState(const TextEditState& a, const TextEditState& b)
    {
        return a.Text == b.Text && a.SelStart == b.SelStart && a.SelLength == b.SelLength;
    }

    QLineEdit* box_;
    TextBoxEvents events_;
    std::optional<TextEditState> run_;  // the box as a non-digit key was refused
    QString atFocus_;                    // the text when the box got the focus
    QString committed_;                  // the text as the focus came or Enter last passed
    bool grouping_ = false;              // a grouping comma was typed or pasted since the focus came
    bool edited_ = false;                // the user changed the text since committed_
    std::string pendingWord_;            // the word of a refused key, the box unchanged since
    bool returning_ = false;             // refused as a press took the focus, which comes back
    bool away_ = false;                  // the focus went to another window or a popup, the entry as typed
    bool userChange_ = false;            // the change being reported is the user's
    int handlingInput_ = 0;              // inside the handling of one of the box's events
    std::vector<QPointer<QWidget>> watched_;  // the windows whose closing judges the entry
};

}  // namespace

void SetMaxByteLength(QLineEdit* box, int bytes)
{
    box->setValidator(bytes > 0 ? new ByteLimitValidator(bytes, box) : nullptr);
}

namespace {
constexpr const char* kUnlimited = "vrkUnlimitedText";
}

long MultiLineByteLength(const QString& text)
{
    const std::string bytes = text.toStdString();
    return GetByteLength(bytes) + long(std::count(bytes.begin(), bytes.end(), '\n'));
}

void SetMaxByteLength(QPlainTextEdit* box, int bytes)
{
    QObject::connect(box->document(), &QTextDocument::contentsChange, box, [box, bytes](int position, int, int added) {
        if (bytes <= 0 || added <= 0 || box->property(kUnlimited).toBool()) return;
        const QString text = box->toPlainText();
        const int end = std::min(int(text.size()), position + added);
        if (end <= position) return;
        for (char32_t c : text.mid(position, end - position).toUcs4())
            if (!CodePageHolds(c) && c != QChar::ParagraphSeparator && c != QChar::LineSeparator) {
                // What came in is refused whole.
                TellInputRefused(CodePageRefusal(c));
                QTextCursor cut(box->document());
                cut.setPosition(position);
                cut.setPosition(end, QTextCursor::KeepAnchor);
                cut.removeSelectedText();
                return;
            }
        if (MultiLineByteLength(text) <= bytes) return;
        TellInputRefused(ByteLimitWord(bytes));
        // Keep the longest head of what came in that fits, whole characters at a time.
        int keep = end;
        while (keep > position && MultiLineByteLength(text.left(keep) + text.mid(end)) > bytes) {
            keep -= keep - position >= 2 && text[keep - 1].isLowSurrogate() ? 2 : 1;
        }
        QTextCursor cut(box->document());
        cut.setPosition(keep);
        cut.setPosition(end, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    });
}

void SetUnlimitedText(QPlainTextEdit* box, const QString& text)
{
    box->setProperty(kUnlimited, true);
    box->setPlainText(text);
    box->setProperty(kUnlimited, false);
}

void InstallTextBoxEvents(QLineEdit* box, TextBoxEvents events)
{
    box->installEventFilter(new TextBoxFilter(box, std::move(events)));
}

QString SettledText(QLineEdit* box)
{
    if (auto* filter = box->findChild<QObject*>(QString::fromLatin1(TextBoxFilter::kFilterName),
                                                Qt::FindDirectChildrenOnly))
    {
        static_cast<TextBoxFilter*>(filter)->KeepValueBeforeRefusal();
        static_cast<TextBoxFilter*>(filter)->KeepGroupingInPlace();
    }
    return box->text();
}

TextEditState EditStateOf(const QLineEdit* box)
{
    TextEditState s;
    s.Text = box->text().toStdString();
    if (box->hasSelectedText()) {
        s.SelStart = box->selectionStart();
        s.SelLength = box->selectionLength();
    } else {
        s.SelStart = box->cursorPosition();
    }
    return s;
}
