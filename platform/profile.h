#pragma once
// The settings file: an INI text in UTF-8 of "[Section]" lines and "Key=Value"
// lines. Sections and keys match whatever their case; the first of duplicate
// sections or keys wins. Lines starting with ";" or "#" are comments.
#include <cstddef>
#include <string>
#include <string_view>

// The value of the key, with surrounding blanks (and one pair of matching
// quotes) removed; defaultValue without its trailing blanks when the file,
// the section or the key is missing. The text is cut to bufferSize - 1 bytes
// of its Shift-JIS form, as a caller's buffer of that size would hold it,
// never splitting a character.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t bufferSize,
                                    const std::string& fileName);

// The leading decimal integer of the value (0 when it has none); defaultValue
// when the file, the section or the key is missing or the value is empty.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& fileName);

// Sets the key to the value. The section and the file are created when
// missing; every other line, comments included, stays as it was. The file is
// replaced in one step, so a failed write leaves the old settings. False when
// the file could not be written.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& fileName);
