#include "core/modPrinter.h"

#include "core/NumberText.h"
#include "core/modUtilities.h"

std::string FormatFixed(double value, std::string_view format)
{
    long width = GetByteLength(format);
    std::string text = FormatNumber(value, format);
    long len = GetByteLength(text);
    if (len > width) return std::string(width, '<');
    return std::string(width - len, ' ') + text;
}
