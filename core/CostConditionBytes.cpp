#include "core/CostConditionBytes.h"

#include "core/WorkFiles.h"
#include "core/records/CostResultRecords.h"
#include "core/records/NumberFields.h"
#include "core/records/SettingsRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

std::string NulsAsBlanks(std::string bytes)
{
    std::replace(bytes.begin(), bytes.end(), '\0', ' ');
    return bytes;
}

bool IsCostJyoWhole(const std::string& raw, bool runningCostComplete)
{
    // The pack keeps no blank record: a new project's conditions, all blank, come back as an empty file.
    const std::string bytes = raw.empty() ? std::string(sizeof(CostJyoukenRecord), ' ') : NulsAsBlanks(raw);
    if (bytes.size() != sizeof(CostJyoukenRecord)) return false;
    CostJyoukenRecord r;
    std::memcpy(&r, bytes.data(), sizeof r);
    if (!AreNumberFields(r.DenkiGaisyaIndex, r.GasGaisyaIndex, r.GasChikuIndex, r.AburaIndex, r.MizuKihonIndex,
                         r.CalcHouhou))
        return false;
    for (const auto& rate : r.KoujiKakeritu)
        if (!IsNumberField(rate)) return false;
    for (const auto& mode : r.ZenfukaUntenJikan)
        for (const auto& hours : mode)
            if (!IsNumberField(hours)) return false;
    if (!runningCostComplete) return true;
    const int method = r.CalcHouhou.Int();
    return (method == 1 || method == 2) && !r.DenkiGaisyaIndex.IsBlank();
}

bool IsCostJyoPWhole(const std::string& bytes)
{
    constexpr std::size_t length = sizeof(CostJyoukenPlanRecord);
    if (bytes.size() != length) return false;
    CostJyoukenPlanRecord r;
    std::memcpy(&r, bytes.data(), length);
    for (const auto& system : r.EnergyFLG)
        for (const auto& flag : system)
            if (flag.Text() != "0" && flag.Text() != "1") return false;
    if (!AreFilledNumbers(r.Keiyaku[0].GasSyouhiryou, r.Keiyaku[1].GasSyouhiryou, r.KeiyakuDenryokuBase)) return false;
    return r.Keiyaku[0].GasSyouhiryou.Value() >= 0 && r.Keiyaku[1].GasSyouhiryou.Value() >= 0 &&
           r.KeiyakuDenryokuBase.Value() >= 0;
}

bool IsTariffCopyExtent(const std::string& bytes)
{
    namespace R = EnergyRyoRecords;
    if (bytes.empty() || bytes.size() % 100 != 0 || bytes.size() > std::size_t(R::MizuJyuuryouFirst + 14) * 100)
        return false;
    const auto records = int32_t(bytes.size() / 100);
    return WrittenExtent(WorkFile::EnergyRy, records) == records;
}

bool IsTariffCopyCut(const std::string& bytes)
{
    return !bytes.empty() && bytes.size() % 100 == 0 && !IsTariffCopyExtent(bytes) &&
           bytes.size() <= std::size_t(EnergyRyoRecords::MizuJyuuryouFirst + 14) * 100;
}

