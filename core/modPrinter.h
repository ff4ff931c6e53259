#pragma once
#include <string>
#include <string_view>

// The value formatted with the display format, right-aligned in as many bytes
// as the format has; "<" over the whole width when it does not fit.
std::string FormatFixed(double value, std::string_view format);
