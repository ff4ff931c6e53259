/*
 * Moves the running-cost settings between the project's work files and one RunningCostSettei, and
 * supplies the choices for them from the master database. ReadSettei fills the structure and
 * WriteSettei stores it, reporting whether a record changed. The supplier lists carry each ID both
 * as a number and as two digits in the text, so a choice can be found from either. Work-file
 * access goes through OnWorkFile, which adds the path to an error.
 */
#include "cost/running/RunningCostSettei.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/ClimateRegion.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modUtilities.h"
#include "core/records/CostResultRecords.h"
#include "core/records/SettingsRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"

#include <cmath>

namespace {

std::string Work(const std::string& name) { return App().WorkDir + name; }

// Runs one pass over a work file; a file that cannot be opened, read or
// written is named.
template <class Step>
auto OnWorkFile(const std::string& path, Step&& step)
{
    try {
        // The step's own result is passed through. Only a WorkFileError is reworded; other
        // exceptions leave as they are.
        return step();
    } catch (const WorkFileError& e) {
        throw VrkError(path + " にアクセスできません。\r\n\r\n" + e.what());
    }
}

bool Counts(const Field<1>& flag) { return Val(flag.Text()) != 0; }

std::vector<SupplierEntry> ReadSuppliers(const char* table, const char* idColumn, const char* nameColumn)
{
    dao::Database db = OpenMaster();
    dao::Recordset rs = db.OpenTable(table);
    // Rows come in the order of this index, and so do the entries of the list.
    rs.SetIndex("MainKey");
    const long width = rs.Field(nameColumn).Size;
    std::vector<SupplierEntry> entries;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int id = int(rs.Get(idColumn).ToLong());
        // The ID is formatted to two digits because SupplierEntryId reads exactly two characters;
        // this holds for IDs up to 99.
        entries.push_back({id, MakeComboEntry(rs.Get(nameColumn).ToString(), width, width + 11, FormatNumber(id, "00"))});
    }
    return entries;
}

// A stored number field: blank when 0.
template <std::size_t N>
void PutId(Field<N>& field, int id)
{
    // Negative IDs clear the field too, so a "nothing chosen" value is never stored as a number.
    if (id > 0)
        field.SetInt(id);
    else
        field.Clear();
}

}  // namespace

// Electricity is kept by plan, gas both overall and by plan and system, and oil and water only for
// the project as a whole: one plan that uses oil is enough to set it.
EnergyUse ReadEnergyUse()
{
    EnergyUse use;
    for (int n = 1; n <= kSetteiPlans; ++n) {
        if (!ExistsPlan(n)) continue;
        NetugenSystemRecord systems[2];
        const std::string systemPath = Work(GetPlanFileName("SYSTEM.WK", n));
        OnWorkFile(systemPath, [&] {
            WorkFileHandle f(systemPath, true);
            GetNetugenSystemRec(f, SystemRecords::NetugenMain, systems[0]);
            GetNetugenSystemRec(f, SystemRecords::NetugenSub, systems[1]);
        });
        CostJyoukenPlanRecord plan;
        const std::string planPath = Work(GetPlanFileName("COSTJYOP.WK", n));
        OnWorkFile(planPath, [&] {
            WorkFileHandle f(planPath, true);
            GetCostJyoPRec(f, 1, plan);
        });
        for (int g = 0; g < 2; ++g) {
            // A plan may hold energy flags for a heat-source system that is not set up; they must
            // not ask for a supplier.
            if (Val(systems[g].NetugenSystemKubunID.Text()) == 0) continue;
            if (Counts(plan.EnergyFLG[g][0])) use.denki[std::size_t(n - 1)] = true;
            if (Counts(plan.EnergyFLG[g][1])) use.gas = use.gasKind[std::size_t(n - 1)][std::size_t(g)] = true;
            if (Counts(plan.EnergyFLG[g][2])) use.abura = true;
            if (Counts(plan.EnergyFLG[g][3])) use.mizu = true;
        }
    }
    return use;
}

std::vector<SupplierEntry> ReadDenkiGaisyaEntries()
{
    return ReadSuppliers("DenkiGaisya", "DenkiGaisyaID", "DenkiGaisyaName");
}

std::vector<SupplierEntry> ReadGasGaisyaEntries()
{
    return ReadSuppliers("GasGaisya", "GasGaisyaID", "GasGaisyaName");
}

