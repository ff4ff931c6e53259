#pragma once
// The construction types and their rates as the initial-cost window shows
// and stores them: the names of master table KoujiType (IDs 1, 2, .. up to
// the first gap, at most 10) and the rates of COSTJYO.WK$ record 1, blank
// shown as 100. A file that cannot be opened fails with its path and
// " にアクセスできません。", before anything is written.
#include "core/records/RecordField.h"

#include <string>
#include <string_view>
#include <vector>

namespace KoujiKakerituModel {

std::vector<std::string> ReadKoujiNames();
// The rates of types 1..count as the grid shows them.
std::vector<std::string> ReadRates(int count);
// Stores the rates of types 1..rates.size() right-aligned in three
// characters; a rate the field already reads as (blank: 100) keeps the
// field as it is. True when the record's bytes changed.
bool StoreRates(const std::vector<std::string>& rates);
// The rate a stored field stands for, as the window shows it and the
// estimate prices with it: blank is 100.
double StoredRate(const Field<3>& field);
// The plain decimal text of a typed rate: "" gives "0", "050" gives "50".
std::string RateText(std::string_view cell);

}  // namespace KoujiKakerituModel
