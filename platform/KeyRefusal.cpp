/*
 * Words the messages for refused input, passes them on and withdraws them. TellInputRefused
 * records a word and hands it to the registered hooks and the status line; InputRefusalPassed
 * takes it back once the entry concerned is in order. The checking functions only return a text,
 * empty when the input is acceptable, and leave the telling to their caller. The last word, the
 * count, the hooks and the notes on the number box are shared by the whole program.
 */
#include "platform/KeyRefusal.h"

#include "base/NumberText.h"
#include "base/cp932.h"
#include "platform/MessageService.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A static inside a function is built on first use, so it is ready even for a caller that runs
// during static initialisation. The other shared values here follow the same pattern.
std::string& LastWord()
{
    static std::string word;
    return word;
}

std::function<void(const std::string&)>& Tip()
{
    static std::function<void(const std::string&)> tip;
    return tip;
}

// Encodes one code point in one to four bytes. U+3042 takes the three-byte branch and becomes E3
// 81 82.
std::string Utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | c >> 6);
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | c >> 12);
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | c >> 18);
        s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

unsigned& TellCount()
{
    static unsigned count = 0;
    return count;
}

std::function<void()>& Told()
{
    static std::function<void()> told;
    return told;
}

}  // namespace

// Count and word are updated before the hooks run, so a hook that asks for LastInputRefusedWord or
// InputRefusedCount gets the new values.
void TellInputRefused(const std::string& word)
{
    ++TellCount();
    LastWord() = word;
    if (Told()) Told()();
    if (Tip()) Tip()(word);
    Messages().SetStatusMessage(word, vb::vbExclamation, false);
}

void SetInputRefusedTip(std::function<void(const std::string& word)> tip) { Tip() = std::move(tip); }

const std::string& LastInputRefusedWord() { return LastWord(); }

unsigned InputRefusedCount() { return TellCount(); }

// Repeats the tip alone; the count, the told hook and the status line are not touched.
void ShowInputRefusedTipAgain()
{
    if (Tip() && !LastWord().empty()) Tip()(LastWord());
}

namespace {
std::function<void(const std::string&)>& PassedHook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}
std::function<bool(const void*)>& Owner()
{
    static std::function<bool(const void*)> belongs;
    return belongs;
}
}  // namespace

// Without an owner hook every entry is taken to be the one refused. The word is not erased, so the
// tip can still be shown again afterwards.
void InputRefusalPassed(const void* entry)
{
    if (LastWord().empty() || (Owner() && !Owner()(entry))) return;
    ClearStatusMessage(LastWord());
    if (PassedHook()) PassedHook()(LastWord());
}

void SetInputRefusalPassedHook(std::function<void(const std::string& word)> hook) { PassedHook() = std::move(hook); }
void SetInputRefusalOwner(std::function<void()> told, std::function<bool(const void* entry)> belongs)
{
    Told() = std::move(told);
    Owner() = std::move(belongs);
}

// Judges only where the commas stand, not whether the characters between them are digits. With
// prefix set, "1,23" passes as unfinished typing; without it the same text is refused. "1234,567"
// is refused either way, for its first group of four.
std::string GroupingRefusal(std::string_view text, bool prefix)
{
    if (text.find(',') == std::string_view::npos) return {};
    static const std::string word = "桁区切りのコンマ (,) は、3桁ごとの区切りの位置にだけ入力できます。";
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && text[i] == '-') ++i;
    const std::size_t point = text.find('.', i);
    // Grouping belongs to the whole part, so a comma behind the point is refused at once.
    if (point != std::string_view::npos && text.find(',', point) != std::string_view::npos) return word;
    const std::string_view whole = text.substr(i, point == std::string_view::npos ? std::string_view::npos : point - i);
    // The groups between the commas: the first of 1 to 3 digits, the others of 3;
    // the last may still be short while it is being typed, unless a point follows.
    const bool lastOpen = prefix && point == std::string_view::npos;
    std::size_t start = 0;
    for (int group = 0;; ++group) {
        const std::size_t comma = whole.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? whole.size() : comma;
        std::size_t digits = end - start;
        const bool last = comma == std::string_view::npos;
        // At least one comma has been passed by now, so the last group is never also the first and
        // the rule of three digits applies to it.
        if (last) {
            while (digits > 0 && whole[start + digits - 1] == ' ') --digits;
            if (digits > 3 || (!lastOpen && digits != 3)) return word;
            return {};
        }
        if (group == 0 ? digits < 1 || digits > 3 : digits != 3) return word;
        start = comma + 1;
    }
}

namespace {
int& NumberNote()
{
    static int noted = kNoNumberBox;
    return noted;
}

std::optional<NumberRule>& RuleNote()
{
    static std::optional<NumberRule> rule;
    return rule;
}
}  // namespace

// Replaces the earlier flags but leaves a noted rule in place; ForgetNumberBoxNote clears both.
void NoteNumberBox(bool grouping, bool commaTaken)
{
    NumberNote() = kNumberBox | (grouping ? kGroupingBox : 0) | (commaTaken ? kCommaTaken : 0);
}
void ForgetNumberBoxNote()
{
    NumberNote() = kNoNumberBox;
    RuleNote().reset();
}
int NumberBoxNoted() { return NumberNote(); }

void NoteNumberRule(NumberRule rule) { RuleNote() = std::move(rule); }
// Points at the stored note itself: NoteNumberRule overwrites what it shows, and after
// ForgetNumberBoxNote it must no longer be used.
const NumberRule* NotedNumberRule() { return RuleNote() ? &*RuleNote() : nullptr; }

