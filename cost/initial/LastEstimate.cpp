#include "cost/initial/LastEstimate.h"

#include "platform/dao_reads.h"

#include "calc/capacity/ChosenModels.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/WholeInputs.h"
#include "cost/initial/clsCalcTotalCost.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"

namespace cr = CostResultRecords;

namespace {

std::string Trimmed(const std::string& s)
{
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

LastEstimate ReadLastEstimate(dao::Database& master, int plan)
{
    // The last estimate's lines as evidence of what was chosen: what the
    // catalogue says of them judges, it is no figure the new results take.
    const dao::UnrecordedReads judging;
    LastEstimate last;
    // Read as records only: whether they are the plan's as it stands now is
    // for the runs that read them as results to judge.
    std::string initial, list;
    try {
        initial = ReadWorkFileIfThere(WholeInputPath(WholeInput::Initial, plan));
        list = ReadWorkFileIfThere(WholeInputPath(WholeInput::RccbList, plan));
    } catch (const std::exception&) {
        return last;  // a folder or FIFO in their place: no evidence, and the run's commit names it
    }
    if (initial.empty() || !clsCalcTotalCost::IsInitialWhole(initial) || !IsRccbListWhole(list)) return last;
    try {
        // The categories by code and by name, as the lines and the list name them.
        std::map<std::string, int64_t> byCode;
        std::multimap<std::string, int64_t> byName;
        dao::Recordset bunrui = master.OpenTable("BuzaiBunrui");
        for (; !bunrui.Eof(); bunrui.MoveNext()) {
            const dao::Value idl = bunrui.Get("BuzaiIDL");
            if (idl.IsNull()) continue;
            byCode[Trimmed(bunrui.Get("BunruiCode").ToString())] = idl.ToLong();
            byName.emplace(Trimmed(bunrui.Get("BunruiName").ToString()), idl.ToLong());
        }
        for (int type = 1; type <= cr::KoujiTypes; ++type)
            for (int system = 1; system <= 2; ++system)
                for (int line = 0; line < cr::UchiwakeLines; ++line) {
                    const auto r = WorkRecordAt<InitialUchiwakeRecord>(initial, cr::InitialUchiwake(type, system, line));
                    const std::string name = Trimmed(r.BunruiName.Text());
                    if (name.empty()) continue;
                    const auto [from, to] = byName.equal_range(name);
                    for (auto it = from; it != to; ++it) last.Printed[it->second].insert(Trimmed(r.Kikaku1.Text()));
                }
        for (const auto& [code, idl] : byCode)
            if (code.compare(0, 4, "0400") == 0) last.PipeKinds.insert(idl);
        const auto oilPipe = byCode.find("040006");
        dao::Recordset kikaku = master.OpenTable("BuzaiKikaku");
        kikaku.SetIndex("MainKey");
        for (int32_t n = 1; std::size_t(n) * sizeof(RccbListRecord) <= list.size(); ++n) {
            const auto r = WorkRecordAt<RccbListRecord>(list, n);
            const std::string code = Trimmed(r.BunruiCode.Text());
            const auto kind = byCode.find(code);
            if (kind == byCode.end()) continue;
            const bool pump = code.compare(0, 3, "010") == 0 && code.compare(0, 4, "0100") != 0;
            for (const RccbKikaku& k : r.Kikaku) {
                double id = 0;
                if (!IsWholeNumber(k.KikakuID.Text(), id) || id <= 0) break;
                last.Listed[kind->second].insert(int(id));
                if (code == "010600" && oilPipe != byCode.end()) last.Consulted[oilPipe->second].insert(int(id));
                if (!pump) continue;
                kikaku.Seek("=", {dao::Value(kind->second), dao::Value(int(id))});
                if (kikaku.NoMatch()) continue;
                last.PumpSizes.insert(Trimmed(kikaku.Get("Kikaku1").ToString()));
            }
        }
    } catch (const dao::Error&) {
        return {};
    }
    last.Known = true;
    return last;
}

void MarkPassable(const LastEstimate& last, int64_t idl, BuzaiKikakuTable& table)
{
    // The models' figures compared with the last estimate's lines judge which
    // a choice may pass over: no figure the results are computed on.
    const dao::ProvisionalReads judging(dao::ProvisionalReads::Walk::Never);
    if (!last.Known) return;
    const auto listed = last.Listed.find(idl);
    const auto printed = last.Printed.find(idl);
    // A rating the lines printed that none of the kind's readable models
    // carries is one whose own rating is now unreadable: it was chosen.
    bool unaccounted = false;
    if (printed != last.Printed.end())
        for (const std::string& rating : printed->second) {
            bool carried = false;
            for (const BuzaiKikakuRow& r : table.Rows) {
                double x = 0;
                carried = carried || (r.Countable(1, x) && Trimmed(r.Kikaku[0]) == rating);
            }
            unaccounted = unaccounted || !carried;
        }
    for (int j = 0; j < table.Count(); ++j) {
        BuzaiKikakuRow& r = table.Rows[std::size_t(j)];
        bool named = false;
        if (listed != last.Listed.end()) {
            // The list names its models by position: exact.
            named = listed->second.count(j + 1) != 0;
        } else if (printed != last.Printed.end()) {
            double x = 0;
            named = r.Countable(1, x) ? printed->second.count(Trimmed(r.Kikaku[0])) != 0 : unaccounted;
        }
        if (const auto consulted = last.Consulted.find(idl); consulted != last.Consulted.end())
            named = named || consulted->second.count(j + 1) != 0;
        double size = 0;
        if (last.PipeKinds.count(idl) && r.Countable(1, size)) named = named || last.PumpSizes.count(Trimmed(r.Kikaku[0]));
        r.Passable = !named;
    }
}
