#pragma once
// One fixed-width field of a work-file record: N bytes of Shift-JIS text laid
// end to end with its neighbours, so a record struct of fields is exactly the
// record's byte image (no padding: every member is a char array).
//
// Texts are UTF-8 in the program. Setting a text converts it to Shift-JIS,
// turns control bytes (CR, LF, FF ...) into spaces, cuts it without splitting
// a double-byte character and pads it with spaces. Numbers are decimal text,
// right-aligned, read back with Val.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace recordfield {

std::string GetText(const char* bytes, std::size_t width);
void SetText(char* bytes, std::size_t width, std::string_view utf8, bool rightAligned);
double GetValue(const char* bytes, std::size_t width);
int32_t GetInt(const char* bytes, std::size_t width);
// Right-aligned; a value whose text does not fit raises VrkError (Overflow).
void SetNumber(char* bytes, std::size_t width, double value, std::string_view format);
void SetGeneralNumber(char* bytes, std::size_t width, double value);
// The value's text in the display format (empty: the general text) made to
// fit the width: decimals go first, integer digits never; nothing when even
// the whole number is wider. Float noise then never fails a write, and no
// figure is ever cut.
std::optional<std::string> FitNumberText(double value, std::size_t width, std::string_view format = {});
void SetInt(char* bytes, std::size_t width, int64_t value);
bool IsBlank(const char* bytes, std::size_t width);
// Bytes below 32 and 127 become spaces; a Shift-JIS trail byte is never one of them.
void ScrubControlBytes(char* bytes, std::size_t length);

}  // namespace recordfield

template <std::size_t N>
struct Field {
    static constexpr std::size_t Width = N;
    char b[N];

    Field() noexcept { Clear(); }

    void Clear() noexcept { std::memset(b, ' ', N); }
    bool IsBlank() const { return recordfield::IsBlank(b, N); }
    std::string_view Bytes() const { return {b, N}; }
    void SetBytes(std::string_view sjis)
    {
        Clear();
        std::memcpy(b, sjis.data(), sjis.size() < N ? sjis.size() : N);
    }

    // The whole field as UTF-8, trailing spaces included.
    std::string Text() const { return recordfield::GetText(b, N); }
    // Left-aligned text (texts, names, category codes).
    void SetText(std::string_view utf8) { recordfield::SetText(b, N, utf8, false); }
    // Right-aligned text, for numbers a caller has formatted itself ("-" and the like).
    void SetRightText(std::string_view utf8) { recordfield::SetText(b, N, utf8, true); }

    double Value() const { return recordfield::GetValue(b, N); }
    // The value as an integer (nearest, halves to even).
    int32_t Int() const { return recordfield::GetInt(b, N); }
    // Right-aligned with a display format ("0.00", "#" ...).
    void SetNumber(double value, std::string_view format) { recordfield::SetNumber(b, N, value, format); }
    // Right-aligned general text of the value (up to 15 significant digits).
    void SetNumber(double value) { recordfield::SetGeneralNumber(b, N, value); }
    // Right-aligned FitNumberText; false, the field unchanged, when the whole
    // number is wider than the field.
    bool FitNumber(double value, std::string_view format = {})
    {
        const auto text = recordfield::FitNumberText(value, N, format);
        if (!text) return false;
        SetRightText(*text);
        return true;
    }
    void SetInt(int64_t value) { recordfield::SetInt(b, N, value); }
};

// Every byte of the record is a space.
template <class Record>
bool IsBlankRecord(const Record& record)
{
    return recordfield::IsBlank(reinterpret_cast<const char*>(&record), sizeof(Record));
}

// Sets every byte of the record to a space.
template <class Record>
void ClearRecord(Record& record)
{
    std::memset(reinterpret_cast<char*>(&record), ' ', sizeof(Record));
}

// The record's bytes (its image).
template <class Record>
std::string_view RecordImage(const Record& record)
{
    return {reinterpret_cast<const char*>(&record), sizeof(Record)};
}

template <class Record>
void SetRecordImage(Record& record, std::string_view image)
{
    ClearRecord(record);
    std::memcpy(reinterpret_cast<char*>(&record), image.data(),
                image.size() < sizeof(Record) ? image.size() : sizeof(Record));
}

// A record layout: laid out byte for byte, and its size is its record length.
#define VRK_RECORD_LAYOUT(Type, Length)                                            \
    static_assert(sizeof(Type) == (Length), #Type " must be " #Length " bytes"); \
    static_assert(alignof(Type) == 1, #Type " must have no padding");           \
    static_assert(std::is_trivially_copyable_v<Type>)
