#pragma once
// Code lists (small integer codes held as 16-bit units of a string) and grid
// combo entries.
#include <cstdint>
#include <string>
#include <string_view>

// Code lists.
using CodeList = std::u16string;
int16_t CharToId(std::u16string_view text);
CodeList IdToChar(int16_t code);
CodeList IdToStr2(int32_t value);
int FindIdInList(int firstSlot, const CodeList& list, const CodeList& code);
void AddIdToList(CodeList& list, int16_t code);
void RemoveIdFromList(CodeList& list, int16_t code);
int16_t NewIdInList(CodeList& list, int16_t largest);

// A grid combo entry: the name padded and cut to 50 bytes followed by its code,
// which reads back from bytes 51 to 60.
std::string MakeComboEntry(std::string_view name, std::string_view code);
// The same with the name in nameWidth bytes and blanks up to the code's byte
// position codeAt (from 1); a character the cut would split becomes a blank.
std::string MakeComboEntry(std::string_view name, long nameWidth, long codeAt, std::string_view code);
std::string GetComboCode(std::string_view entry);
