/*
 * Runs the heat-load calculation for the whole building and writes its results to temporary files
 * that are settled at the end. The constructor registers the result files, GetGaugeCount counts
 * the steps, and CalcNetuFuka checks the design, reads the inputs and opens the listings.
 * CalcMaxFuka then goes through floors and rooms, writes each room's peak and adds its loads to
 * the totals of every existing plan, which are written once all rooms are done. FixResultFiles
 * comes last, as it uses the list of empty floor rows that CalcMaxFuka leaves behind.
 */
#include "calc/heatload/clsCalcNetuFuka.h"

#include "core/DesignCopies.h"
#include "core/FloorList.h"
#include "base/FileIO.h"
#include "base/VrkError.h"
#include "calc/heatload/LoadListing.h"
#include "calc/heatload/MaxFukaResult.h"
#include "calc/heatload/ShituStoreyRecords.h"
#include "calc/loads/ShituReader.h"
#include "core/ClimateRegion.h"
#include "core/ProjectFile.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/TatemonoRecords.h"
#include "platform/MessageLists.h"
#include "platform/MessageService.h"
#include "platform/dao.h"

#include <memory>
#include <set>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Work(const std::string& name)
{
    return App().WorkDir + name;
}

std::string PlanName(const char* base, int plan)
{
    return GetPlanFileName(base, plan);
}

// The listings' title lines.
const char* const kListingTitles[3] = {"○最大熱負荷(室)", "○最大熱負荷(系統)", "○最大熱負荷(熱源)"};

}  // namespace

clsCalcNetuFuka::clsCalcNetuFuka(CalcStage stage, ResultFileOps* ops) : commit_(kTitle, stage, ops)
{
    bool exists[3];
    // The set of plans is fixed here. It decides which result files are registered and later
    // replaces the set ReadInputData finds, so the run writes the same plans it registered.
    for (int p = 1; p <= kPlanCount; ++p) exists[p - 1] = plans_[std::size_t(p - 1)] = ExistsPlan(p);
    commit_.AddResult(kMaxfuka1);
    commit_.AddPlanResults(kMaxfuka2, exists);
    for (const char* name : kListings) commit_.AddResult(name);
    // Committed only where its climate record changes.
    commit_.AddResult(kTatemono, false);
    for (const char* name : kNenkanListings) commit_.AddDerived(name);
}

clsCalcNetuFuka::~clsCalcNetuFuka() = default;

int16_t clsCalcNetuFuka::GetGaugeCount()
{
    // The rooms counted are read whole or named (the run's window shows it),
    // and what is read is kept for the run's checks.
    return CountSteadily(steady_, [this] { return CountSteps(); });
}

// Counts the gauge steps: one at the start, one per air-conditioned room and one for the totals,
// matching the DrawGauge calls of the run. Ten rooms give 12.
int16_t clsCalcNetuFuka::CountSteps()
{
    RequireWholeDesignCopies({DesignCopy::Tatemono, DesignCopy::Heimenz1});
    int n = 1;
    WorkFileHandle tatemono(Work("TATEMONO.WK$"), true);
    WorkFileHandle rooms(Work("HEIMENZ1.WK$"), true);
    for (int i = 0; i < TatemonoFloorRecord::MaxRows; ++i) {
        TatemonoFloorRecord floor;
        GetTatemonoFloorRec(tatemono, TatemonoFloorRecord::FirstRecord + i, floor);
        const int floorId = floor.FloorID.Int();
        if (floorId == 0) break;
        for (int slot = 0; slot < HeimenzuRecords::RoomsPerFloor; ++slot) {
            ShituRecord r;
            GetHeimenzu1Rec(rooms, HeimenzuRecords::Shitu(floorId, slot), r);
            if (r.ShituNo.Int() == 0) break;
            // Uses the same test as CalcMaxFuka, which skips rooms of other types without a gauge
            // step.
            if (r.ShituType.Int() == 0) ++n;
        }
    }
    return int16_t(n + 1);
}

