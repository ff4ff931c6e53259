#include "core/modUtilitiesSettings.h"

#include "core/NumberText.h"
#include "core/VrkError.h"
#include "core/modGlobal.h"
#include "platform/MessageService.h"
#include "platform/profile.h"

#include <chrono>
#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

namespace {

constexpr std::size_t kSettingBuffer = 256;
// A folder cut at 255 bytes would name another folder.
constexpr std::size_t kFolderBuffer = 4096;
constexpr long kLargestPlacementValue = 1000000;

std::string_view TrimSpaces(std::string_view s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::optional<int> ParsePlacementField(std::string_view field)
{
    field = TrimSpaces(field);
    if (field.empty()) return 0;
    bool negative = false;
    if (field.front() == '-' || field.front() == '+') {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    if (field.empty()) return std::nullopt;
    long v = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > kLargestPlacementValue) return std::nullopt;
    }
    return static_cast<int>(negative ? -v : v);
}

// Byte offset of the n-th character of a UTF-8 text (the end when n is past it).
size_t ByteOffset(std::string_view text, int n)
{
    size_t i = 0;
    for (int k = 0; k < n && i < text.size(); ++k) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

std::function<void()>& DoEventsHandler()
{
    static std::function<void()> handler;
    return handler;
}

class SteadyWaitClock : public WaitClock {
public:
    int64_t NowMilliseconds() override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void Pause(int64_t milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

}  // namespace

// ---- Window placement ----------------------------------------------------

std::string FormatPlacement(const FormPlacement& p)
{
    return std::to_string(p.Left) + "," + std::to_string(p.Top) + "," + std::to_string(p.Width) + "," +
           std::to_string(p.Height) + "," + std::to_string(p.State);
}

std::optional<FormPlacement> ParsePlacement(std::string_view text)
{
    if (TrimSpaces(text).empty()) return std::nullopt;
    int values[5] = {0, 0, 0, 0, 0};
    std::string_view rest = text;
    for (int i = 0; i < 5; ++i) {
        size_t comma = rest.find(',');
        std::optional<int> v = ParsePlacementField(rest.substr(0, comma));
        if (!v) return std::nullopt;
        values[i] = *v;
        if (comma == std::string_view::npos) {
            rest = {};
            break;
        }
        rest.remove_prefix(comma + 1);
        if (i == 4) return std::nullopt;  // a sixth field
    }
    FormPlacement p{values[0], values[1], values[2], values[3], values[4]};
    if (p.Width < 0 || p.Height < 0 || p.State < 0 || p.State > 2) return std::nullopt;
    return p;
}

void SaveFormPlacementValue(const std::string& section, const FormPlacement& placement)
{
    WritePrivateProfileString(section, "Window", FormatPlacement(placement), App().IniFile);
}

FormPlacement LoadFormPlacementValue(const std::string& section, const FormPlacement& current, bool sizable,
                                     bool restoreMinimizedAsNormal)
{
    std::string text =
        GetPrivateProfileString(section, "Window", FormatPlacement(current), kSettingBuffer, App().IniFile);
    std::optional<FormPlacement> saved = ParsePlacement(text);
    if (!saved) return current;
    FormPlacement result = current;
    result.Left = saved->Left;
    result.Top = saved->Top;
    if (sizable) {
        result.Width = saved->Width;
        result.Height = saved->Height;
        result.State = saved->State;
        if (restoreMinimizedAsNormal && result.State == 1) result.State = 0;
    }
    return result;
}

// ---- Settings ----------------------------------------------------------------

std::string GetFolderSetting(std::string_view section, std::string_view key, const std::string& defaultFolder)
{
    std::string folder(TrimSpaces(GetPrivateProfileString(section, key, "", kFolderBuffer, App().IniFile)));
    if (folder.empty()) folder = defaultFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// ---- Paths and messages ------------------------------------------------------

std::string GetFileName(std::string_view path)
{
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string GetFileTitle(std::string_view path)
{
    std::string name = GetFileName(path);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string RemoveLastBackslash(std::string_view path)
{
    if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

int ShowAccessError(std::string_view path, std::string_view errorText, const std::string& title)
{
    std::string prompt = RemoveLastBackslash(path);
    prompt += " にアクセスできません。\r\n\r\n";
    prompt += errorText;
    return MsgBox(prompt, vb::vbRetryCancel + vb::vbCritical, title);
}

// ---- Lists -------------------------------------------------------------------

int32_t GetListItemData(const std::vector<int32_t>& itemData, int selectedIndex)
{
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

void NumericKeyPress(const TextEditState& edit, int& key, std::string_view format, double maximum,
                     double minimum)
{
    const std::string& text = edit.Text;
    const size_t selStart = ByteOffset(text, edit.SelStart);
    const size_t selEnd = ByteOffset(text, edit.SelStart + edit.SelLength);
    const std::string_view selected = std::string_view(text).substr(selStart, selEnd - selStart);

    if (key >= '0' && key <= '9') {
        std::string candidate = text.substr(0, selStart);
        candidate += static_cast<char>(key);
        candidate += text.substr(selEnd);
        if (Val(candidate) > maximum) key = 0;
    } else if (key == '.') {
        if (format.find('.') == std::string_view::npos) key = 0;
        else if (text.find('.') != std::string::npos && selected.find('.') == std::string_view::npos) key = 0;
    } else if (key == '-') {
        if (format.find('-') == std::string_view::npos) key = 0;
        else if (!(text.empty() || (edit.SelStart == 0 && edit.SelLength > 0))) key = 0;
    } else if (key == 8 || key == 27) {
        // Backspace and Escape pass.
    } else {
        key = 0;
    }
}

bool CancelShiftSpace(int& keyCode, int shift)
{
    if (keyCode == 32 && (shift & 3) != 0) {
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
    const int64_t end = clock.NowMilliseconds() + milliseconds;
    for (;;) {
        if (yield && DoEventsHandler()) DoEventsHandler()();
        int64_t left = end - clock.NowMilliseconds();
        if (left <= 0) return;
        clock.Pause(yield ? std::min(left, kYieldSlice) : left);
    }
}

int32_t ClampLong(double x)
{
    if (std::isnan(x)) throw VrkError(RuntimeError::Overflow);
    if (x > 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (x < -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::nearbyint(x));
}
