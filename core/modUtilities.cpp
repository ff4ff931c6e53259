#include "core/modUtilities.h"

#include "core/VrkError.h"
#include "platform/cp932.h"

#include <algorithm>

namespace {

void RequireNonNegative(long n)
{
    if (n < 0) throw VrkError(RuntimeError::InvalidArgument);
}

}  // namespace

long GetByteLength(std::string_view text)
{
    long n = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len;
        n += cp932::CharByteWidth(text, i, &len);
        i += len;
    }
    return n;
}

std::string LeftB(std::string_view text, long n)
{
    RequireNonNegative(n);
    std::string s = cp932::ToSjis(text);
    if (static_cast<long>(s.size()) <= n) return std::string(text);
    return cp932::FromSjis(std::string_view(s).substr(0, n));
}

std::string RightB(std::string_view text, long n)
{
    RequireNonNegative(n);
    std::string s = cp932::ToSjis(text);
    if (static_cast<long>(s.size()) <= n) return std::string(text);
    return cp932::FromSjis(std::string_view(s).substr(s.size() - n));
}

std::string MidB(std::string_view text, long start, long length)
{
    if (start < 1) throw VrkError(RuntimeError::InvalidArgument);
    std::string s = cp932::ToSjis(text);
    if (start > static_cast<long>(s.size())) return {};
    size_t count = length < 0 ? std::string::npos : static_cast<size_t>(length);
    return cp932::FromSjis(std::string_view(s).substr(start - 1, count));
}

std::string CutByteLength(std::string_view text, long n)
{
    RequireNonNegative(n);
    long bytes = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t len;
        int w = cp932::CharByteWidth(text, i, &len);
        if (bytes + w > n) break;
        bytes += w;
        i += len;
    }
    if (i == text.size()) return std::string(text);
    std::string out(text.substr(0, i));
    if (bytes == n - 1) out += ' ';
    return out;
}

std::string PadByteLength(std::string_view text, long n)
{
    std::string out = CutByteLength(text, n);
    long len = GetByteLength(out);
    if (len < n) out.append(n - len, ' ');
    return out;
}

void MidBReplace(std::string& text, long position, std::string_view replacement)
{
    std::string s = cp932::ToSjis(text);
    if (position < 1 || position > static_cast<long>(s.size()))
        throw VrkError(RuntimeError::InvalidArgument);
    std::string r = cp932::ToSjis(replacement);
    size_t n = std::min(r.size(), s.size() - position + 1);
    s.replace(position - 1, n, r, 0, n);
    text = cp932::FromSjis(s);
}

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
    if (codeAt - 1 > nameWidth) entry.append(static_cast<std::size_t>(codeAt - 1 - nameWidth), ' ');
    return entry + std::string(code);
}

std::string GetComboCode(std::string_view entry)
{
    return Trim(MidB(entry, 51, 10));
}

std::string RTrim(std::string_view text)
{
    size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string Trim(std::string_view text)
{
    size_t begin = text.find_first_not_of(' ');
    return begin == std::string_view::npos ? std::string() : RTrim(text.substr(begin));
}
