#pragma once
// The ten report page kinds in the print menu's order, and those built so far.
#include "reports/pages/ReportPage.h"

#include <memory>
#include <string>

inline constexpr int kPageKindCount = 10;

// The page title of kind index (0 to 9); empty outside.
std::string PageKindTitle(int index);
// A new page object of kind index; null for a kind not built yet or an index outside 0 to 9.
std::unique_ptr<ReportPage> CreatePageKind(int index);
