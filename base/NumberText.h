#pragma once
// The number conventions of every record, grid and report: display formats,
// reading a number from text, rounding to integers, the general text of a
// number and the date texts.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// Formats with a display pattern of "0", "#", ".", ",", "%" and literal text
// (quoted or after "\"), up to three sections "positive;negative;zero".
// Rounds halves away from zero on the shortest decimal text of the value.
// An empty pattern gives the general text.
std::string FormatNumber(double value, std::string_view format);

// The leading decimal number of a text (blanks skipped, optional sign,
// digits, ".", exponent); 0 when the text has none.
double Val(std::string_view text);

// Nearest integer, halves to even, saturating at the type's limits.
int16_t CInt(double value);
int32_t CLng(double value);

// floor(x + 0.5): how values stored as whole units are rounded; saturating.
int64_t WholeUnits(double value);

// The general text of a number: at most 15 significant digits, no trailing
// zeros, exponent form ("1E+15", "1.5E-07") outside 1E-5 <= |x| < 1E15.
std::string NumberText(double value);

// "yyyy/mm/dd" and "yyyy/mm/dd hh:nn:ss".
std::string FormatDate(const std::tm& t);
std::string FormatDateTime(const std::tm& t);
std::tm LocalTime(std::time_t t);
