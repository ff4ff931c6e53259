/*
 * Gathers what one heat-source system of a plan uses and pays for energy. EnergyCostDefinedSystems
 * tells which system numbers have a kind set. ReadEnergyCostSystem reads that system's energy
 * flags first, looks up tariffs only for the energies flagged, then copies twelve monthly records
 * into rows. File paths come from PlanResultFile, which throws when a file is absent, so a caller
 * gets a full reading or an exception. SlotValues opens no file: it lays out an annual record the
 * caller has already read.
 */
#include "reports/data/EnergyCostData.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/ProjectFile.h"
#include "core/TariffRecordIndex.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/CostResultRecords.h"
#include "core/records/SettingsRecords.h"
#include "core/records/SystemRecords.h"
#include "reports/data/ReportChoices.h"

// The system number is also the record number, counted from 1. The result is in ascending order
// and may be empty; a plan with only the sub system set gives {2}.
std::vector<int> EnergyCostDefinedSystems(int plan)
{
    std::vector<int> systems;
    WorkFileHandle f(PlanResultFile("SYSTEM.WK", plan), true, NetugenSystemRecord::Length);
    for (int s = 1; s <= 2; ++s) {
        NetugenSystemRecord r;
        GetNetugenSystemRec(f, s, r);
        if (r.NetugenSystemKubunID.Value() != 0) systems.push_back(s);
    }
    return systems;
}

// The system must be 1 or 2, because system - 1 indexes the flags, the gas contracts and the cost
// records without a range check.
EnergyCostSystemData ReadEnergyCostSystem(int plan, int system)
{
    namespace R = EnergyRyoRecords;
    using E = EnergyCostSystemData;
    EnergyCostSystemData d;

    CostJyoukenRecord jyouken;
    {
        WorkFileHandle f(PlanResultFile("COSTJYO.WK$", 0), true, CostJyoukenRecord::Length);
        GetCostJyoRec(f, 1, jyouken);
    }
    CostJyoukenPlanRecord planJyouken;
    {
        WorkFileHandle f(PlanResultFile("COSTJYOP.WK", plan), true, CostJyoukenPlanRecord::Length);
        GetCostJyoPRec(f, 1, planJyouken);
    }
    // The flags lie in the order of the Energy enum, which lets Used() index them directly;
    // reordering one side would pair an energy with another's tariff.
    for (int e = 0; e < 4; ++e) d.Uses[std::size_t(e)] = planJyouken.EnergyFLG[system - 1][e].Value() != 0;

    // This one handle serves the electricity, gas, oil and water tariff records, so its record
    // length is a plain number and not one type's Length.
    WorkFileHandle energyRyo(PlanResultFile("ENERGYRY.WK$", 0), true, 100);
    WorkFileHandle energy(PlanResultFile("ENERGY.WK", plan), true, EnergyNenkanRecord::Length);
    EnergyNenkanRecord nenkan;
    GetEnergyNenkanRec(energy, CostResultRecords::EnergyNenkan(system - 1), nenkan);

    // An energy not flagged skips its block and keeps the struct's defaults, empty names and zero
    // prices.
    if (d.Used(E::kDenki)) {
        DenkiGaisyaRecord gaisya;
        GetEnergyRyoRec1(energyRyo, R::DenkiGaisya, gaisya);
        const DenkiKeiyakuRecord keiyaku = DenkiKeiyakuByIndex(energyRyo, planJyouken.DenkiKeiyakuIndex.Value());
        d.DenkiGaisyaName = RTrim(gaisya.DenkiGaisyaName.Text());
        d.DenkiKeiyakuName = RTrim(keiyaku.DenkiKeiyakuName.Text());
        d.KeiyakuDenryoku = nenkan.KeiyakuDenryoku.Value();
        // The electricity contract belongs to the plan, not to a system, so both systems show its
        // name but only the main one carries the base charge. At 1500 per kW and a demand of 80
        // kW, system 1 gets 120000 and system 2 keeps 0.
        if (system == 1) d.KihonRyoukin = CLng(keiyaku.KihonRyoukin.Value() * nenkan.KeiyakuDenryoku.Value());
    }
    if (d.Used(E::kGas)) {
        GasGaisyaRecord gaisya;
        GetEnergyRyoRec3(energyRyo, R::GasGaisya, gaisya);
        // Unlike electricity, the gas contract is chosen per system; the gas company above is
        // common to both.
        const GasKeiyakuRecord keiyaku =
            GasKeiyakuByIndex(energyRyo, planJyouken.Keiyaku[system - 1].GasKeiyakuIndex.Value());
        d.GasGaisyaName = RTrim(gaisya.GasGaisyaName.Text());
        d.GasChiku = gaisya.GasChiku.Value();
        d.GasKeiyakuName = RTrim(keiyaku.GasKeiyakuName.Text());
    }
    if (d.Used(E::kAbura)) {
        // The oil and water choices come from the record read without a plan number, so they are
        // the same for every plan and system.
        const AburaRyoukinRecord abura = AburaByIndex(energyRyo, jyouken.AburaIndex.Value());
        d.AburaName = RTrim(abura.AburaName.Text());
        d.AburaTanka = abura.Tanka.Value();
    }
    if (d.Used(E::kMizu)) {
        const MizuKihonRecord mizu = MizuKihonByIndex(energyRyo, jyouken.MizuKihonIndex.Value());
        d.MizuKihonName = RTrim(mizu.KihonRyoukinName.Text());
        d.MizuKihonRyoukin = {mizu.KihonRyoukin[0].Value(), mizu.KihonRyoukin[1].Value()};
    }

    // The months are read whatever the flags say, so a row of an unused energy shows what its
    // record holds.
    for (int m = 0; m < 12; ++m) {
        EnergyTukiRecord r;
        GetEnergyTukiRec(energy, CostResultRecords::EnergyTuki(system - 1, m), r);
        // The position in this list is the row number in Monthly, so the order must match the one
        // given in the header. Too few values would still compile and leave the last rows 0.
        // Daytime electricity joins slots 0 and 2: uses of 300 and 120 give 420 in row 0, while
        // slot 1 alone is the night row.
        const double v[E::kRows] = {r.DenkiShiyouryou[0].Value() + r.DenkiShiyouryou[2].Value(),
                                    r.DenkiShiyouryou[1].Value(),
                                    r.DenkiRyoukin[0].Value() + r.DenkiRyoukin[2].Value(),
                                    r.DenkiRyoukin[1].Value(),
                                    r.DenkiRyoukinGoukei.Value(),
                                    r.GasShiyouryou.Value(),
                                    r.TeigakuKihonRyoukin.Value(),
                                    r.RyuuryouKihonRyoukin.Value(),
                                    r.JyuuryouRyoukin.Value(),
                                    r.GasRyoukinGoukei.Value(),
                                    r.AburaShiyouryou.Value(),
                                    r.AburaRyoukin.Value(),
                                    r.MizuShiyouryou[0].Value(),
                                    r.MizuShiyouryou[1].Value(),
                                    r.MizuRyoukin[0].Value(),
                                    r.MizuRyoukin[1].Value(),
                                    r.MizuRyoukinGoukei.Value()};
        for (std::size_t k = 0; k < E::kRows; ++k) d.Monthly[k][std::size_t(m)] = v[k];
        // The total is the record's own figure, not a sum of the rows above.
        d.Total[std::size_t(m)] = r.TukiRyoukinGoukei.Value();
    }
    return d;
}

