#pragma once
// The window-free part of the shared window helpers: folders read from the settings, path and list
// helpers, the key filters of number fields, timed waits and value helpers.
// The windows apply what these compute.
#include "platform/KeyCodes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// ---- Settings ----------------------------------------------------------------

// The longest folder the settings keep whole; a longer one would read back cut
// and name another folder, so it is refused before it is written.
inline constexpr std::size_t kMaxFolderLength = 4095;
bool IsFolderTooLong(std::string_view folder);

// A folder key of App().IniFile as stored; defaultText when the key is missing.
// The one reader of folders: nothing up to kMaxFolderLength bytes is cut.
std::string ReadFolderSetting(std::string_view section, std::string_view key, const std::string& defaultText);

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

// The key filter of number fields: key is set to 0 when the typed character is
// refused. Digits are taken, whatever number they make while typing; "." and
// "-" only where the format allows them ("-" only where the minimum is below
// 0). A format holding "," is a box that shows grouping commas: it takes a
// comma after the digits it groups (platform/KeyRefusal.h). The box or cell
// judges the whole text when the entry is committed, by the rule noted here:
// past the maximum, below a minimum under 0, a decimal the format does not
// hold, commas out of place, refused whole (a minimum of 0 or more is the
// window's to judge).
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
