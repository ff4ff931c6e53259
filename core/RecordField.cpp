#include "core/records/RecordField.h"
#include "core/records/NumberFields.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "base/ByteLength.h"
#include "base/cp932.h"

namespace recordfield {
namespace {

bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

std::string WithoutControls(std::string_view utf8)
{
    std::string s(utf8);
    for (char& c : s)
        if (IsControl(static_cast<unsigned char>(c))) c = ' ';  // never part of a UTF-8 sequence
    return s;
}

void Place(char* bytes, std::size_t width, const std::string& sjis, bool rightAligned)
{
    std::memset(bytes, ' ', width);
    std::size_t offset = rightAligned ? width - sjis.size() : 0;
    std::memcpy(bytes + offset, sjis.data(), sjis.size());
}

bool IsAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::string GetText(const char* bytes, std::size_t width)
{
    std::string_view raw(bytes, width);
    if (IsAscii(raw)) return std::string(raw);
    return cp932::FromSjis(raw);
}

void SetText(char* bytes, std::size_t width, std::string_view utf8, bool rightAligned)
{
    std::string clean = WithoutControls(utf8);
    if (IsAscii(clean)) {
        if (clean.size() > width) clean.resize(width);
        Place(bytes, width, clean, rightAligned);
        return;
    }
    std::string cut = CutByteLength(clean, static_cast<long>(width));
    if (rightAligned) cut = RTrim(cut);  // a space left by the cut stays at the end only when left-aligned
    std::string sjis = cp932::ToSjis(cut);
    if (sjis.size() > width) sjis.resize(width);  // cannot happen: the cut counts these bytes
    Place(bytes, width, sjis, rightAligned);
}

double GetValue(const char* bytes, std::size_t width)
{
    return Val(std::string_view(bytes, width));
}

int32_t GetInt(const char* bytes, std::size_t width)
{
    return CLng(GetValue(bytes, width));
}

void SetNumber(char* bytes, std::size_t width, double value, std::string_view format)
{
    std::string text = FormatNumber(value, format);
    if (!IsAscii(text)) text = cp932::ToSjis(WithoutControls(text));
    if (text.size() > width) throw VrkError(RuntimeError::Overflow);
    Place(bytes, width, text, true);
}

void SetGeneralNumber(char* bytes, std::size_t width, double value)
{
    std::string text = NumberText(value);
    if (text.size() > width) throw VrkError(RuntimeError::Overflow);
    Place(bytes, width, text, true);
}

void SetInt(char* bytes, std::size_t width, int64_t value)
{
    std::string text = std::to_string(value);
    if (text.size() > width) throw VrkError(RuntimeError::Overflow);
    Place(bytes, width, text, true);
}

std::optional<std::string> FitNumberText(double value, std::size_t width, std::string_view format)
{
    const std::string text = format.empty() ? NumberText(value) : FormatNumber(value, format);
    if (text.size() <= width) return text;
    for (int decimals = int(width) - 1; decimals >= 0; --decimals) {
        const std::string shorter =
            FormatNumber(value, decimals > 0 ? "0." + std::string(std::size_t(decimals), '0') : "0");
        if (shorter.size() <= width) return shorter;
    }
    return std::nullopt;
}

bool IsNumberText(const char* bytes, std::size_t width)
{
    std::size_t i = 0, end = width;
    while (i < end && bytes[i] == ' ') ++i;
    while (end > i && bytes[end - 1] == ' ') --end;
    if (i == end) return true;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < end && bytes[i] >= '0' && bytes[i] <= '9') ++i;
        return i - from;
    };
    if (bytes[i] == '-' || bytes[i] == '+') ++i;
    std::size_t count = digits();
    if (i < end && bytes[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0) return false;
    if (i < end && (bytes[i] == 'E' || bytes[i] == 'e')) {
        ++i;
        if (i < end && (bytes[i] == '-' || bytes[i] == '+')) ++i;
        if (digits() == 0) return false;
    }
    return i == end;
}

bool IsBlank(const char* bytes, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        if (bytes[i] != ' ') return false;
    return true;
}

void ScrubControlBytes(char* bytes, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (IsControl(static_cast<unsigned char>(bytes[i]))) bytes[i] = ' ';
}

}  // namespace recordfield
