/*
 * Reads folder settings, takes paths apart, filters the keys of number boxes and runs timed waits.
 * For a key, NumericKeyPress asks NumericKeyRefusal, which turns the key to half width, notes the
 * box's rule for the later check of the whole entry and returns a word; a word that is not empty
 * makes RefuseKey zero the key and tell the user. Folder reads take their file from App().IniFile,
 * so that must be set first. Waits that yield run the handler installed by SetDoEventsHandler
 * between short pauses.
 */
#include "core/modUtilitiesSettings.h"

#include "platform/MasterValue.h"

#include "core/NumberKeys.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/TariffPeriods.h"
#include "core/modGlobal.h"
#include "platform/KeyRefusal.h"
#include "platform/MessageService.h"
#include "platform/profile.h"

#include <chrono>
#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

namespace {

// A folder cut at 255 bytes would name another folder.
constexpr std::size_t kFolderBuffer = kMaxFolderLength + 1;

// Strips blanks and tabs only. The result is a view into s, so it is valid only as long as the
// text behind s.
std::string_view TrimSpaces(std::string_view s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Byte offset of the n-th character of a UTF-8 text (the end when n is past it).
size_t ByteOffset(std::string_view text, int n)
{
    size_t i = 0;
    for (int k = 0; k < n && i < text.size(); ++k) {
        // Passes one lead byte, then its continuation bytes (10xxxxxx). In "a０b" character 2
        // starts at byte 4: one byte for "a" and three for "０".
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

std::function<void()>& DoEventsHandler()
{
    // A function-local static is built on first use, so a handler can be installed at any point of
    // start-up.
    static std::function<void()> handler;
    return handler;
}

class SteadyWaitClock : public WaitClock {
public:
    int64_t NowMilliseconds() override
    {
        using namespace std::chrono;
        // steady_clock never goes back, so setting the system time neither shortens nor stretches
        // a wait.
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void Pause(int64_t milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

}  // namespace

// ---- Settings ----------------------------------------------------------------

std::string ReadFolderSetting(std::string_view section, std::string_view key, const std::string& defaultText)
{
    return GetPrivateProfileString(section, key, defaultText, kFolderBuffer, App().IniFile);
}

bool IsFolderTooLong(std::string_view folder)
{
    // Counts bytes, not characters: a kana takes three in UTF-8.
    return folder.size() > kMaxFolderLength;
}

std::string GetFolderSetting(std::string_view section, std::string_view key, const std::string& defaultFolder)
{
    // The empty default makes a missing key look like a blank one, so both fall through to
    // defaultFolder. The trimmed view points into the temporary text just read and must be copied
    // within this statement.
    std::string folder(TrimSpaces(ReadFolderSetting(section, key, "")));
    if (folder.empty()) folder = defaultFolder;
    // The default gets its "/" here too. When both texts are empty the result stays empty instead
    // of becoming the root "/".
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// ---- Paths and messages ------------------------------------------------------

std::string GetFileName(std::string_view path)
{
    size_t slash = path.rfind('/');
    // A path that ends with "/" gives an empty name.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string GetFileTitle(std::string_view path)
{
    std::string name = GetFileName(path);
    size_t dot = name.rfind('.');
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".ini" gives an empty title.
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string RemoveLastBackslash(std::string_view path)
{
    // Removes a single "/", so "/a//" becomes "/a/".
    if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

int ShowAccessError(std::string_view path, std::string_view errorText, const std::string& title)
{
    std::string prompt = RemoveLastBackslash(path);
    prompt += " にアクセスできません。\r\n\r\n";
    prompt += MasterErrorWords(std::string(errorText));
    return MsgBox(prompt, vb::vbRetryCancel + vb::vbCritical, title);
}

// ---- Lists -------------------------------------------------------------------

int32_t GetListItemData(const std::vector<int32_t>& itemData, int selectedIndex)
{
    // A selected entry whose data is 0 gives the same result as no selection.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(itemData.size())) return 0;
    return itemData[selectedIndex];
}

int FindItemData(const std::vector<int32_t>& itemData, int32_t value)
{
    for (size_t i = 0; i < itemData.size(); ++i)
        if (itemData[i] == value) return static_cast<int>(i);
    return -1;
}

// ---- Key filters -------------------------------------------------------------

int HalfWidthNumberKey(int key)
{
    // The full-width digits are consecutive code points, so the offset carries over: 0xFF15 gives
    // '5'.
    if (key >= 0xFF10 && key <= 0xFF19) return '0' + (key - 0xFF10);  // "０" to "９"
    switch (key) {
    case 0xFF0E: return '.';  // "．"
    case 0xFF0D:              // "－"
    case 0x2212:              // the minus sign
    case 0x30FC:              // "ー", what the minus key gives with a kana input method on
        return '-';
    default: return key;
    }
}

// Walks the UTF-8 text one character at a time. Only three-byte characters are mapped, because the
// codes HalfWidthNumberKey changes all take three bytes.
std::string HalfWidthNumberText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        int code = b;
        // A character cut off by the end of the text keeps its lead byte as code. That is 0x80 or
        // more, so the bytes are copied unchanged below.
        if (len == 3 && i + 2 < text.size())
            code = (b & 0x0F) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6 |
                   (static_cast<unsigned char>(text[i + 2]) & 0x3F);
        // "１" is EF BC 91, which decodes to 0xFF11 and becomes '1'.
        const int half = len == 3 ? HalfWidthNumberKey(code) : code;
        if (half < 0x80) out += static_cast<char>(half);
        else out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

std::string GroupingTemplate(std::string_view keyTemplate)
{
    // find returns the largest size_t when there is no point, so min then takes the whole template
    // as the integer part.
    const std::size_t point = std::min(keyTemplate.find('.'), keyTemplate.size());
    std::string whole;
    for (std::size_t i = 0; i < point; ++i) {
        // Counts back from the point: "-####0.0" becomes "-##,##0.0". The other two tests keep a
        // comma from leading, so "##0" and "-##0" stay as they are.
        if ((point - i) % 3 == 0 && i > 0 && keyTemplate[i - 1] != '-') whole += ',';
        whole += keyTemplate[i];
    }
    return whole + std::string(keyTemplate.substr(point));
}

namespace {

// What a number box takes, for the word that refuses a key.
std::string NumberBoxTakes(std::string_view format)
{
    std::vector<std::string> marks;
    if (format.find('.') != std::string_view::npos) marks.push_back("小数点 (.)");
    if (format.find('-') != std::string_view::npos) marks.push_back("マイナス (-)");
    if (format.find(',') != std::string_view::npos) marks.push_back("桁区切りのコンマ (,)");
    std::string takes = "この欄には数字";
    if (marks.size() == 1) takes += "と" + marks[0];
    // Two or more marks are joined with "、", the last with " と": a format with "." and "-" reads
    // 数字、小数点 (.) とマイナス (-).
    for (std::size_t i = 0; marks.size() > 1 && i < marks.size(); ++i)
        takes += (i + 1 == marks.size() ? " と" : "、") + marks[i];
    return takes + (marks.empty() ? "" : " ") + "だけを入力できます。";
}

}  // namespace

// Returns an empty word when the key is not refused. The key itself may change even then: a
// full-width digit becomes its half-width form, and a control key such as Enter becomes 0.
std::string NumericKeyRefusal(const TextEditState& edit, int& key, std::string_view format, double maximum)
{
    key = HalfWidthNumberKey(key);
    const std::string& text = edit.Text;
    // SelStart and SelLength count characters while text is UTF-8, so both ends are turned into
    // byte offsets before any cutting.
    const size_t selStart = ByteOffset(text, edit.SelStart);
    const size_t selEnd = ByteOffset(text, edit.SelStart + edit.SelLength);
    const std::string_view selected = std::string_view(text).substr(selStart, selEnd - selStart);
    const bool point = format.find('.') != std::string_view::npos;
    // A box that shows grouping commas takes them where they group.
    const bool grouping = format.find(',') != std::string_view::npos;
    NoteNumberBox(grouping, false);
    // This overload knows no minimum and notes minus infinity; the overload with a minimum notes
    // the rule again after calling it.
    NoteNumberRule({std::string(format), maximum, -std::numeric_limits<double>::infinity()});
    // The text as it would read with the key in place of the selection. The cast to char relies on
    // being called only for a half-width key.
    const auto candidate = [&] {
        std::string c = text.substr(0, selStart);
        c += static_cast<char>(key);
        return c + text.substr(selEnd);
    };

    if (key >= '0' && key <= '9') {
        // Every digit goes in, past the range or the decimals the box holds
        // too: a digit dropped would join those around it into another number.
        // The whole text is judged when the entry is committed (NumberEntryRefusal).
    } else if (key == ',' && grouping) {
        // Judged with the digits before it; the edit's end judges the groups after it.
        std::string word = GroupingRefusal(candidate(), true);
        if (word.empty()) NoteNumberBox(true, true);
        return word;
    } else if (key == '.') {
        if (!point) return "この欄には小数点 (.) は入力できません。整数で入力してください。";
        // A second point is taken when the selection replaces the first: in "1.5" with ".5"
        // selected, "." gives "1.".
        if (text.find('.') != std::string::npos && selected.find('.') == std::string_view::npos)
            return "小数点 (.) は一つだけ入力できます。";
    } else if (key == '-') {
        if (format.find('-') == std::string_view::npos) return "この欄にはマイナス (-) は入力できません。";
        if (!(text.empty() || (edit.SelStart == 0 && edit.SelLength > 0)))
            return "マイナス (-) は数の先頭にだけ入力できます。";
    } else if (key == vbKeyBack || key == vbKeyEscape) {
        // Backspace and Escape pass.
    } else if (key > 0 && key < 32) {
        // Enter and the other control keys end or move the entry: no character
        // goes in, and nothing was refused that a word could name.
        key = 0;
    } else {
        return NumberBoxTakes(format);
    }
    return {};
}

std::string NumericKeyRefusal(const TextEditState& edit, int& key, std::string_view format, double maximum,
                              double minimum)
{
    std::string word = NumericKeyRefusal(edit, key, format, maximum);
    // Must follow the call above, which notes the same format and maximum without the minimum.
    NoteNumberRule({std::string(format), maximum, minimum});
    // A range without negatives never takes "-": no number of it starts so.
    if (word.empty() && key == '-' && minimum >= 0) return "この欄にはマイナス (-) は入力できません。";
    return word;
}

void NumericKeyPress(const TextEditState& edit, int& key, std::string_view format, double maximum,
                     double minimum)
{
    const std::string word = NumericKeyRefusal(edit, key, format, maximum, minimum);
    if (!word.empty()) RefuseKey(key, word);
}

void RefuseKey(int& key, const std::string& word)
{
    key = 0;
    TellInputRefused(word);
}

bool CancelShiftSpace(int& keyCode, int shift)
{
    // Ctrl counts as well as Shift. A plain space or another key leaves keyCode as it was.
    if (keyCode == vbKeySpace && (shift & (vbShiftMask | vbCtrlMask)) != 0) {
        keyCode = 0;
        return true;
    }
    return false;
}

// ---- Timing and values ------------------------------------------------------

void SetDoEventsHandler(std::function<void()> handler) { DoEventsHandler() = std::move(handler); }

void WaitTime(int32_t milliseconds, bool yield)
{
    SteadyWaitClock clock;
    WaitTime(milliseconds, yield, clock);
}

void WaitTime(int32_t milliseconds, bool yield, WaitClock& clock)
{
    // Slices short enough for a progress window to stay responsive.
    constexpr int64_t kYieldSlice = 10;
    // The end is fixed once, so time spent in the handler or a pause that overruns counts towards
    // the wait. The sum is 64-bit and does not overflow for a large milliseconds.
    const int64_t end = clock.NowMilliseconds() + milliseconds;
    for (;;) {
        // Runs before the time is checked, so even a wait of 0 or less lets events run once.
        // Calling an empty std::function would throw, hence the test.
        if (yield && DoEventsHandler()) DoEventsHandler()();
        int64_t left = end - clock.NowMilliseconds();
        if (left <= 0) return;
        // With a handler that takes no time, a yielding wait of 25 ms pauses 10, 10 and 5. Without
        // yield the whole rest is one pause, and the loop goes round again if the clock shows it
        // ended early.
        clock.Pause(yield ? std::min(left, kYieldSlice) : left);
    }
}

int32_t ClampLong(double x)
{
    // NaN fails both limit tests below and would reach the cast, so it is thrown out here.
    if (std::isnan(x)) throw VrkError(RuntimeError::Overflow);
    if (x > 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (x < -2147483648.0) return std::numeric_limits<int32_t>::min();
    // The limits were tested first, so the cast stays in range. In the default rounding mode 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<int32_t>(std::nearbyint(x));
}