// Returns false when the run is stopped or the design refused; faults in the data or files leave
// as exceptions.
bool clsCalcNetuFuka::CalcNetuFuka(CalcProgress& dialog, int16_t maximum, int16_t& position)
{
    // What the count of steps and the checks read is kept to the run's end.
    const SteadyRun run{steady_};
    dialog.SetMessageTitle(kTitle);
    dialog.SetMessage("処理中");
    dialog.DrawGauge(maximum, position);
    if (dialog.StopStatus()) return false;

    const bool checked = CheckSteadily(steady_, dialog, [&] {
        // Has to come before the climate copy and the listings, which are created under temporary
        // names further down.
        commit_.DeleteLeftovers();
        // A storey the building does not have is never counted.
        RefuseFloorRowsPastBuilding();
        // The building, its room uses, plans and systems are read whole or
        // named, never as blanks.
        RequireWholeDesignForRun(3);
    });
    if (!checked) return false;
    // The coefficient store opens the master itself: before the run holds it.
    clsCalcKeisuu keisuu;
    dao::Database master = OpenMaster();
    ReadInputData(master, keisuu, input_);
    // Must follow ReadInputData, which resets the structure and sets PlanExists itself.
    input_.PlanExists = plans_;
    RecordDesignClimate(master);

    for (int i = 0; i < 3; ++i) {
        // The order of the three listings is fixed: CalcMaxFuka uses index 0 for rooms, 1 for
        // systems and 2 for heat sources, as the titles do.
        listings_[std::size_t(i)].emplace(ResultCommit::TemporaryPath(kListings[std::size_t(i)]));
        listings_[std::size_t(i)]->Text(kListingTitles[i]).EndLine().EndLine();
    }
    bool result = false;
    try {
        result = CalcMaxFuka(dialog, maximum, position);
        // Closing inside the try sends an error raised here through the same cleanup as one in the
        // calculation.
        for (auto& listing : listings_) listing->Close();
    } catch (...) {
        for (auto& listing : listings_) listing.reset();
        throw;
    }
    for (auto& listing : listings_) listing.reset();
    master.Close();
    return result;
}

// Stores the climate region the loads were worked out with in a temporary copy of the building
// file. Nothing is written when no region record can be made or when the stored one already
// matches.
void clsCalcNetuFuka::RecordDesignClimate(dao::Database& master)
{
    const std::string path = Work(kTatemono);
    TatemonoGaiyouRecord building;
    TatemonoChikuRecord kept;
    {
        WorkFileHandle tatemono(path, true);
        GetRecord(tatemono, 1, building);
        GetRecord(tatemono, TatemonoChikuRecord::RecordNo, kept);
    }
    TatemonoChikuRecord now;
    if (!MakeClimateRegionRecord(master, building.ChikuID.Int(), now)) return;
    // Set before the comparison, so a stored record that differs in this mark alone counts as
    // changed.
    now.HeatLoads.SetInt(1);
    if (RecordImage(now) == RecordImage(kept)) return;
    const std::string temporary = ResultCommit::TemporaryPath(kTatemono);
    // The copy starts as the whole file because one record of it is replaced; all others must
    // carry over unchanged.
    fileio::ReplaceFile(temporary, fileio::ReadAll(path));
    {
        WorkFileHandle copy(temporary, false);
        PutRecord(copy, TatemonoChikuRecord::RecordNo, now);
    }
    // The constructor registered this file with its commit off; it is switched on once the copy is
    // complete.
    commit_.SetCommit(kTatemono, true);
}

