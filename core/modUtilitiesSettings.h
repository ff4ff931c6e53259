#pragma once
// The window-free part of the shared window helpers: the placement value a
// window keeps in the settings, folders read from the settings, path and list
// helpers, the key filters of number fields, timed waits and value helpers.
// The windows apply what these compute.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// ---- Window placement ----------------------------------------------------

// Left, top, width and height in pixels (the normal, restored rectangle) and
// the state: 0 normal, 1 minimised, 2 maximised.
struct FormPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int State = 0;
    bool operator==(const FormPlacement&) const = default;
};

// "left,top,width,height,state" without spaces.
std::string FormatPlacement(const FormPlacement& placement);

// Up to five comma-separated integers; a missing field reads as 0. Nothing
// when the text is empty, has more than five fields, a field that is not an
// integer of sensible size, a negative size or a state other than 0, 1 or 2.
std::optional<FormPlacement> ParsePlacement(std::string_view text);

// Writes the placement to key "Window" of the section in App().IniFile.
void SaveFormPlacementValue(const std::string& section, const FormPlacement& placement);

// The placement to give a window that is now at `current`, from key "Window"
// of the section: the saved position always; the saved size and state only
// for a sizable window, a saved minimised state becoming normal when
// restoreMinimizedAsNormal is set. A missing or malformed value leaves the
// window as it is.
FormPlacement LoadFormPlacementValue(const std::string& section, const FormPlacement& current, bool sizable,
                                     bool restoreMinimizedAsNormal);

// ---- Settings ----------------------------------------------------------------

// A folder from App().IniFile: trimmed and ending with "/"; the default when
// the key is missing or blank.
std::string GetFolderSetting(std::string_view section, std::string_view key, const std::string& defaultFolder);

// ---- Paths and messages ------------------------------------------------------

// The part after the last "/", or the whole path when it has none.
std::string GetFileName(std::string_view path);
// GetFileName without its last extension.
std::string GetFileTitle(std::string_view path);
// The path without a trailing "/", except the root "/" itself.
std::string RemoveLastBackslash(std::string_view path);
// "<path> にアクセスできません。" with the error text, Retry and Cancel; returns
// the button chosen (vb::vbRetry or vb::vbCancel).
int ShowAccessError(std::string_view path, std::string_view errorText, const std::string& title);

// ---- Lists -------------------------------------------------------------------

// The item data of the selected entry (index from 0, -1 for none); 0 when the
// list is empty or nothing is selected.
int32_t GetListItemData(const std::vector<int32_t>& itemData, int selectedIndex);
// Index of the first entry whose item data is the value; -1 when none.
int FindItemData(const std::vector<int32_t>& itemData, int32_t value);

// ---- Key filters -------------------------------------------------------------

// A text being edited: its text and its selection, counted in characters.
struct TextEditState {
    std::string Text;
    int SelStart = 0;
    int SelLength = 0;
};

// The key filter of number fields: key is set to 0 when the typed character is
// refused. Digits are refused when the resulting number exceeds the maximum;
// "." and "-" only where the format allows them. The minimum takes no part.
void NumericKeyPress(const TextEditState& edit, int& key, std::string_view format, double maximum,
                     double minimum);

// Space with Shift or Ctrl held: key set to 0 and True.
bool CancelShiftSpace(int& keyCode, int shift);

// ---- Timing and values ------------------------------------------------------

// The monotonic clock a wait runs on; tests give their own.
class WaitClock {
public:
    virtual ~WaitClock() = default;
    virtual int64_t NowMilliseconds() = 0;
    virtual void Pause(int64_t milliseconds) = 0;
};

// The window layer installs its event pump here; without one, yielding does nothing.
void SetDoEventsHandler(std::function<void()> handler);

// Returns once the time has passed; lets pending window events run (at least
// once) while waiting when yield is set.
void WaitTime(int32_t milliseconds, bool yield);
void WaitTime(int32_t milliseconds, bool yield, WaitClock& clock);

// The nearest 32-bit integer (halves to even), saturating at the limits.
int32_t ClampLong(double x);

template <typename T>
T MaxVariant(const T& a, const T& b)
{
    return a >= b ? a : b;
}

template <typename T>
void SwapVariant(T& a, T& b)
{
    std::swap(a, b);
}