// Each slot is a pair of quantity and charge, and all twelve are assigned, so nothing of the
// array's earlier content remains. Slots 4, 7 and 11 hold charges only, with 0 as quantity; their
// totals are taken from the record and not added up here.
void SlotValues(const EnergyNenkanRecord& r, std::array<std::array<double, 2>, 12>& v)
{
    v[0] = {r.DenkiShiyouryouKikan1[0].Value(), r.DenkiRyoukinKikan1[0].Value()};
    v[1] = {r.DenkiShiyouryouKikan1[1].Value(), r.DenkiRyoukinKikan1[1].Value()};
    v[2] = {r.DenkiShiyouryouKikan2[0].Value(), r.DenkiRyoukinKikan2[0].Value()};
    v[3] = {r.DenkiShiyouryouKikan2[1].Value(), r.DenkiRyoukinKikan2[1].Value()};
    v[4] = {0, r.DenkiRyoukinGoukei.Value()};
    v[5] = {r.GasShiyouryou[0].Value(), r.GasRyoukin[0].Value()};
    v[6] = {r.GasShiyouryou[1].Value(), r.GasRyoukin[1].Value()};
    v[7] = {0, r.GasRyoukinGoukei.Value()};
    v[8] = {r.AburaShiyouryou.Value(), r.AburaRyoukin.Value()};
    v[9] = {r.MizuShiyouryou[0].Value(), r.MizuRyoukin[0].Value()};
    v[10] = {r.MizuShiyouryou[1].Value(), r.MizuRyoukin[1].Value()};
    v[11] = {0, r.MizuRyoukinGoukei.Value()};
}