bool AreTariffFiguresNumbers(const std::string& bytes)
{
    namespace R = EnergyRyoRecords;
    for (int n = 1; std::size_t(n) * 100 <= bytes.size(); ++n) {
        const char* at = bytes.data() + std::size_t(n - 1) * 100;
        auto is = [&](auto record) {
            std::memcpy(static_cast<void*>(&record), at, sizeof record);
            return record;
        };
        bool ok = true;
        if (n == R::DenkiGaisya) {
            const DenkiGaisyaRecord r = is(DenkiGaisyaRecord{});
            ok = AreNumberFields(r.Kikan11, r.Kikan12, r.Kikan21, r.Kikan22, r.YakanWaribikiJikan1,
                                 r.YakanWaribikiJikan2, r.YakanWaribikiRitu1, r.YakanWaribikiRitu2);
        } else if (n < R::GasGaisya) {
            const DenkiKeiyakuRecord r = is(DenkiKeiyakuRecord{});
            ok = AreNumberFields(r.TekiyouKeiyakuDenryoku, r.KihonRyoukin, r.DenkiRyoukin1, r.DenkiRyoukin2);
        } else if (n == R::GasGaisya) {
            const GasGaisyaRecord r = is(GasGaisyaRecord{});
            ok = AreNumberFields(r.GasChiku, r.Kikan11, r.Kikan12, r.Kikan21, r.Kikan22);
        } else if (n < R::GasRyoukinFirst) {
            const GasKeiyakuRecord r = is(GasKeiyakuRecord{});
            ok = AreNumberFields(r.ShiyouryouTaniID1, r.ShiyouryouTaniID2);
        } else if (n < R::AburaFirst) {
            const GasRyoukinRecord r = is(GasRyoukinRecord{});
            ok = AreNumberFields(r.ShiyouryouKukaku, r.TeigakuKihonRyoukin, r.RyuuryouKihonRyoukin, r.JyuuryouRyoukin);
        } else if (n < R::MizuKihonFirst) {
            const AburaRyoukinRecord r = is(AburaRyoukinRecord{});
            ok = AreNumberFields(r.Hatuneturyou, r.Tanka);
        } else if (n < R::MizuJyuuryouFirst) {
            const MizuKihonRecord r = is(MizuKihonRecord{});
            ok = AreNumberFields(r.KihonRyoukin[0], r.KihonRyoukin[1]);
        } else {
            const MizuJyuuryouRecord r = is(MizuJyuuryouRecord{});
            ok = recordfield::IsNumberText(r.ShiyouryouKukaku.b, sizeof r.ShiyouryouKukaku.b) &&
                 AreNumberFields(r.JyuuryouRyoukin[0], r.JyuuryouRyoukin[1]);
        }
        if (!ok) return false;
    }
    return true;
}

// Each list (the contracts, the gas kinds, each gas kind's brackets of a
// period, the oils, the water's base charges and its brackets) holds its
// rows from its first record on, then blank records, so that no list's
// last record holds a row after a blank one. A record dropped from the
// file, blank or not, moves every later record up one: the first row of
// the next list then stands in the last record of a list with blanks, and
// the charges would be read from the wrong rows. (A row blanked among
// others is the run's to name, by the tariff dialog's page and row.)
bool TariffListsInPlace(const std::string& bytes)
{
    namespace R = EnergyRyoRecords;
    std::vector<std::pair<int, int>> lists = {{R::DenkiKeiyakuFirst, R::DenkiKeiyakuCount},
                                              {R::GasKeiyakuFirst, R::GasKeiyakuCount},
                                              {R::AburaFirst, R::AburaCount},
                                              {R::MizuKihonFirst, R::MizuKihonCount},
                                              {R::MizuJyuuryouFirst, R::MizuJyuuryouCount}};
    for (int kind = 1; kind <= R::GasKeiyakuCount; ++kind)
        for (int period = 1; period <= 2; ++period) lists.push_back({R::GasRyoukin(kind, period, 0), R::GasRyoukinBrackets});
    const int records = int(bytes.size() / 100);
    auto blank = [&](int n) { return n > records || recordfield::IsBlank(bytes.data() + std::size_t(n - 1) * 100, 100); };
    for (const auto& [first, count] : lists) {
        const int last = first + count - 1;
        if (blank(last)) continue;
        for (int n = first; n < last; ++n)
            if (blank(n)) return false;
    }
    return true;
}

bool IsEnergyRyWhole(const std::string& raw, bool runningCostComplete, const std::vector<double>& chosenDenkiKeiyaku)
{
    namespace R = EnergyRyoRecords;
    const std::string bytes = NulsAsBlanks(raw);
    // A copy never filled comes back from the pack empty, as its blank records are not kept.
    if (bytes.empty()) return !runningCostComplete;
    if (!IsTariffCopyExtent(bytes) || !AreTariffFiguresNumbers(bytes) || !TariffListsInPlace(bytes)) return false;
    if (!runningCostComplete) return true;
    // What the running cost priced and the pages print: the supplier, and
    // each plan's contract with its base charge.
    DenkiGaisyaRecord supplier;
    std::memcpy(&supplier, bytes.data(), sizeof supplier);
    if (supplier.DenkiGaisyaName.IsBlank()) return false;
    for (double index : chosenDenkiKeiyaku) {
        if (index < 1 || index > R::DenkiKeiyakuCount || index != std::trunc(index)) continue;  // the run names it
        const std::size_t at = std::size_t(R::DenkiKeiyakuFirst - 1 + int(index) - 1) * 100;
        if (at + 100 > bytes.size()) return false;
        DenkiKeiyakuRecord r;
        std::memcpy(&r, bytes.data() + at, sizeof r);
        if (r.DenkiKeiyakuName.IsBlank() || r.KihonRyoukin.IsBlank()) return false;
    }
    return true;
}

