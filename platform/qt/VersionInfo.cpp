/*
 * Formats into a 64-byte buffer, which three full-width ints cannot fill: 43 characters at most.
 */
#include "platform/qt/VersionInfo.h"

#include <cstdio>

std::string FormatVersionText(const ProgramVersion& version)
{
    char text[64];
    std::snprintf(text, sizeof text, "Version %d.%02d.%04d", version.Major, version.Minor, version.Revision);
    return text;
}
