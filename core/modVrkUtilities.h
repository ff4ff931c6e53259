#pragma once
// Item codes are digit strings of two-character levels.
#include <string>
#include <string_view>

std::string LeftWide(std::string_view code, int levels);
int WideCount(int levels);
