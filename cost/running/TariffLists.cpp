/*
 * Reads the tariff set's lists for the running-cost window and picks a plan's electricity
 * contract. Each reader opens the file at EnergyRyoPath() itself, walks its range from the first
 * record and ends at the first blank name, so an entry's place in the list is also its place in
 * the range. ChooseDenkiKeiyaku opens no file: it works on the list handed to it and relies on
 * that list ascending by demand.
 */
#include "cost/running/TariffLists.h"

#include "base/NumberText.h"
#include "base/ByteLength.h"
#include "core/modFileBukken.h"
#include "cost/running/TariffCopy.h"

#include <cmath>

namespace R = EnergyRyoRecords;

namespace {

template <class Record, class NameOf>
std::vector<std::string> ReadNames(int first, int count, NameOf nameOf)
{
    std::vector<std::string> names;
    WorkFileHandle f(EnergyRyoPath(), true, 100);
    for (int i = 0; i < count; ++i) {
        Record r;
        GetRecord(f, first + i, r);
        const auto& name = nameOf(r);
        // Ends the list instead of skipping the row: names after a gap would otherwise move up and
        // no longer match their record numbers.
        if (name.IsBlank()) break;
        names.push_back(Trim(name.Text()));
    }
    return names;
}

}  // namespace

std::vector<DenkiKeiyakuEntry> ReadDenkiKeiyakuList()
{
    std::vector<DenkiKeiyakuEntry> list;
    WorkFileHandle f(EnergyRyoPath(), true, 100);
    for (int i = 0; i < R::DenkiKeiyakuCount; ++i) {
        DenkiKeiyakuRecord r;
        GetEnergyRyoRec2(f, R::DenkiKeiyakuFirst + i, r);
        if (r.DenkiKeiyakuName.IsBlank()) break;
        list.push_back({Trim(r.DenkiKeiyakuName.Text()), CLng(r.TekiyouKeiyakuDenryoku.Value())});
    }
    return list;
}

std::vector<std::string> ReadGasKeiyakuNames()
{
    return ReadNames<GasKeiyakuRecord>(R::GasKeiyakuFirst, R::GasKeiyakuCount,
                                       [](const GasKeiyakuRecord& r) -> const auto& { return r.GasKeiyakuName; });
}

std::vector<std::string> ReadAburaNames()
{
    return ReadNames<AburaRyoukinRecord>(R::AburaFirst, R::AburaCount,
                                         [](const AburaRyoukinRecord& r) -> const auto& { return r.AburaName; });
}

std::vector<std::string> ReadMizuKihonNames()
{
    return ReadNames<MizuKihonRecord>(R::MizuKihonFirst, R::MizuKihonCount,
                                      [](const MizuKihonRecord& r) -> const auto& { return r.KihonRyoukinName; });
}

DenkiKeiyakuChoice ChooseDenkiKeiyaku(const std::vector<DenkiKeiyakuEntry>& contracts, double power, double share)
{
    DenkiKeiyakuChoice choice;
    // A share of 0 or less becomes 1, which keeps the next line from dividing by 0.
    choice.share = share <= 0 ? 1 : (share > 100 ? 100 : share);
    // Rounds halves up: 150 kW at a share of 70 gives 214.29, so 214.
    choice.keiyakuDenryoku = int64_t(std::floor(power * 100 / choice.share + 0.5));
    if (contracts.empty()) return choice;
    // A demand equal to P moves on to the next contract: with demands 50, 500 and 2000 and P = 500
    // the loop ends on the third, number 3. The last contract is never tested, so it takes
    // whatever the others do not.
    std::size_t i = 0;
    while (i + 1 < contracts.size() && contracts[i].tekiyouKeiyakuDenryoku <= choice.keiyakuDenryoku) ++i;
    choice.number = int(i) + 1;
    return choice;
}
