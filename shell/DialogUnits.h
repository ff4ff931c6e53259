#pragma once
// Small helpers of the shell's dialogs: program texts to Qt, and the design's
// twips to pixels (the dialogs are laid out at 15 twips a pixel).
#include <QString>

#include <string>

namespace dialogunits {

inline QString Q(const char* text)
{
    return QString::fromUtf8(text);
}

inline QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

inline int Px(int twips)
{
    return twips / 15;
}

}  // namespace dialogunits
