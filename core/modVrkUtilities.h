#pragma once
// Item codes are digit strings of two-character levels.
#include <string>
#include <string_view>

std::string LeftWide(std::string_view code, int levels);
int WideCount(int levels);

// Text of an installation position: "屋外" (1) or "屋内" (2), then for kind 1
// the floor (" 屋上", " B2F", " 3F"), for kind 2 " 各階", for kind 3 " 各室".
std::string GetSecchiIchiText(int indoorOutdoor, int kind, int floor);