// Looks through the rooms before any load is calculated, so that missing system assignments are
// reported together. True lets the run go on. A room use missing from the table throws at the
// first such room.
bool clsCalcNetuFuka::CheckShituKeitou(WorkFileHandle& rooms) const
{
    std::array<std::unique_ptr<WorkFileHandle>, kPlanCount> heimenz3;
    for (int p = 1; p <= kPlanCount; ++p)
        if (plans_[std::size_t(p - 1)])
            heimenz3[std::size_t(p - 1)] = std::make_unique<WorkFileHandle>(Work(PlanName("HEIMENZ3.WK", p)), true);
    // The project's room uses: a room naming one the table lacks would be
    // loaded with no use at all.
    std::set<int> uses;
    {
        WorkFileHandle file(Work("SHITUYOU.WK$"), true);
        for (int32_t n = 1;; ++n) {
            ShituYoutoRecord u;
            GetShituyouRec(file, n, u);
            if (WorkFileEOF(file) || u.ShituYoutoID.Int() == 0) break;
            uses.insert(u.ShituYoutoID.Int());
        }
    }
    std::vector<std::string> unset;
    // The roof comes first, so a room on it returns true before anything is collected, and
    // CalcMaxFuka then throws for it.
    for (std::size_t f = 0; f < input_.Floor.size(); ++f) {
        const FloorData& floor = input_.Floor[f];
        for (int slot = 0; slot < HeimenzuRecords::RoomsPerFloor; ++slot) {
            ShituRecord r;
            GetHeimenzu1Rec(rooms, HeimenzuRecords::Shitu(floor.FloorID, slot), r);
            if (WorkFileEOF(rooms) || r.ShituNo.Int() == 0) break;
            if (r.ShituType.Int() != 0) continue;
            // A room on the roof stops the run with its own message.
            if (f == 0) return true;
            std::string name = r.ShituName.Text();
            while (!name.empty() && name.back() == ' ') name.pop_back();
            const std::string room = floor.Label + ": [" + std::to_string(r.ShituNo.Int()) + "]" + name;
            const int use = r.KuucyouShitu.ShituYoutoID.Int();
            // A use of 0 is let through here; positive IDs alone are compared with the table.
            if (use > 0 && !uses.count(use))
                throw VrkError("室用途が室用途表にありません。\n" + room + " (室用途 " + std::to_string(use) +
                               ")\n「各階平面図」の「室用途の編集」で室用途を入れるか、室の設定で室用途を選び直してから、"
                               "計算をやり直してください。");
            for (int p = 1; p <= kPlanCount; ++p) {
                if (!heimenz3[std::size_t(p - 1)]) continue;
                ShituKeitouData assignment;
                modCalcFuka::ReadShituKeitou(*heimenz3[std::size_t(p - 1)], floor.FloorID, slot, assignment);
                // Adds one line per plan, so a room without a system in two plans is listed twice.
                if (assignment.KuucyoukiKeitouID == 0) unset.push_back(room + " - プラン" + std::to_string(p));
            }
        }
    }
    if (unset.empty()) return true;
    MsgBox("空調系統が設定されていません。\r\n" + ListedLines(unset, ""), vb::vbCritical, "熱負荷計算");
    return false;
}

