#pragma once
// The one order of the tariff set's lists and the one bracket look-up that
// relies on it. Contracts stand in ascending order of the demand they apply
// to, unnamed rows last; gas and water brackets in ascending order of their
// upper bound, a used bracket without a bound (0 or blank) after the bounded
// ones and unused rows last. The copies from the masters and the tariff
// dialog's save both keep this order; the contract choice and the charges
// read it.
#include "core/records/SettingsRecords.h"

#include <span>
#include <utility>
#include <vector>

// The tariff lists' exchange sort: for each position from the first, every
// later row whose key is smaller than the key of the row now there is
// swapped into it.
template <class Row, class KeyOf>
void ExchangeSort(std::vector<Row>& rows, KeyOf keyOf)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (keyOf(rows[j]) < keyOf(rows[i])) std::swap(rows[i], rows[j]);
}

// The sort keys: the rounded demand of a named contract (2147483647 for an
// unnamed row); a bracket's bound, 2147483647 for a used one without a
// bound and above that for an unused row (gas: no name; water: no bound).
double ContractOrder(const DenkiKeiyakuRecord& contract);
double GasBracketOrder(const GasRyoukinRecord& bracket);
double MizuBracketOrder(const MizuJyuuryouRecord& bracket);

void SortContracts(std::vector<DenkiKeiyakuRecord>& contracts);
void SortGasBrackets(std::vector<GasRyoukinRecord>& brackets);
void SortMizuBrackets(std::vector<MizuJyuuryouRecord>& brackets);

// A bracket as the look-up sees it: whether it is used and its upper bound
// (0: none).
struct TariffBracket {
    bool used = false;
    double bound = 0;
};

// The bracket a basis falls in: the first used bracket whose bound is at
// least the basis (one without a bound takes any basis), else the last used
// bracket; -1 when no bracket is used. Every bracket of the list is searched.
int FindBracket(std::span<const TariffBracket> brackets, double basis);
// The same over the ten brackets of a gas block (used: named) and over the
// fifteen water brackets (used: a bound other than 0).
int FindGasBracket(std::span<const GasRyoukinRecord> brackets, double basis);
int FindMizuBracket(std::span<const MizuJyuuryouRecord> brackets, double basis);
