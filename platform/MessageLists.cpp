/*
 * Puts a line break before each entry, so the result appends directly to a heading; 23 entries end
 * in ほか3件.
 */
#include "platform/MessageLists.h"

std::string ListedLines(const std::vector<std::string>& lines, const std::string& indent)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < kListedLines; ++i) text += "\r\n" + indent + lines[i];
    if (lines.size() > kListedLines) text += "\r\n" + indent + "ほか" + std::to_string(lines.size() - kListedLines) + "件";
    return text;
}