bool clsCalcNetuFuka::CalcMaxFuka(CalcProgress& dialog, int16_t maximum, int16_t& position)
{
    // Fills the system lists before the totals are constructed on input_.
    MakeKeitouList(input_);

    WorkFileHandle rooms(Work("HEIMENZ1.WK$"), true);
    if (!CheckShituKeitou(rooms)) {
        // Marks the end as a refusal; the return after StopStatus gives the same false without
        // this mark.
        dialog.NoteRefused();
        return false;
    }
    WorkFileHandle lines(Work("HEIMENZ2.WK$"), true);
    WorkFileHandle maxfuka1(ResultCommit::TemporaryPath(kMaxfuka1), false);
    std::array<std::unique_ptr<WorkFileHandle>, kPlanCount> heimenz3, maxfuka2;
    std::array<std::unique_ptr<KeitouShuukei>, kPlanCount> totals;
    for (int p = 1; p <= kPlanCount; ++p) {
        const std::size_t i = std::size_t(p - 1);
        if (!plans_[i]) continue;
        heimenz3[i] = std::make_unique<WorkFileHandle>(Work(PlanName("HEIMENZ3.WK", p)), true);
        maxfuka2[i] = std::make_unique<WorkFileHandle>(ResultCommit::TemporaryPath(PlanName(kMaxfuka2, p)), false);
        totals[i] = std::make_unique<KeitouShuukei>(input_, p);
    }
    LoadListing& shituListing = *listings_[0];

    ShituFukaResult result;
    rowsWithoutRooms_.clear();
    for (std::size_t f = 0; f < input_.Floor.size(); ++f) {
        const FloorData& floor = input_.Floor[f];
        FloorLines floorLines = modCalcFuka::ReadFloorLines(lines, floor.FloorID);
        // ReadFloorLines is given the FloorID alone, so the label is added before the rooms are
        // read with these lines.
        floorLines.Label = floor.Label;
        bool held = false;
        for (int slot = 0; slot < HeimenzuRecords::RoomsPerFloor; ++slot) {
            ShituData room;
            if (!modCalcFuka::ReadShituData(rooms, floorLines, slot, room)) break;
            if (room.ShituType != 0) continue;
            // Set for air-conditioned rooms alone, so a row holding just other rooms is still
            // reported as empty.
            held = true;

            const std::string message = floor.Label + ": [" + std::to_string(room.ShituNo) + "]" + room.ShituName;
            dialog.SetMessage(message);
            dialog.DrawGauge(maximum, position);
            if (dialog.StopStatus()) return false;

            const std::string label = floor.Label + " " + modCalcFuka::ShituLabel(room);
            // The plan editor keeps air-conditioned rooms off the roof, which has no constructions.
            if (f == 0) throw VrkError(std::string("屋上に空調室は設定できません。\n") + label);
            FukaShitu shitu = modCalcFuka::MakeFukaShitu(room, floor.FloorFrom, int16_t(f - 1), floor.Kaidaka,
                                                         floor.TenjouDaka, label);
            const HekitaiSet& hekitai = input_.Hekitai[f - 1];
            // These are the loads of the room as entered, and they go to the room's record and
            // listing. The plan totals take the storey parts below instead.
            CalcShituDesignDays(input_, hekitai, shitu, result);
            // The storeys of the row without the room's roof or ground, where it has them.
            std::vector<std::pair<int, ShituFukaResult>> parts;
            // Holds the positions in parts of the top storey's part [0] and the lowest storey's
            // part [1]. With a single part covering the row both are 0; with three parts, top
            // first and lowest last, they are 0 and 2.
            std::array<int, 2> ends{};
            for (modCalcFuka::StoreyPart& part : modCalcFuka::StoreyParts(shitu, floor.FloorCount)) {
                if (part.Top) ends[0] = int(parts.size());
                if (part.Bottom) ends[1] = int(parts.size());
                // Each part starts as a copy of the room's result. A part that is the whole room
                // keeps it, which saves a second calculation; any other is calculated anew over
                // the copy.
                parts.emplace_back(part.Count, result);
                if (!part.Whole) CalcShituDesignDays(input_, hekitai, part.Shitu, parts.back().second);
            }

            WriteShituResult(maxfuka1, kMaxfuka1, floor.FloorID, room.ShituNo, result, floor.Label, room.ShituName,
                             shituListing);

            for (int p = 1; p <= kPlanCount; ++p) {
                const std::size_t i = std::size_t(p - 1);
                if (!plans_[i]) continue;
                ShituKeitouData assignment;
                modCalcFuka::ReadShituKeitou(*heimenz3[i], floor.FloorID, slot, assignment);
                // CheckShituKeitou has read the same assignments before the loop; this test keeps
                // a system ID of 0 from reaching AddShitu.
                if (assignment.KuucyoukiKeitouID == 0) {
                    MsgBox(
                        "空調系統が設定されていません。\r\n\r\n" + dialog.Message() + " - プラン" + std::to_string(p),
                        vb::vbCritical, "熱負荷計算");
                    dialog.NoteRefused();
                    return false;
                }
                // The parts carry their storey counts, so this room's loads can be added per
                // storey and not just once for the row.
                totals[i]->AddShitu(assignment, parts, ends);
            }
        }
        // The roof holds none by design; a floor row without one adds nothing to any total.
        if (f > 0 && !held) rowsWithoutRooms_.push_back(floor.Label);
    }

    dialog.SetMessage("集計");
    dialog.DrawGauge(maximum, position);
    for (int p = 1; p <= kPlanCount; ++p) {
        const std::size_t i = std::size_t(p - 1);
        if (!plans_[i]) continue;
        // Written after the last room, since a system can serve rooms on several floors. The plans
        // follow one another in the same two listings.
        totals[i]->Write(*maxfuka2[i], PlanName(kMaxfuka2, p), *listings_[1], *listings_[2]);
    }
    return true;
}

// Settles the temporary files according to ok. The notice about floor rows without rooms appears
// only after a successful run whose files were also put in place, and it does not change the
// returned value.
bool clsCalcNetuFuka::FixResultFiles(bool ok)
{
    const bool fixed = commit_.FixResultFiles(ok);
    // A storey left without rooms (a row split or copied before its plan was
    // drawn) would otherwise drop out of the loads without a word.
    if (fixed && ok && !rowsWithoutRooms_.empty())
        MsgBox(std::string(kRowsWithoutRooms) + "\r\n" + ListedLines(rowsWithoutRooms_, "    ") + "\r\n\r\n" +
                   kRowsWithoutRoomsRemedy,
               vb::vbExclamation, "熱負荷計算");
    return fixed;
}