std::string UpToWord(double maximum)
{
    return "この欄には " + NumberText(maximum) + " までの数を入力できます。";
}

std::string NumberRangeWord(double minimum, double maximum)
{
    return "この欄には " + NumberText(minimum) + " から " + NumberText(maximum) + " までの数を入力できます。";
}

// Names the lower bound only when it is negative and finite. A range of -10 to 10 is given with
// both ends, one of 0 to 99 only as up to 99.
std::string RuleRangeWord(const NumberRule& rule)
{
    return rule.minimum < 0 && std::isfinite(rule.minimum) ? NumberRangeWord(rule.minimum, rule.maximum)
                                                           : UpToWord(rule.maximum);
}

// Joins the refused text, the reason and the value that stays. A blank refused text is left out, a
// blank kept value is called 空欄, and a reason that already ends by saying the value stays gets no
// second such ending.
std::string LeftRefusalWord(std::string_view refused, std::string_view why, std::string_view kept)
{
    std::string word;
    const std::size_t b = refused.find_first_not_of(' ');
    if (b != std::string_view::npos)
        word = "「" + std::string(refused.substr(b, refused.find_last_not_of(' ') - b + 1)) + "」は入力できません。";
    word += why;
    static constexpr std::string_view kKept = "のままです。";
    if (why.size() < kKept.size() || why.substr(why.size() - kKept.size()) != kKept)
        word += (kept.find_first_not_of(' ') == std::string_view::npos ? std::string("空欄") : std::string(kept)) + " " +
                std::string(kKept);
    return word;
}

// Checks characters, decimals and range in that order and returns the first objection. Blank text
// is accepted.
std::string NumberEntryRefusal(std::string_view text, const NumberRule& rule)
{
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    text = text.substr(b, text.find_last_not_of(' ') - b + 1);
    // Commas are read as the box's display here; where the user typed them the
    // box judges their places (GroupingRefusal).
    const bool grouping = rule.format.find(',') != std::string::npos;
    // Sign, digits (with the commas that group them), point, decimals: nothing else.
    std::string plain;
    std::size_t i = 0, digits = 0, decimals = 0;
    bool point = false;
    if (i < text.size() && text[i] == '-') plain += text[i++];
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            if (point) ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else if (!(c == ',' && grouping && !point)) {
            return RuleRangeWord(rule);
        }
        if (c != ',') plain += c;
    }
    // Catches a lone "-" or ".", which pass the loop without being a number.
    if (digits == 0) return RuleRangeWord(rule);
    const std::size_t formPoint = rule.format.find('.');
    // Counts the # and 0 places right after the format's point: "#,##0.00" has its point at 5 and
    // length 8, so 8 - 5 - 1 = 2 decimals are held. A further section after the decimals ends the
    // count.
    const std::size_t held = formPoint == std::string::npos
                                 ? 0
                                 : std::min(rule.format.find_first_not_of("#0", formPoint + 1), rule.format.size()) -
                                       formPoint - 1;
    // A decimal the field does not hold would be rounded away: not the number typed.
    if (point && formPoint == std::string::npos) return "この欄には小数点 (.) は入力できません。整数で入力してください。";
    if (decimals > held) return "この欄には小数点以下 " + std::to_string(held) + " 桁までの数を入力できます。";
    const double value = Val(plain);
    // The minimum is compared only when it is negative: with a minimum of 5, a typed 3 is not
    // refused here.
    if (value > rule.maximum || (rule.minimum < 0 && value < rule.minimum)) return RuleRangeWord(rule);
    // A negative number where the range has none.
    if (value < 0 && (rule.minimum >= 0 || rule.format.find('-') == std::string::npos)) return RuleRangeWord(rule);
    return {};
}

// Accepts the full-width digits U+FF10 to U+FF19 as well as the ASCII ones.
bool IsDigitKey(int key)
{
    return (key >= '0' && key <= '9') || (key >= 0xFF10 && key <= 0xFF19);
}

bool CodePageHolds(char32_t c)
{
    // The conversion gives "?" for a character it cannot hold. ASCII is let through first, or a
    // real question mark would look like such a failure.
    return c < 0x80 || cp932::ToSjis(Utf8(c)) != "?";
}

std::string CodePageRefusal(char32_t c)
{
    return "「" + Utf8(c) + "」はファイルに保存できない文字のため入力できません。";
}

// Counts a full-width character as two bytes, rounding down: 7 bytes are announced as 7 half-width
// or 3 full-width characters.
std::string ByteLimitWord(int bytes)
{
    return "この欄に入るのは半角 " + std::to_string(bytes) + " 文字 (全角 " + std::to_string(bytes / 2) +
           " 文字) までです。";
}

std::string RangeRefusalWord(std::string_view caption, std::string_view low, std::string_view high,
                             std::string_view kept)
{
    return std::string(caption) + "は " + std::string(low) + "～" + std::string(high) + " の範囲で入力してください。" +
           (kept.empty() ? std::string("空欄") : std::string(kept)) + " のままです。";
}

// For an input replaced by a permitted value, which held names; RangeRefusalWord is for one that
// left the old value standing.
std::string RangeLimitWord(std::string_view caption, std::string_view low, std::string_view high,
                           std::string_view held)
{
    return std::string(caption) + "は " + std::string(low) + "～" + std::string(high) + " の範囲で入力してください。" +
           std::string(held) + " にしました。";
}
