/*
 * Keeps lists of 16-bit codes as strings, one unit per code, and builds and reads combo entries.
 * Adding, removing and allocating a code go through FindIdInList, whose slot equals the unit index
 * for one-unit codes.
 */
#include "core/modUtilities.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"

int16_t CharToId(std::u16string_view text)
{
    return text.empty() ? 32 : static_cast<int16_t>(text[0]);
}

CodeList IdToChar(int16_t code)
{
    return CodeList(1, static_cast<char16_t>(static_cast<uint16_t>(code)));
}

CodeList IdToStr2(int32_t value)
{
    return CodeList{u'\0', static_cast<char16_t>(value & 0xFFFF)};
}

int FindIdInList(int firstSlot, const CodeList& list, const CodeList& code)
{
    if (code.empty()) throw VrkError(RuntimeError::DivisionByZero);
    if (firstSlot < 0) throw VrkError(RuntimeError::InvalidArgument);
    // Units are compared whole, so only unit-aligned starts exist; a match
    // still has to start on a slot boundary.
    size_t w = code.size();
    size_t from = w * static_cast<size_t>(firstSlot);
    while (from < list.size()) {
        size_t at = list.find(code, from);
        if (at == CodeList::npos) return -1;
        if (at % w == 0) return static_cast<int>(at / w);
        // With two-unit codes a hit at unit 3 straddles slots 1 and 2, so the search resumes at
        // unit 4.
        from = at + 1;
    }
    return -1;
}

void AddIdToList(CodeList& list, int16_t code)
{
    CodeList c = IdToChar(code);
    if (FindIdInList(0, list, c) < 0) list += c;
}

void RemoveIdFromList(CodeList& list, int16_t code)
{
    int slot = FindIdInList(0, list, IdToChar(code));
    if (slot >= 0) list.erase(static_cast<size_t>(slot), 1);
}

// Takes the lowest free code: a list of 1, 2 and 4 gets 3. Returns 0, with the list unchanged,
// when 1 to largest are all in use.
int16_t NewIdInList(CodeList& list, int16_t largest)
{
    for (int k = 1; k <= largest; ++k) {
        CodeList c = IdToChar(static_cast<int16_t>(k));
        if (FindIdInList(0, list, c) < 0) {
            list += c;
            return static_cast<int16_t>(k);
        }
    }
    return 0;
}

std::string MakeComboEntry(std::string_view name, std::string_view code)
{
    return PadByteLength(name, 50) + std::string(code);
}

std::string MakeComboEntry(std::string_view name, long nameWidth, long codeAt, std::string_view code)
{
    std::string entry = PadByteLength(name, nameWidth);
    // codeAt counts from 1: nameWidth 50 and codeAt 53 give two blanks.
    if (codeAt - 1 > nameWidth) entry.append(static_cast<std::size_t>(codeAt - 1 - nameWidth), ' ');
    return entry + std::string(code);
}

std::string GetComboCode(std::string_view entry)
{
    return Trim(MidB(entry, 51, 10));
}
