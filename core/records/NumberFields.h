#pragma once
// Whether a number field of a record read from a file holds what a writer
// puts there: blank, or a number (sign, digits, point, exponent) between
// spaces. Any other byte there means the file is damaged, and a figure read
// from it would silently count as 0.
#include "core/records/RecordField.h"

namespace recordfield {
bool IsNumberText(const char* bytes, std::size_t width);
}  // namespace recordfield

template <std::size_t N>
bool IsNumberField(const Field<N>& field)
{
    return recordfield::IsNumberText(field.b, N);
}

// Every field listed is a number field.
template <class... Fields>
bool AreNumberFields(const Fields&... fields)
{
    return (IsNumberField(fields) && ...);
}

// Every field listed holds a number: a blank where a figure is due is none.
template <class... Fields>
bool AreFilledNumbers(const Fields&... fields)
{
    return ((IsNumberField(fields) && !fields.IsBlank()) && ...);
}
