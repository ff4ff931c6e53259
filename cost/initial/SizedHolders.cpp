#include "cost/initial/SizedHolders.h"

#include "core/CalcProgress.h"
#include "core/ProjectFile.h"
#include "core/SteadyReads.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/DuctPhase.h"
#include "cost/initial/InitialWorkData.h"
#include "cost/initial/KashitsukiPhase.h"
#include "cost/initial/NetugenSystemBuzai.h"
#include "cost/initial/PlanSources.h"
#include "cost/initial/clsInitialBuzai.h"
#include "platform/dao.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace initialcost {

namespace {

using Intake = DuctPhase::Intake;

std::string Work(const std::string& name) { return App().WorkDir + name; }

// As the estimate lists it: an input of an energy its kind runs on above 0.
bool UsesEnergy(const BuzaiKikakuRow& m)
{
    for (int f = 0; f < 7; ++f)
        if ((!m.KindRead || m.InputUsed[std::size_t(f)]) && m.Figure(f) > 0) return true;
    return false;
}

// What the estimate lists of the categories of one heat-source system's
// equipment (its lines, then its list of energy users, from the catalogue).
class Listing {
public:
    Listing(const clsInitialBuzai& set, InitialMasterTables& tables) : set_(set), tables_(tables) {}

    // In the system's equipment.
    bool Exists(const std::string& code) const { return set_.ExistsBuzai(code); }
    const std::vector<BuzaiKikakuRow>& Rows(const std::string& code) const { return set_.GetKikakuTable(code).Rows; }
    // In the equipment with a model to choose, of a construction type, and
    // every model an energy user: a holder of it is listed wherever a phase
    // adds units of it.
    bool Listed(const std::string& code) const
    {
        // Asked for every room's intakes: looked up once a category.
        const auto [at, added] = listed_.emplace(code, false);
        if (added)
            at->second = Exists(code) && !Rows(code).empty() &&
                         std::all_of(Rows(code).begin(), Rows(code).end(), UsesEnergy) && Typed(code);
        return at->second;
    }

private:
    // A category outside the construction types is left out of the lines and the list.
    bool Typed(const std::string& code) const
    {
        if (!SeekBuzai(code, tables_.BuzaiBunrui, tables_.Buzai, tables_.BuzaiKikaku)) return false;
        const dao::Value type = tables_.BuzaiBunrui["KoujiID"];
        return !type.IsNull() && type.ToDouble() >= 1 && type.ToDouble() <= CostResultRecords::KoujiTypes;
    }

    const clsInitialBuzai& set_;
    InitialMasterTables& tables_;
    mutable std::map<std::string, bool> listed_;
};

// The categories one of which lists an intake the duct phase adds: an
// exchanger with fans of its own, else the fan beside it; none where the
// catalogue may leave it unlisted.
std::vector<std::string> IntakeCodes(Intake what, const Listing& listing)
{
    using Codes = std::vector<std::string>;
    const std::string fan = "030200", exchanger = "030100", ceiling = "030201";
    if (what == Intake::CeilingFans) return listing.Listed(ceiling) ? Codes{ceiling} : Codes{};
    const bool fanListed = listing.Listed(fan);
    if (what == Intake::Fan) return fanListed ? Codes{fan} : Codes{};
    // An exchanger's intake outside the system's equipment is priced with
    // neither the exchanger nor a fan in its place (DuctPhase::AddFan).
    if (!listing.Exists(exchanger)) return Codes{};
    // Whichever model the exchanger is, it or its fan is listed; without a
    // model to choose, neither is added.
    const auto& models = listing.Rows(exchanger);
    const bool listed =
        listing.Listed(exchanger) ||
        (fanListed && !models.empty() && std::none_of(models.begin(), models.end(), DuctPhase::ExchangerHasFans));
    return listed ? Codes{exchanger, fan} : Codes{};
}

}  // namespace