std::vector<double> ChosenDenkiKeiyaku(const CostConditionFiles& files)
{
    std::vector<double> chosen;
    for (int plan = 1; plan <= 3; ++plan) {
        const std::optional<std::string>& bytes = files.CostJyoP[std::size_t(plan - 1)];
        if (!files.Plans[std::size_t(plan - 1)] || !bytes || !IsCostJyoPWhole(*bytes)) continue;
        CostJyoukenPlanRecord r;
        std::memcpy(&r, bytes->data(), sizeof r);
        if (!r.DenkiKeiyakuIndex.IsBlank()) chosen.push_back(r.DenkiKeiyakuIndex.Value());
    }
    return chosen;
}

TariffChoices TariffChoicesOf(const CostConditionFiles& files)
{
    TariffChoices c;
    if (!files.CostJyo || files.CostJyo->empty() || !IsCostJyoWhole(*files.CostJyo, false)) return c;
    CostJyoukenRecord choice;
    std::memcpy(&choice, NulsAsBlanks(*files.CostJyo).data(), sizeof choice);
    c.DenkiGaisya = choice.DenkiGaisyaIndex.Int() > 0;
    c.GasGaisya = choice.GasGaisyaIndex.Int() > 0;
    c.Abura = choice.AburaIndex.Int();
    c.MizuKihon = choice.MizuKihonIndex.Int();
    for (int plan = 1; plan <= 3; ++plan) {
        const std::optional<std::string>& p = files.CostJyoP[std::size_t(plan - 1)];
        if (!files.Plans[std::size_t(plan - 1)] || !p || !IsCostJyoPWhole(*p)) continue;
        CostJyoukenPlanRecord r;
        std::memcpy(&r, p->data(), sizeof r);
        TariffChoices::Plan& chosen = c.Plans.emplace_back();
        chosen.Number = plan;
        chosen.DenkiKeiyaku = r.DenkiKeiyakuIndex.Int();
        for (int g = 0; g < 2; ++g) {
            for (int e = 0; e < 4; ++e) c.Charged[std::size_t(e)] = c.Charged[std::size_t(e)] || r.EnergyFLG[g][e].Int() != 0;
            chosen.Gas[std::size_t(g)] = r.EnergyFLG[g][1].Int() != 0;
            chosen.GasKeiyaku[std::size_t(g)] = r.Keiyaku[g].GasKeiyakuIndex.Int();
        }
    }
    return c;
}

std::string NotWholeCostConditions(const CostConditionFiles& files, bool runningCostComplete, bool estimateStands)
{
    // The copies, missing, are refused once the running cost, which cannot run without them, is complete.
    if (files.EnergyRy ? !IsEnergyRyWhole(*files.EnergyRy, runningCostComplete, ChosenDenkiKeiyaku(files)) ||
                             LackedTariffRows(NulsAsBlanks(*files.EnergyRy), TariffChoicesOf(files))
                       : runningCostComplete)
        return KindOf(WorkFile::EnergyRy).Name;
    if (files.CostJyo ? !IsCostJyoWhole(*files.CostJyo, runningCostComplete) : runningCostComplete)
        return KindOf(WorkFile::CostJyo).Name;
    // A plan's record not whole is named by the runs by its path only while the estimate's results stand.
    if (estimateStands)
        for (int plan = 1; plan <= 3; ++plan) {
            const std::optional<std::string>& p = files.CostJyoP[std::size_t(plan - 1)];
            if (files.Plans[std::size_t(plan - 1)] && (!p || !IsCostJyoPWhole(*p))) return KindOf(WorkFile::CostJyoP).Name + std::to_string(plan);
        }
    return {};
}
