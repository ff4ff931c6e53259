#pragma once
// Words of refused input, and the code page of the work files. A box keeps
// the run of its refused keys itself (TextBoxKeys, the grid): a key typed on
// where a character other than a digit was refused, with the box unchanged,
// is refused with the same word, so that the digits after a refused "."
// never join those before it ("850.75" as 85075).
#include <functional>
#include <string>
#include <string_view>

// A number entry (platform/qt TextBoxKeys, the grid) is judged whole when it
// is committed: while typing, a digit is never dropped, so the keys around a
// number past the range never make another number; the key filter refuses only
// keys that can never form a number of the field's form.
// Tells why a box refused or cut what was typed, pasted or committed by an
// input method, without stopping the typing: the tip the window layer shows
// beside the box, and the status bar with the exclamation sign.
void TellInputRefused(const std::string& word);
void SetInputRefusedTip(std::function<void(const std::string& word)> tip);
// The word told last, for the keys of a refused run.
const std::string& LastInputRefusedWord();
// How many words have been told: an action that told one refused something.
unsigned InputRefusedCount();
// Shows the tip of the word told last again, beside the box that has the
// focus now (the focus came back to the entry that refused).
void ShowInputRefusedTipAgain();
// An entry (its widget) was committed or left with nothing refused: the
// word told last no longer applies where it belongs to that entry (the one
// the user was in as it was told), and leaves the status bar and the tip
// where they still show it.
void InputRefusalPassed(const void* entry);
// The window layer's part: whose the word told last is, and what goes with
// it besides the status bar (the tip beside the box). `belongs` null: every
// entry's commit ends it.
void SetInputRefusalPassedHook(std::function<void(const std::string& word)> hook);
// `told` runs as each word is told (the window layer notes whose it is).
void SetInputRefusalOwner(std::function<void()> told, std::function<bool(const void* entry)> belongs);
// Whether a key is a digit, half- or full-width: a digit refused is a try of
// its own and starts no run.
bool IsDigitKey(int key);

// Grouping commas. A number box that shows its number with grouping commas
// takes them where they group ("1,000", "1,698,000") and reads them as the
// number shown. Why the text's commas are not in their grouping places
// ("1,0000", ",5", "1,5.2"), judged as a text still being typed (prefix) or
// as the text an edit ends with; empty when they are, or when it has none.
std::string GroupingRefusal(std::string_view text, bool prefix);
// What the key filter that judged the last key was: a number box's, one
// that takes grouping commas, and whether it took a comma. A number is never
// cut to fit its box (a paste past the box's limit is refused whole), and an
// edit in which the user typed or pasted a grouping comma is refused when it
// ends with a comma out of place. (Commas the box showed are only its
// display: digits added to "5,000,000" read as the digits.) The box forgets
// the note before its filter runs and reads it after.
enum NumberBoxNote : int { kNoNumberBox = 0, kNumberBox = 1, kGroupingBox = 2, kCommaTaken = 4 };
void NoteNumberBox(bool grouping, bool commaTaken);
void ForgetNumberBoxNote();
int NumberBoxNoted();

// What a number filter judges by: its key template ("-##.#", "###,###") and
// range. A minimum of 0 or more is the window's to judge; one below 0 is judged
// here with the maximum. The filter notes it with the box note; the editing
// layer keeps it with the entry and judges the whole text by it at the commit.
struct NumberRule {
    std::string format;
    double maximum = 0;
    double minimum = 0;
};
void NoteNumberRule(NumberRule rule);
// The rule noted since the box note was last forgotten, or null.
const NumberRule* NotedNumberRule();
// Why the text an entry is committed with is refused whole: not a number of
// the rule's form (a lone "-", a decimal the form does not hold) or past its
// range. Grouping commas are read as the display; their places are judged
// where the user typed one (GroupingRefusal). Empty when taken, and for an empty
// text (a blank is the window's to read).
std::string NumberEntryRefusal(std::string_view text, const NumberRule& rule);
// "この欄には 180 までの数を入力できます。"
std::string UpToWord(double maximum);
// "この欄には -90 から 60 までの数を入力できます。"
std::string NumberRangeWord(double minimum, double maximum);
// The range word of a rule: both ends where it reaches below 0.
std::string RuleRangeWord(const NumberRule& rule);
// What an entry refused as a click onto another cell or box left it says:
// the figure refused, why, and the value it keeps ("「25」は入力できません。
// この欄には 24 までの数を入力できます。22 のままです。"). Without a figure (a
// refused key left the entry as it was) the first sentence goes; a why that
// names the kept value already is not told it again.
std::string LeftRefusalWord(std::string_view refused, std::string_view why, std::string_view kept);

// What a number cell or box says when it brings a value typed past its
// range to the nearer limit: the field's caption, the range and the value
// it now holds ("計算年数は 1～30 の範囲で入力してください。1 にしました。").
std::string RangeLimitWord(std::string_view caption, std::string_view low, std::string_view high,
                           std::string_view held);
// What a cell of the maintenance program says when it refuses a value typed
// past its range: the caption, the range and the value it keeps
// ("Ｐo (設計値)は 0.5～1 の範囲で入力してください。0.70 のままです。").
std::string RangeRefusalWord(std::string_view caption, std::string_view low, std::string_view high,
                             std::string_view kept);

// Whether the work files' code page (CP932) holds the character, which would
// otherwise be stored as "?".
bool CodePageHolds(char32_t c);
// What a text box or cell says when it refuses a character the code page
// cannot hold, and when it refuses or cuts text past its field of this many
// Shift-JIS bytes.
std::string CodePageRefusal(char32_t c);
std::string ByteLimitWord(int bytes);
