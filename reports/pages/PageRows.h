#pragma once
// A page template addressed as the page layouts number it: rows from 0 (the
// first printed), byte columns from 1.
#include "reports/engine/ReportTemplate.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PageRows {
public:
    explicit PageRows(int rows = 80) : rows_(reporttemplate::Blank(rows)) {}

    void Put(int row, long byte, std::string_view text) { reporttemplate::Put(rows_, row + 1, byte, text); }
    // The same character at each byte column.
    void Marks(int row, std::initializer_list<long> bytes, std::string_view mark = "│")
    {
        for (long b : bytes) Put(row, b, mark);
    }
    // A rule: each mark at its byte column (in order), `fill` in every
    // two-byte slot between two marks.
    void Rule(int row, std::initializer_list<std::pair<long, std::string_view>> marks, std::string_view fill = "─")
    {
        const std::pair<long, std::string_view>* last = nullptr;
        for (const auto& m : marks) {
            if (last)
                for (long b = last->first + 2; b < m.first; b += 2) Put(row, b, fill);
            Put(row, m.first, m.second);
            last = &m;
        }
    }

    std::vector<std::string>& Rows() { return rows_; }

private:
    std::vector<std::string> rows_;
};