std::vector<SizedHolder> SizedHolders(int plan, std::vector<HeldByNone>* heldByNone)
{
    // The coefficient store reads the master itself: before the check holds it.
    clsCalcKeisuu keisuu;
    dao::Database master = OpenMaster();
    InitialMasterTables tables;
    tables.Open(master);
    // The project's conditions and rooms are every plan's: read once while steady.
    InitialWorkData data = *SteadyReads::Shared<InitialWorkData>("SizedHolders rooms", [&] {
        InitialWorkData project;
        project.ReadCostJouken(keisuu);
        WorkFileHandle rooms(Work("HEIMENZ1.WK$"), true), lines(Work("HEIMENZ2.WK$"), true);
        project.ReadShituList(rooms, lines);
        return project;
    });
    const auto planFile = [&](const char* base) { return GetPlanFileName(base, plan); };
    WorkFileHandle heimenz3(Work(planFile("HEIMENZ3.WK")), true), system(Work(planFile("SYSTEM.WK")), true),
        keitou(Work(planFile("KEITOU.WK")), true), heimenz4(Work(planFile("HEIMENZ4.WK")), true),
        maxfuka1(Work("MAXFUKA1.WK$"), true), maxfuka2(Work(planFile("MAXFUKA2.WK")), true);
    data.CurrentPlan = int16_t(plan);
    data.ReadShituKeitouList(heimenz3);
    for (int sys = 1; sys <= 2; ++sys) {
        GetNetugenSystemRec(system, sys, data.NetugenSystem[std::size_t(sys - 1)]);
        GetKuucyouSystemRec(system, sys + 2, data.KuucyouSystem[std::size_t(sys - 1)]);
    }

    std::vector<SizedHolder> due;
    for (int sys = 1; sys <= 2; ++sys) {
        if (data.NetugenSystem[std::size_t(sys - 1)].NetugenSystemKubunID.Int() == 0) continue;
        data.CurrentSystem = int16_t(sys);
        clsInitialBuzai set;
        NoProgressDialog progress;
        ReadNetugenSystemBuzai(progress, data.NetugenSystem[std::size_t(sys - 1)], tables, set);
        AddOwnSteamCategories(data.KuucyouSystem[0], tables, set);
        const Listing listing(set, tables);
        InitialWorkData::HaikanKeitouData groups;
        data.MakeKeitouList(keitou, planFile("KEITOU.WK"), groups);
        for (int i = 0; i < 2; ++i)
            data.ReadNetugenFuka(maxfuka2, planFile("MAXFUKA2.WK"), sys, data.NetugenFuka[std::size_t(i)],
                                 data.NetugenFukaAve[std::size_t(i)]);
        PlanSources::Files files;
        files.Maxfuka1 = maxfuka1;
        files.Maxfuka2 = maxfuka2;
        files.Keitou = keitou;
        files.Heimenz4 = heimenz4;
        files.Plan = plan;
        PlanSources sources(data, files, tables, keisuu, {});

        for (const DuctPhase::IntakeAt& at : DuctPhase(data, set, sources).IntakeHolders()) {
            std::vector<std::string> codes = IntakeCodes(at.What, listing);
            if (codes.empty()) continue;
            const bool room = at.KeitouID == 0;
            due.push_back({room ? SizedHolder::Phase::DuctRooms : SizedHolder::Phase::DuctSystems, sys,
                           std::move(codes), at.Floor, at.KeitouID, at.ShituNo});
        }
        const Humidifiers humidifiers = HumidifiersOf(data, set, sources);
        if (heldByNone)
            for (const auto& [floorId, keitouId] : humidifiers.HeldByNone) heldByNone->push_back({sys, floorId, keitouId});
        if (!humidifiers.Code.empty() && listing.Listed(humidifiers.Code))
            for (const Humidifiers::At& at : humidifiers.Systems)
                due.push_back({SizedHolder::Phase::Humidifiers, sys, {humidifiers.Code}, at.Floor, at.KeitouID, 0});
        const std::string& generator = humidifiers.Generator.Code;
        if (!generator.empty() && listing.Listed(generator))
            due.push_back({SizedHolder::Phase::Humidifiers, sys, {generator}, -1, 0, 0});
    }
    return due;
}

}  // namespace initialcost
