#pragma once
// The list a message names (rooms, systems …), kept to a length a message
// box can show.
#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t kListedLines = 20;

// The lines, each on a line of its own after `indent`: at most kListedLines
// of them, then "ほか" n "件" for the rest.
std::string ListedLines(const std::vector<std::string>& lines, const std::string& indent);
