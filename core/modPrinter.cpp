/*
 * Pads or flags a formatted number by byte count, so the result is exactly as wide as the format.
 */
#include "core/modPrinter.h"

#include "base/NumberText.h"
#include "base/ByteLength.h"

std::string FormatFixed(double value, std::string_view format)
{
    long width = GetByteLength(format);
    std::string text = FormatNumber(value, format);
    long len = GetByteLength(text);
    if (len > width) return std::string(width, '<');
    return std::string(width - len, ' ') + text;
}
