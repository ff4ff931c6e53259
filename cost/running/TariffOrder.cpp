/*
 * Turns each kind of tariff row into a numeric key, sorts the lists by it, and finds the bracket a
 * basis falls in. The sorts hand their key function to ExchangeSort. The gas and water look-ups
 * reduce their records to TariffBracket and share FindBracket, which takes the first match and so
 * depends on the brackets standing in ascending order.
 */
#include "cost/running/TariffOrder.h"

#include "base/NumberText.h"

namespace {
constexpr double kNoBound = 2147483647.0;
// Must stay above kNoBound, so that an unused row sorts behind a used one without a bound.
constexpr double kUnused = 4294967296.0;
}  // namespace

double ContractOrder(const DenkiKeiyakuRecord& contract)
{
    if (contract.DenkiKeiyakuName.IsBlank()) return kNoBound;
    return double(CLng(contract.TekiyouKeiyakuDenryoku.Value()));
}

double GasBracketOrder(const GasRyoukinRecord& bracket)
{
    if (bracket.KubunName.IsBlank()) return kUnused;
    const double bound = bracket.ShiyouryouKukaku.Value();
    return bound == 0 ? kNoBound : bound;
}

double MizuBracketOrder(const MizuJyuuryouRecord& bracket)
{
    const double bound = bracket.ShiyouryouKukaku.Value();
    // Water rows are judged by the bound alone, so 0 marks an unused row here, where for gas it
    // means no upper limit.
    return bound == 0 ? kUnused : bound;
}

void SortContracts(std::vector<DenkiKeiyakuRecord>& contracts)
{
    ExchangeSort(contracts, ContractOrder);
}

void SortGasBrackets(std::vector<GasRyoukinRecord>& brackets)
{
    ExchangeSort(brackets, GasBracketOrder);
}

void SortMizuBrackets(std::vector<MizuJyuuryouRecord>& brackets)
{
    ExchangeSort(brackets, MizuBracketOrder);
}

int FindBracket(std::span<const TariffBracket> brackets, double basis)
{
    int last = -1;
    for (std::size_t i = 0; i < brackets.size(); ++i) {
        const TariffBracket& b = brackets[i];
        if (!b.used) continue;
        // The bound belongs to its bracket: with bounds 10 and 50 a basis of 50 gives index 1, and
        // so does 70, through the last used bracket.
        if (b.bound == 0 || b.bound >= basis) return int(i);
        last = int(i);
    }
    return last;
}

int FindGasBracket(std::span<const GasRyoukinRecord> brackets, double basis)
{
    std::vector<TariffBracket> seen;
    seen.reserve(brackets.size());
    // Unused rows are passed on too, so the index found is valid for the caller's own list.
    for (const auto& b : brackets) seen.push_back({!b.KubunName.IsBlank(), b.ShiyouryouKukaku.Value()});
    return FindBracket(seen, basis);
}

int FindMizuBracket(std::span<const MizuJyuuryouRecord> brackets, double basis)
{
    std::vector<TariffBracket> seen;
    seen.reserve(brackets.size());
    for (const auto& b : brackets) {
        const double bound = b.ShiyouryouKukaku.Value();
        seen.push_back({bound != 0, bound});
    }
    return FindBracket(seen, basis);
}
