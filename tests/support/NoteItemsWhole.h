#pragma once
// Whether a note's items stand whole on the pages that carry it.
#include "core/UnchargedModeLoads.h"

#include <string>
#include <vector>

namespace vrktest {

// Whether every item of `items` stands whole in the pages' `text`: its rows
// on lines one after another, none parted by a page's end; the first item
// parted, or "" where all are whole.
inline std::string PartedItem(const std::string& text, const NoteItems& items)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    const auto at = [](const std::string& line, const std::string& row) { return line.find(row) != std::string::npos; };
    for (const auto& item : items) {
        std::size_t first = 0;
        while (first < lines.size() && !at(lines[first], item.front())) ++first;
        if (first == lines.size()) return item.front();
        for (std::size_t r = 1; r < item.size(); ++r)
            if (first + r >= lines.size() || !at(lines[first + r], item[r])) return item.front();
    }
    return {};
}

}  // namespace vrktest
