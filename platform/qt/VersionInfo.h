#pragma once
// The program's version and legal notice as the splash and about windows show them.
#include <string>

struct ProgramVersion {
    int Major;
    int Minor;
    int Revision;
};

inline constexpr ProgramVersion kVrkVersion{3, 30, 1};
inline const char* const kLegalNotice = "Copyright (C) Tellavo developers. All rights reserved.";

// "Version 3.30.0002" for 3.30.2: the minor number with at least two digits,
// the revision with at least four.
std::string FormatVersionText(const ProgramVersion& version);