std::vector<SupplierEntry> ReadGasChikuEntries(int gasGaisyaID)
{
    dao::Database db = OpenMaster();
    dao::Recordset rs = db.OpenTable("GasChiku");
    rs.SetIndex("MainKey");
    std::vector<SupplierEntry> entries;
    // Jumps to the company's first district. The index is ordered by company, so the loop can stop
    // at the first row of another one; a company without districts gives an empty list.
    rs.Seek(">=", {gasGaisyaID, 1});
    for (; !rs.NoMatch() && !rs.Eof() && rs.Get("GasGaisyaID").ToLong() == gasGaisyaID; rs.MoveNext()) {
        const int id = int(rs.Get("GasChikuID").ToLong());
        const dao::Value value = rs.Get("GasChiku");
        // A district without a heat value still gets an entry, with nothing before the unit, so
        // its ID stays selectable.
        const std::string netsu = value.IsNull() ? std::string() : NumberText(value.ToDouble());
        entries.push_back({id, MakeComboEntry(netsu + " MJ/h", 20, 31, FormatNumber(id, "00"))});
    }
    return entries;
}

int SupplierEntryId(std::string_view text)
{
    if (text.size() < 2) return 0;
    // Text ending in "07" gives 7. Text shorter than two characters, such as an empty choice,
    // gives 0, which FindSupplierEntry turns into -1.
    return int(Val(text.substr(text.size() - 2)));
}

int FindSupplierEntry(const std::vector<SupplierEntry>& entries, int id)
{
    if (id <= 0) return -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id == id) return int(i);
    return -1;
}

// Gathers the settings from three kinds of file: the shared cost conditions, one condition file
// for each existing plan, and the building outline for the air-conditioned months.
RunningCostSettei ReadSettei()
{
    RunningCostSettei s;
    CostJyoukenRecord jyouken;
    const std::string costPath = Work("COSTJYO.WK$");
    OnWorkFile(costPath, [&] {
        WorkFileHandle f(costPath, true);
        GetCostJyoRec(f, 1, jyouken);
    });
    s.denkiGaisyaID = jyouken.DenkiGaisyaIndex.Int();
    s.gasGaisyaID = jyouken.GasGaisyaIndex.Int();
    s.gasChikuID = jyouken.GasChikuIndex.Int();
    s.aburaIndex = jyouken.AburaIndex.Int();
    s.mizuKihonIndex = jyouken.MizuKihonIndex.Int();
    // A project that has no method stored yet starts with method 1.
    s.calcHouhou = jyouken.CalcHouhou.Int() == 0 ? 1 : jyouken.CalcHouhou.Int();

    for (int n = 1; n <= kSetteiPlans; ++n) {
        // The assignment inside the condition is intended: it records whether the plan exists and
        // skips its file when it does not. WriteSettei later relies on this flag.
        if (!(s.planExists[std::size_t(n - 1)] = ExistsPlan(n))) continue;
        CostJyoukenPlanRecord r;
        const std::string path = Work(GetPlanFileName("COSTJYOP.WK", n));
        OnWorkFile(path, [&] {
            WorkFileHandle f(path, true);
            GetCostJyoPRec(f, 1, r);
        });
        PlanSettei& p = s.plans[std::size_t(n - 1)];
        // Takes the field's bytes at full width, without trimming; KuucyouDouryokuText later reads
        // the number from such text.
        p.keiyakuDenryokuBase = std::string(r.KeiyakuDenryokuBase.b, sizeof r.KeiyakuDenryokuBase.b);
        const int ritu = int(Val(r.KeiyakuRitu.Text()));
        // Limits the rate to 1..100 %: an unset 0 and a stored 150 both become 100, while 80 stays
        // 80.
        p.keiyakuRitu = ritu <= 0 ? 100 : (ritu > 100 ? 100 : ritu);
        p.denkiKeiyakuIndex = r.DenkiKeiyakuIndex.Int();
        for (int g = 0; g < 2; ++g) p.gasKeiyakuIndex[std::size_t(g)] = r.Keiyaku[g].GasKeiyakuIndex.Int();
    }

    TatemonoGaiyouRecord gaiyou;
    const std::string tatemonoPath = Work("TATEMONO.WK$");
    OnWorkFile(tatemonoPath, [&] {
        WorkFileHandle f(tatemonoPath, true);
        GetTatemonoGaiyouRec(f, 1, gaiyou);
    });
    for (int m = 0; m < 12; ++m) s.kuucyou[std::size_t(m)] = Val(gaiyou.KuucyouFLG[m].Text()) != 0;
    return s;
}

// Each record is read again before it is changed, so fields that the settings do not cover keep
// their stored values. keiyakuDenryokuBase is read by ReadSettei but not written back.
bool WriteSettei(const RunningCostSettei& s)
{
    bool changed = false;
    const std::string costPath = Work("COSTJYO.WK$");
    OnWorkFile(costPath, [&] {
        WorkFileHandle f(costPath, false);
        CostJyoukenRecord r;
        GetCostJyoRec(f, 1, r);
        PutId(r.DenkiGaisyaIndex, s.denkiGaisyaID);
        PutId(r.GasGaisyaIndex, s.gasGaisyaID);
        PutId(r.GasChikuIndex, s.gasChikuID);
        PutId(r.AburaIndex, s.aburaIndex);
        PutId(r.MizuKihonIndex, s.mizuKihonIndex);
        // Any method other than 1 is stored as 2, so a 0 never reaches the file from here.
        r.CalcHouhou.SetInt(s.calcHouhou == 1 ? 1 : 2);
        // The Put call must stand left of the ||; the other way round, a change found earlier
        // would skip this write.
        changed = PutCostJyoRec(f, 1, r) || changed;
    });
    for (int n = 1; n <= kSetteiPlans; ++n) {
        // Uses the flag from when the settings were read and does not look for the plan again.
        if (!s.planExists[std::size_t(n - 1)]) continue;
        const PlanSettei& p = s.plans[std::size_t(n - 1)];
        const std::string path = Work(GetPlanFileName("COSTJYOP.WK", n));
        OnWorkFile(path, [&] {
            WorkFileHandle f(path, false);
            CostJyoukenPlanRecord r;
            GetCostJyoPRec(f, 1, r);
            r.KeiyakuRitu.SetInt(p.keiyakuRitu);
            // Written with SetInt, so an index of 0 is stored as a number, whereas PutId leaves
            // the gas contract blank.
            r.DenkiKeiyakuIndex.SetInt(p.denkiKeiyakuIndex);
            for (int g = 0; g < 2; ++g) PutId(r.Keiyaku[g].GasKeiyakuIndex, p.gasKeiyakuIndex[std::size_t(g)]);
            changed = PutCostJyoPRec(f, 1, r) || changed;
        });
    }
    const std::string tatemonoPath = Work("TATEMONO.WK$");
    OnWorkFile(tatemonoPath, [&] {
        WorkFileHandle f(tatemonoPath, false);
        TatemonoGaiyouRecord r;
        GetTatemonoGaiyouRec(f, 1, r);
        for (int m = 0; m < 12; ++m) r.KuucyouFLG[m].SetText(s.kuucyou[std::size_t(m)] ? "1" : "0");
        changed = PutTatemonoGaiyouRec(f, 1, r) || changed;
    });
    return changed;
}

int ReadChikuID()
{
    TatemonoGaiyouRecord gaiyou;
    const std::string path = Work("TATEMONO.WK$");
    OnWorkFile(path, [&] {
        WorkFileHandle f(path, true);
        GetTatemonoGaiyouRec(f, 1, gaiyou);
    });
    return gaiyou.ChikuID.Int();
}

std::vector<std::pair<int, bool>> ReadKuucyouKikanMaster(int chikuID)
{
    dao::Database db = OpenMaster();
    // Checked before the months are read, since a region without rows would otherwise look like an
    // empty list.
    RequireClimateRegion(db, chikuID);
    dao::Recordset rs = db.OpenTable("KisyouChikuMeisai");
    rs.SetIndex("MainKey");
    std::vector<std::pair<int, bool>> months;
    // Month 0 in the key lands on the region's first row, whichever month that is. Months without
    // a row are missing from the result, so callers must go by the month number and not by
    // position.
    rs.Seek(">=", {chikuID, 0});
    for (; !rs.NoMatch() && !rs.Eof() && rs.Get("ChikuID").ToLong() == chikuID; rs.MoveNext()) {
        const dao::Value flag = rs.Get("KuucyouFLG");
        // A null flag counts as a month without air conditioning.
        months.emplace_back(int(rs.Get("Tuki").ToLong()), !flag.IsNull() && flag.ToDouble() != 0);
    }
    return months;
}

std::string KuucyouDouryokuText(double ratio, std::string_view base)
{
    // Adding 0.5 and taking the floor rounds halves up, unlike CInt: 50 % of 25 is 12.5 and shows
    // as "13kW". 80 % of 1250 shows as "1,000kW".
    return FormatNumber(std::floor(ratio * Val(base) / 100 + 0.5), "#,##0") + "kW";
}

std::string KuucyouDouryokuHeading(double ratio)
{
    return "空調動力\r\n(×" + NumberText(ratio) + "％)";
}
