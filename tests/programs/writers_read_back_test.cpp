// What the program writes, it reads: every window model and run that writes
// a work file, driven over every choice it offers (the cases come from the
// models' own lists: F02's entries of every open row, F03's, the system
// table's heat sources × unit kinds × row commands × the cells each opens,
// the room-use table's columns and commands, the room review's lists, the
// piping window's branches, each storey's plan in the floor-plan editor, the
// runs), on the three-storey office with its heat loads made. After each save every reader's check accepts every file
// (the design and the results the runs read) and the window's model, opened
// again, shows what was saved: the same figures. A save that undoes a stage
// leaves it undone where the runs read that stage's inputs differently.
//
// Each test prints its table (writer, case, files written, accepted, read
// back) with the cases that were refused before: the system table left
// 冷暖区分 0 or blank for the kinds without it, the room-use table left a
// typed 0 blank, and F02's change to a pair of another kind of source left
// the rooms without settings while the heat loads stayed done.
#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/DesignCopies.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/modFileBukken.h"
#include "core/modUtilities.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/BukkenHeaderRecord.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/SystemRecords.h"
#include "cost/initial/WholeInputs.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/RunningCostRun.h"
#include "design/building/TatemonoGaiyouModel.h"
#include "design/rooms/HaikanKeitouModel.h"
#include "design/rooms/KeitouTableModel.h"
#include "design/rooms/ShituKakuninModel.h"
#include "design/rooms/ShituYoutoTableModel.h"
#include "design/systems/KuuchouHoushikiModel.h"
#include "design/systems/SenteiCellOps.h"
#include "design/systems/SystemSenteiModel.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/FakePlanEditor.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/programs/StoreyPlanEdits.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The plan editor as the system table and the room-use table meet it: a
// system deleted leaves the stored rooms that named it, as the editor does.
class StoredPlanEditor : public vrktest::FakePlanEditor {
public:
    void DeleteKeitou(int16_t plan, int16_t floorId, int16_t keitouId) override
    {
        FakePlanEditor::DeleteKeitou(plan, floorId, keitouId);
        const std::string n = std::to_string(plan);
        WorkFileHandle rooms(App().WorkDir + "HEIMENZ1.WK$", false);
        WorkFileHandle assignments(App().WorkDir + "HEIMENZ3.WK" + n, false);
        WorkFileHandle cells(App().WorkDir + "HEIMENZ4.WK" + n, false);
        if (ClearShituKeitou(rooms, assignments, cells, floorId, keitouId)) SetHeaderFlag3(0);
    }
    bool IsUsedShituYouto(int16_t id) override
    {
        for (const auto& [use, room] : UsedUses())
            if (use == id) return true;
        return false;
    }
    static std::map<int, std::string> UsedUses()
    {
        std::map<int, std::string> used;
        for (int32_t n = 1; n <= 21 * HeimenzuRecords::RoomsPerFloor; ++n) {
            const auto r = vrktest::ProjectBuilder::Read<ShituRecord>("HEIMENZ1.WK$", n);
            if (r.ShituNo.Int() > 0 && r.ShituType.Int() == 0) used.emplace(r.KuucyouShitu.ShituYoutoID.Int(), "");
        }
        return used;
    }
};

bool BlankSettings(int plan);
int GiveRoomsSystems(int plan);

// One case of a writer: what it wrote and what the readers made of it.
struct Outcome {
    Outcome(std::string writer, std::string name) : Writer(std::move(writer)), Case(std::move(name)) {}
    std::string Writer, Case, Written, Refusal, ReadBack;
    bool Before = false;         // among the saves the gate refused before
    bool StageLeftDone = false;  // rooms left without systems while the heat loads stayed done
};

class WritersReadBack : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().OfficeProject();
        Build().SampleComparisonItems();
        quiet_ = std::make_unique<ScriptedMessages>([](const std::string&) {});
        ASSERT_EQ(HeatLoads(), "");
    }
    void TearDown() override
    {
        PrintTable();
        quiet_.reset();
        ProjectFixture::TearDown();
    }

    // The heat loads run and committed; else why not, as the run's window shows it.
    std::string HeatLoads()
    {
        CloseAllWorkFiles();
        const std::size_t shown = quiet_->ShownPrompts().size();
        clsCalcNetuFuka run;
        std::string error;
        const bool committed = vrktest::RunAndCommit(run, error);
        CloseAllWorkFiles();
        if (committed) return {};
        if (error.empty() && quiet_->ShownPrompts().size() > shown) error = quiet_->ShownPrompts().back().prompt;
        return "heat loads refused: " + error;
    }

    // What the first reader's check that refuses a file says; "" when every
    // file reads whole for every reader: the design, then the results.
    // `lastStage`: the results of later stages are left out (the estimate an
    // earlier release made is judged by the cost runs, not by these writers).
    static std::string Refusal(int lastStage = 6)
    {
        CloseAllWorkFiles();
        const std::string design =
            NotWholeDesignText({DesignCopy::Tatemono, DesignCopy::Hekitaik, DesignCopy::Shituyou, DesignCopy::Heimenz1,
                                DesignCopy::Heimenz2, DesignCopy::System, DesignCopy::Keitou, DesignCopy::Heimenz3,
                                DesignCopy::Heimenz4, DesignCopy::Sougou});
        if (!design.empty()) return design;
        for (WholeInput file : WholeInputList()) {
            // A result is read only while its stage and those before it are done.
            const int stage = ResultFileStage(WholeInputName(file));
            bool read = stage <= lastStage;
            for (int s = 0; s <= stage; ++s) read = read && IsStageComplete(s);
            if (!read) continue;
            for (int plan = 0; plan <= 3; ++plan) {
                if (IsProjectWholeInput(file) != (plan == 0) || (plan > 0 && !ExistsPlan(plan))) continue;
                const std::string path = NotWholeInput(file, plan);
                if (!path.empty()) return NotWholeInputText(file, path);
            }
        }
        return {};
    }

    static std::string WrittenSince(const std::map<std::string, std::string>& before)
    {
        std::string names;
        for (const std::string& n : vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()))
            names += (names.empty() ? "" : " ") + n;
        return names;
    }

    // The work folder as it was.
    static void Restore(const std::map<std::string, std::string>& files)
    {
        CloseAllWorkFiles();
        for (const auto& [name, bytes] : vrktest::WorkFolderBytes())
            if (!files.count(name)) fs::remove(App().WorkDir + name);
        for (const auto& [name, bytes] : files) WriteFile(App().WorkDir + name, bytes);
    }

    static std::string StageFlags()
    {
        BukkenHeaderRecord h;
        ReadHeaderFile(App().WorkDir + "HEADER.WK$", h);
        std::string s;
        for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) s += h.StageFlag(i).Text();
        return s;
    }

    void Record(Outcome o)
    {
        SCOPED_TRACE(o.Writer + ": " + o.Case);
        EXPECT_EQ(o.Refusal, "") << "written: " << o.Written;
        EXPECT_EQ(o.ReadBack, "") << "written: " << o.Written;
        table_.push_back(std::move(o));
    }

    // The readers after a save of plan 1's systems that left `unset` rooms
    // without them: those rooms undo the heat loads and their run names them
    // (never a file); after the review gives them systems it commits. A plan
    // left with no system its rooms can take: the run names them, as it must.
    void ReadAfterSystemsSave(Outcome& o, const std::vector<std::string>& unset, int lastStage)
    {
        o.Refusal = Refusal(lastStage);
        o.StageLeftDone = !unset.empty();
        o.Before = !unset.empty() && BlankSettings(1);
        if (!unset.empty()) {
            EXPECT_EQ(StageFlags().substr(3, 1), "0") << o.Case;
        }
        const std::string loads = HeatLoads();
        EXPECT_TRUE(loads.find("壊れている") == std::string::npos && loads.find("見つかりません") == std::string::npos)
            << o.Case << ": " << loads;
        if (!o.Refusal.empty() || loads.empty()) return;
        const int left = GiveRoomsSystems(1);
        o.Refusal = Refusal(lastStage);
        if (o.Refusal.empty()) o.Refusal = HeatLoads();
        if (left > 0 && o.Refusal.find("空調系統が設定されていません") != std::string::npos) {
            o.Refusal.clear();
            o.Case += " (室に設定できる系統がなく、熱負荷計算は室を挙げて止まる)";
        }
    }

    void PrintTable() const
    {
        if (table_.empty()) return;
        std::ostringstream out;
        int accepted = 0, same = 0, before = 0, leftDone = 0;
        out << "| writer | case | written | accepted | read back |\n|---|---|---|---|---|\n";
        for (const Outcome& o : table_) {
            accepted += o.Refusal.empty();
            same += o.ReadBack.empty();
            before += o.Before;
            leftDone += o.StageLeftDone && !o.Before;
            std::string refusal = o.Refusal;
            for (char& ch : refusal)
                if (ch == '\r' || ch == '\n') ch = ' ';
            out << "| " << o.Writer << " | " << o.Case << (o.Before ? " (refused before)" : "")
                << (o.StageLeftDone && !o.Before ? " (heat loads left done before)" : "") << " | "
                << (o.Written.empty() ? "-" : o.Written) << " | " << (o.Refusal.empty() ? "yes" : "NO: " + refusal)
                << " | " << (o.ReadBack.empty() ? "same" : "DIFFERS: " + o.ReadBack) << " |\n";
        }
        out << table_.size() << " cases: " << accepted << " accepted, " << same << " read back the same; " << before
            << " of them refused before, " << leftDone << " left the heat loads done before\n";
        std::cout << out.str();
    }

    std::unique_ptr<ScriptedMessages> quiet_;
    std::vector<Outcome> table_;
};

// The long tables in parts, each well inside a test's time on a loaded
// machine: part n takes the schemes (or bases) whose position gives n.
constexpr int kParts = 3;
class WritersReadBackPart : public WritersReadBack, public ::testing::WithParamInterface<int> {
protected:
    static bool Mine(int position) { return position % kParts == GetParam(); }
};

// ---- the system table ----------------------------------------------------------

// What the user sees of a row and the save writes, the provider by its label.
std::string Shown(const KeitouTableModel& m, int r)
{
    const KeitouRow& row = m.Row(r);
    std::string provider;
    for (const KeitouProvider& p : row.Providers)
        if (p.Key == row.Provider) provider = Trim(p.Text);
    const auto choice = [](const KeitouChoice& c) { return std::to_string(c.Open) + ":" + std::to_string(c.Index); };
    return m.Label(r) + " " + std::to_string(row.KeitouID) + " " + row.Name + " src" + std::to_string(row.HeatSource) +
           " unit" + choice(row.Unit) + " prov[" + provider + "] reidan" + choice(row.Reidan) + " kashi" +
           choice(row.Kashituki) + (row.KashitukiInherited ? "i" : "") + " reibou" + choice(row.GaikiReibou) +
           " haikan" + choice(row.Haikan) + " mr" + row.MachineRoom + " sh" + row.Shaft;
}

std::vector<std::string> ShownRows(const KeitouTableModel& m)
{
    std::vector<std::string> rows;
    for (int r = 0; r < m.RowCount(); ++r) rows.push_back(Shown(m, r));
    return rows;
}

// The differences between two lists of shown rows, "" when none.
std::string Differences(const std::vector<std::string>& saved, const std::vector<std::string>& read)
{
    std::string text;
    for (std::size_t i = 0; i < std::max(saved.size(), read.size()); ++i) {
        const std::string a = i < saved.size() ? saved[i] : "(none)", b = i < read.size() ? read[i] : "(none)";
        if (a != b) text += "[" + a + "] read back as [" + b + "] ";
    }
    return text;
}

// Whether a system of the plan holds 冷暖区分 0 or blank, which the check
// of the systems file refused before.
bool ReidanLeftOut(int plan)
{
    for (int32_t n = 1; n <= 21 * SystemRecords::KeitouPerFloor; ++n) {
        const auto r = vrktest::ProjectBuilder::Read<KeitouRecord>("KEITOU.WK" + std::to_string(plan), n);
        if (r.KeitouID.Int() > 0 && r.ReidanKubun.Int() == 0) return true;
    }
    return false;
}

// Whether an air-conditioned room of the plan has its settings record all
// blank, which the check of the settings refused while the heat loads were done.
bool BlankSettings(int plan)
{
    std::ifstream in(App().WorkDir + "HEIMENZ3.WK" + std::to_string(plan), std::ios::binary);
    const std::string settings{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (int32_t n = 1; n <= 21 * HeimenzuRecords::RoomsPerFloor; ++n) {
        const auto r = vrktest::ProjectBuilder::Read<ShituRecord>("HEIMENZ1.WK$", n);
        if (r.ShituNo.Int() <= 0 || r.ShituType.Int() != 0) continue;
        const std::size_t at = std::size_t(n - 1) * KuucyouShituPlan::Length;
        if (at >= settings.size() || settings.find_first_not_of(' ', at) >= at + KuucyouShituPlan::Length) return true;
    }
    return false;
}

// The model saved as its window's close saves it (the completeness mark,
// the changes to the systems, the plans); the rooms left without systems.
std::vector<std::string> SaveAsItsCloseSaves(SystemSenteiModel& m)
{
    SystemSenteiModel::SetEntryOKFlg(m.CheckEntry() ? 1 : 0);
    m.DetectSystemChanges();
    m.SavePlans();
    CloseAllWorkFiles();
    return m.UnsetRooms();
}

std::vector<std::string> SaveAsItsCloseSaves(KuuchouHoushikiModel& m)
{
    KuuchouHoushikiModel::SetEntryOKFlg(m.FindIncomplete() ? 0 : 1);
    m.DetectSystemChanges();
    m.SavePlans();
    CloseAllWorkFiles();
    return {};
}

// F02's main heat source of the plan set to the entry of its first row,
// the rows it opens as the cascade leaves them; saved as its close saves.
// The rooms the save left without systems.
std::vector<std::string> ChooseMainSource(int plan, int entry, bool withSub = false)
{
    SystemSenteiModel m;
    m.LoadPlans();
    m.Choose(plan, 1, entry);
    // A sub of its own: the first source its row offers, standing alone.
    if (withSub && !m.Cell(plan, SystemSenteiModel::kSubOffset + 1).locked) {
        if (!m.Cell(plan, SystemSenteiModel::kSubUseRow).locked) m.Choose(plan, SystemSenteiModel::kSubUseRow, 0);
        if (m.Cell(plan, SystemSenteiModel::kSubOffset + 1).entries.size() > 1)
            m.Choose(plan, SystemSenteiModel::kSubOffset + 1, 1);
    }
    return SaveAsItsCloseSaves(m);
}

// The main heat sources F02 offers plan 1 besides its own: each entry's
// position in the list and its name.
std::vector<std::pair<int, std::string>> OtherMainSources()
{
    SystemSenteiModel m;
    m.LoadPlans();
    const auto& entries = m.Cell(1, 1).entries;
    std::vector<std::pair<int, std::string>> sources;
    for (std::size_t e = 0; e < entries.size(); ++e)
        if (int(e) != m.Cell(1, 1).selection && CodeValue(GetComboCode(entries[e])) > 0)
            sources.emplace_back(int(e), Trim(entries[e].substr(0, 50)));
    return sources;
}

// F03 for the plan: an outdoor-air unit and a total heat exchanger where
// the pair offers them (else what it offers), saved as its close saves.
void ChooseOutdoorAir(int plan)
{
    KuuchouHoushikiModel m;
    m.LoadPlans();
    for (int code : {3, 1, 2})
        if (m.CanEdit(plan, 8) && m.ChooseCode(plan, 8, code)) break;
    SaveAsItsCloseSaves(m);
}

// The room review: every room of the plan without a system given the first
// system its floor offers; closed. The rooms left without one (their floor
// offers none).
int GiveRoomsSystems(int plan)
{
    int left = 0;
    ShituKakuninModel m;
    m.Open();
    for (std::size_t i = 0; i < m.Plans().size(); ++i)
        if (m.Plans()[i] == plan) m.SelectPlan(int(i));
    for (int r = 0; r < m.RowCount(); ++r) {
        if (m.Selected(r, ShituKakuninModel::ColSystem) >= 0) continue;
        const std::vector<KeitouListEntry>& items = m.SystemItems(r);
        bool given = false;
        for (std::size_t k = 0; k < items.size() && !given; ++k)
            if (items[k].KeitouID > 0) {
                m.Choose(r, ShituKakuninModel::ColSystem, int(k));
                given = true;
            }
        left += given ? 0 : 1;
    }
    m.Close();
    CloseAllWorkFiles();
    return left;
}

// The heat-source schemes F02 offers a plan, one of each kind of unit set
// the system table reads (central or individual, the units the pair brings).
struct Scheme {
    int Entry = 0;
    std::string Name;
};

TEST_P(WritersReadBackPart, TheSystemTableOverEveryHeatSourceUnitKindAndRowCommand)
{
    // Plan 2, made in F02 for each main source it offers, with F03's
    // outdoor air and the rooms given systems in the room review.
    std::vector<Scheme> schemes;
    {
        SystemSenteiModel m;
        m.LoadPlans();
        const auto& entries = m.Cell(2, 1).entries;
        for (std::size_t e = 0; e < entries.size(); ++e)
            if (!Trim(entries[e].substr(0, 50)).empty() && GetComboCode(entries[e]) != "" &&
                CodeValue(GetComboCode(entries[e])) > 0)
                schemes.push_back({int(e), Trim(entries[e].substr(0, 50))});
    }
    ASSERT_FALSE(schemes.empty());
    const auto office = vrktest::WorkFolderBytes();
    for (std::size_t at = 0; at < schemes.size(); ++at) {
        if (!Mine(int(at))) continue;
        const Scheme& scheme = schemes[at];
        SCOPED_TRACE(scheme.Name);
        Restore(office);
        ChooseMainSource(2, scheme.Entry, true);
        ChooseOutdoorAir(2);
        GiveRoomsSystems(2);
        const std::array<KeitouUnitSet, 2> units = ReadKeitouUnitSets(2);
        ASSERT_EQ(Refusal(), "");
        ASSERT_EQ(HeatLoads(), "") << "the plan as F02, F03 and the review made it";
        const auto made = vrktest::WorkFolderBytes();

        StoredPlanEditor editor;
        KeitouTableModel probe(editor);
        probe.LoadFloors();
        probe.Load(2, 1, units);
        // A row of each group's first stored system, to edit, copy, delete.
        int first = -1;
        for (int r = 0; r < probe.RowCount() && first < 0; ++r)
            if (probe.Row(r).IsSystem() && probe.Row(r).FloorID == 1) first = r;
        ASSERT_GE(first, 0);

        struct Command {
            const char* Name;
            std::function<int(KeitouTableModel&)> Row;  // the row it leaves to choose in
        };
        const Command commands[] = {
            {"追加", [&](KeitouTableModel& m) { return m.Add(first); }},
            {"挿入", [&](KeitouTableModel& m) { return m.Insert(first); }},
            {"複写", [&](KeitouTableModel& m) { return m.Copy(first); }},
            {"変更", [&](KeitouTableModel&) { return first; }},
        };
        for (int source : probe.HeatSources())
            for (const KeitouTableModel::UnitEntry& unit : probe.UnitEntries(source))
                for (const Command& command : commands) {
                    // The cells the kind opens, each choice once (the others as they come).
                    std::vector<std::pair<std::string, std::function<void(KeitouTableModel&, int)>>> variants{
                        {"", [](KeitouTableModel&, int) {}}};
                    {
                        Restore(made);
                        KeitouTableModel m(editor);
                        m.LoadFloors();
                        m.Load(2, 1, units);
                        const int r = command.Row(m);
                        m.SetHeatSource(r, source);
                        m.SetUnitKind(r, unit.Kind);
                        const KeitouRow& row = m.Row(r);
                        if (row.Kashituki.Open)
                            variants.push_back({" 加湿器" + std::to_string(1 - row.Kashituki.Index),
                                                [i = 1 - row.Kashituki.Index](KeitouTableModel& t, int at) {
                                                    t.SetKashituki(at, i);
                                                }});
                        if (row.GaikiReibou.Open)
                            variants.push_back({" 外気冷房" + std::to_string(1 - row.GaikiReibou.Index),
                                                [i = 1 - row.GaikiReibou.Index](KeitouTableModel& t, int at) {
                                                    t.SetGaikiReibou(at, i);
                                                }});
                        if (row.ProviderOpen)
                            for (const KeitouProvider& p : row.Providers)
                                if (p.Key != row.Provider)
                                    variants.push_back(
                                        {" 外気処理 " + Trim(p.Text), [text = p.Text](KeitouTableModel& t, int at) {
                                             for (const KeitouProvider& q : t.Row(at).Providers)
                                                 if (q.Text == text) t.SetProvider(at, q.Key);
                                         }});
                    }
                    for (const auto& [variant, choose] : variants) {
                        Restore(made);
                        KeitouTableModel m(editor);
                        m.LoadFloors();
                        m.Load(2, 1, units);
                        const int r = command.Row(m);
                        m.SetHeatSource(r, source);
                        m.SetUnitKind(r, unit.Kind);
                        choose(m, r);
                        if (std::string(command.Name) == "変更") m.SetName(r, "変更した系統");
                        const auto before = vrktest::WorkFolderBytes();
                        m.Save();
                        CloseAllWorkFiles();
                        Outcome o("系統の編集", scheme.Name + " " + (source == 1 ? "メイン" : "サブ") + " " +
                                                    Trim(unit.Name) + " " + command.Name + variant);
                        o.Written = WrittenSince(before);
                        o.Refusal = Refusal();
                        KeitouTableModel back(editor);
                        back.LoadFloors();
                        back.Load(2, 1, units);
                        o.ReadBack = Differences(ShownRows(m), ShownRows(back));
                        o.Before = ReidanLeftOut(2);
                        if (variant.empty() && o.Refusal.empty() && std::string(command.Name) == "追加")
                            o.Refusal = HeatLoads();
                        Record(std::move(o));
                    }
                }
        // Each stored system deleted.
        for (int r = 0; r < probe.RowCount(); ++r) {
            if (!probe.Row(r).IsSystem()) continue;
            Restore(made);
            KeitouTableModel m(editor);
            m.LoadFloors();
            m.Load(2, 1, units);
            const std::string label = m.Label(r) + " " + m.Row(r).Name;
            const auto before = vrktest::WorkFolderBytes();
            m.Delete(r);
            m.Save();
            CloseAllWorkFiles();
            Outcome o("系統の編集", scheme.Name + " 削除 " + label);
            o.Written = WrittenSince(before);
            o.Refusal = Refusal();
            KeitouTableModel back(editor);
            back.LoadFloors();
            back.Load(2, 1, units);
            o.ReadBack = Differences(ShownRows(m), ShownRows(back));
            Record(std::move(o));
        }
    }
}

// ---- the room-use table ---------------------------------------------------------

// Every column of every use as the table shows it, by the use's name.
std::map<std::string, std::vector<std::string>> Uses(const ShituYoutoTableModel& m)
{
    std::map<std::string, std::vector<std::string>> uses;
    for (int row = 1; row <= ShituYoutoTableModel::kRows; ++row) {
        if (m.Tag(row) == 0) continue;
        std::vector<std::string>& cells = uses[m.Text(row, 1)];
        for (int col = 2; col <= ShituYoutoTableModel::kCols; ++col) cells.push_back(m.Text(row, col));
    }
    return uses;
}

std::string Differences(const std::map<std::string, std::vector<std::string>>& saved,
                        const std::map<std::string, std::vector<std::string>>& read)
{
    std::string text;
    const auto join = [](const std::vector<std::string>& cells) {
        std::string s;
        for (const std::string& c : cells) s += c + ",";
        return s;
    };
    for (const auto& [name, cells] : saved)
        if (!read.count(name) || read.at(name) != cells)
            text +=
                name + " [" + join(cells) + "] read back as [" + (read.count(name) ? join(read.at(name)) : "") + "] ";
    for (const auto& [name, cells] : read)
        if (!saved.count(name)) text += name + " read back unsaved ";
    return text;
}

// The review gives the use (by name) to the first air-conditioned room of plan 1.
void GiveFirstRoomTheUse(const std::string& name)
{
    ShituKakuninModel m;
    m.Open();
    const auto& uses = m.ShituYoutoItems();
    for (std::size_t i = 0; i < uses.size(); ++i)
        if (Trim(uses[i].Name) == name) m.Choose(0, ShituKakuninModel::ColUse, int(i));
    m.Close();
    CloseAllWorkFiles();
}

TEST_F(WritersReadBack, TheRoomUseTableOverEveryColumnAndCommand)
{
    using T = ShituYoutoTableModel;
    const auto office = vrktest::WorkFolderBytes();
    T probe;
    probe.Load();
    int empty = 1;
    while (empty <= T::kRows && probe.Tag(empty) != 0) ++empty;
    ASSERT_LE(empty, T::kRows);
    const int stored = 1;  // a use the rooms name
    ASSERT_NE(probe.Tag(stored), 0);

    // A needed value a room's load reads of a use, 0 where the table left it blank before.
    const auto zeroNeeded = [](const T& m, int row) {
        for (int col : {4, 5, 6, 7, 8, 10, 11, 12})
            if (Val(m.Text(row, col)) == 0) return true;
        return false;
    };
    struct Case {
        std::string Name;
        std::function<std::string(T&)> Act;  // the name of the use given to a room; "" none
        bool New;
    };
    std::vector<Case> cases{{"新規 (初期値のまま)",
                             [&](T& m) {
                                 m.CellChanged(empty, 1, "倉庫W");
                                 return std::string("倉庫W");
                             },
                             true}};
    for (int col = 2; col <= T::kCols; ++col) {
        if (T::IsNumber(col)) {
            for (const char* typed : {"0", "9"})
                cases.push_back({"新規 列" + std::to_string(col) + " に " + typed,
                                 [&, col, typed](T& m) {
                                     m.CellChanged(empty, 1, "新用途");
                                     m.CellChanged(empty, col, typed);
                                     return std::string("新用途");
                                 },
                                 true});
            cases.push_back({"変更 列" + std::to_string(col) + " に 0",
                             [&, col](T& m) {
                                 m.CellChanged(stored, col, "0");
                                 return std::string();
                             },
                             false});
        } else {
            for (std::size_t i = 0; i < probe.List(col).size(); ++i)
                cases.push_back({"新規 列" + std::to_string(col) + " " + probe.List(col)[i],
                                 [&, col, i](T& m) {
                                     m.CellChanged(empty, 1, "新用途");
                                     m.ChooseEntry(empty, col, int(i));
                                     return std::string("新用途");
                                 },
                                 true});
        }
    }
    cases.push_back({"新規 値をすべて 0",
                     [&](T& m) {
                         m.CellChanged(empty, 1, "零用途");
                         for (int col = 2; col <= T::kCols; ++col)
                             if (T::IsNumber(col)) m.CellChanged(empty, col, "0");
                         return std::string("零用途");
                     },
                     true});
    cases.push_back({"複写 (既存の用途)",
                     [&](T& m) {
                         m.Copy(stored);
                         m.CellChanged(empty, 1, "複写用途");
                         return std::string("複写用途");
                     },
                     true});
    cases.push_back({"挿入",
                     [&](T& m) {
                         m.Insert(stored);
                         return std::string();
                     },
                     false});
    cases.push_back({"削除 (室のない用途)",
                     [&](T& m) {
                         StoredPlanEditor editor;
                         for (int row = 1; row <= T::kRows; ++row)
                             if (m.Tag(row) > 0 && m.MayDelete(row, editor)) {
                                 m.Delete(row);
                                 break;
                             }
                         return std::string();
                     },
                     false});

    const auto check = [&](const std::string& name, T& m, const std::string& given, bool before) {
        const auto saved = vrktest::WorkFolderBytes();
        const auto shown = Uses(m);
        m.Save();
        CloseAllWorkFiles();
        if (!given.empty()) GiveFirstRoomTheUse(given);
        Outcome o("室用途の編集", name);
        o.Written = WrittenSince(saved);
        o.Before = before;
        o.Refusal = Refusal();
        if (o.Refusal.empty()) o.Refusal = HeatLoads();
        T back;
        back.Load();
        o.ReadBack = Differences(shown, Uses(back));
        Record(std::move(o));
    };
    for (const Case& c : cases) {
        Restore(office);
        T m;
        m.Load();
        const std::string given = c.Act(m);
        int row = 1;
        while (row <= T::kRows && (given.empty() || m.Text(row, 1) != given)) ++row;
        check(c.Name, m, given, c.New && row <= T::kRows && zeroNeeded(m, row));
    }
    // A copy of a stored use with zeros, in a later sitting.
    Restore(office);
    {
        T m;
        m.Load();
        m.CellChanged(empty, 1, "零用途");
        for (int col = 2; col <= T::kCols; ++col)
            if (T::IsNumber(col)) m.CellChanged(empty, col, "0");
        m.Save();
    }
    T m;
    m.Load();
    int zero = 1;
    while (zero <= T::kRows && m.Text(zero, 1) != "零用途") ++zero;
    ASSERT_LE(zero, T::kRows);
    ASSERT_EQ(m.Copy(zero), T::Copied::Done);
    int copy = 1;
    while (copy <= T::kRows && m.Tag(copy) != -1) ++copy;
    m.CellChanged(copy, 1, "零用途の複写");
    check("複写 (0 のある用途)", m, "零用途の複写", true);
}

// ---- the heat-source and air-conditioning system windows ------------------------------

// Every cell of a grid column as shown.
template <class Model>
std::vector<std::string> Column(const Model& m, int plan, int rows)
{
    std::vector<std::string> cells;
    for (int row = 1; row <= rows; ++row) cells.push_back(std::to_string(row) + ":" + Trim(m.Cell(plan, row).Text()));
    return cells;
}

TEST_P(WritersReadBackPart, F02AndF03OverEveryEntryOfEveryOpenRow)
{
    // The office's plan 1, then the same with each main source F02 offers
    // (the rooms given systems again in the review, the heat loads run).
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> bases;
    const auto asBuilt = vrktest::WorkFolderBytes();
    if (Mine(0)) bases.emplace_back(std::string(), asBuilt);
    {
        const auto& office = asBuilt;
        int position = 0;
        for (const auto& [entry, name] : OtherMainSources()) {
            if (!Mine(++position)) continue;
            Restore(office);
            ChooseMainSource(1, entry);
            GiveRoomsSystems(1);
            ASSERT_EQ(Refusal(), "");
            ASSERT_EQ(HeatLoads(), "") << name;
            bases.push_back({name + ": ", vrktest::WorkFolderBytes()});
        }
    }
    std::map<std::string, std::string> office;
    std::string base;
    // Each window's model over every entry of every open row of plan 1.
    const auto run = [&](auto model, const std::string& writer) {
        using Model = typename decltype(model)::type;
        const auto load = [] {
            Model m;
            m.LoadPlans();
            return m;
        };
        const int rows = Model::kRows;
        std::vector<std::pair<int, int>> choices;  // (row, entry)
        {
            Restore(office);
            auto m = load();
            for (int row = 1; row <= rows; ++row) {
                const SenteiCell& c = m.Cell(1, row);
                if (c.locked || c.kind != SenteiCell::Combo) continue;
                for (std::size_t e = 0; e < c.entries.size(); ++e)
                    if (int(e) != c.selection) choices.push_back({row, int(e)});
            }
        }
        for (const auto& [row, entry] : choices) {
            Restore(office);
            auto m = load();
            const std::string name =
                base + "行" + std::to_string(row) + " " + Trim(m.Cell(1, row).entries[size_t(entry)].substr(0, 50));
            m.Choose(1, row, entry);
            const auto before = vrktest::WorkFolderBytes();
            const std::vector<std::string> unset = SaveAsItsCloseSaves(m);
            Outcome o(writer, name);
            o.Written = WrittenSince(before);
            ReadAfterSystemsSave(o, unset, 6);
            auto back = load();
            o.ReadBack = Differences(Column(m, 1, rows), Column(back, 1, rows));
            Record(std::move(o));
        }
    };
    for (const auto& [name, files] : bases) {
        base = name;
        office = files;
        run(std::type_identity<SystemSenteiModel>{}, "熱源システム");
        run(std::type_identity<KuuchouHoushikiModel>{}, "空調システム");
    }
}

// F02's main source changed on the projects users made, to each source it
// offers: where the change takes the rooms' systems, the heat loads are
// undone and their run names the rooms (never a file); the review gives
// them systems and the heat loads run again.
TEST_F(WritersReadBack, F02OnTheUsersProjects)
{
    for (const char* file : {"sendai-school-5f.vrk", "sendai-school-3f.vrk", "fukuoka-hotel.vrk"}) {
        SCOPED_TRACE(file);
        CloseAllWorkFiles();
        const std::string path = (Root() / file).string();
        fs::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/" + file, path,
                      fs::copy_options::overwrite_existing);
        WorkFileList list;
        InitWorkFileList(list, 0);
        ASSERT_TRUE(DeleteWorkFiles(list));  // as the program's close leaves the folder
        std::string notice;
        ASSERT_TRUE(ReadBukkenFile(path, list, notice));
        RecordOldChoices();  // as the open does for an earlier release's project
        ASSERT_EQ(Refusal(4), "");
        ASSERT_EQ(HeatLoads(), "");
        const auto project = vrktest::WorkFolderBytes();
        for (const auto& [entry, name] : OtherMainSources()) {
            Restore(project);
            const auto before = vrktest::WorkFolderBytes();
            std::vector<std::string> saved;
            std::vector<std::string> unset;
            {
                SystemSenteiModel m;
                m.LoadPlans();
                m.Choose(1, 1, entry);
                unset = SaveAsItsCloseSaves(m);
                saved = Column(m, 1, SystemSenteiModel::kRows);
            }
            Outcome o("熱源システム", std::string(file) + " 行1 " + name);
            o.Written = WrittenSince(before);
            ReadAfterSystemsSave(o, unset, 4);
            SystemSenteiModel back;
            back.LoadPlans();
            o.ReadBack = Differences(saved, Column(back, 1, SystemSenteiModel::kRows));
            Record(std::move(o));
        }
    }
}

// ---- the room review and the piping window ---------------------------------------------

std::vector<std::string> ReviewRows(const ShituKakuninModel& m)
{
    std::vector<std::string> rows;
    for (int r = 0; r < m.RowCount(); ++r) {
        std::string row;
        for (int col = ShituKakuninModel::ColFloor; col < ShituKakuninModel::ColCount; ++col)
            row += m.Text(r, col) + "|";
        rows.push_back(row);
    }
    return rows;
}

TEST_F(WritersReadBack, TheRoomReviewOverEveryListOfARoomOfEachFloor)
{
    using R = ShituKakuninModel;
    const auto office = vrktest::WorkFolderBytes();
    struct Choice {
        int Row, Col, Entry;
        std::string Name;
    };
    std::vector<Choice> choices;
    {
        R m;
        m.Open();
        int group = -1;
        for (int r = 0; r < m.RowCount(); ++r) {
            if (m.RowAt(r).FloorIndex == group) continue;
            group = m.RowAt(r).FloorIndex;
            for (int col : {R::ColUse, R::ColHoliday, R::ColSystem, R::ColKeishiki, R::ColGaicyouki}) {
                if (m.Locked(r, col)) continue;
                const std::vector<std::string> items = m.Items(r, col);
                for (std::size_t e = 0; e < items.size(); ++e)
                    if (int(e) != m.Selected(r, col))
                        choices.push_back(
                            {r, col, int(e),
                             m.FloorText(r) + " " + m.RowAt(r).Name + " 列" + std::to_string(col) + " " + items[e]});
            }
            for (int col : {R::ColStart, R::ColEnd})
                choices.push_back({r, col, col == R::ColStart ? 0 : 24,
                                   m.FloorText(r) + " " + m.RowAt(r).Name + " 列" + std::to_string(col) +
                                       (col == R::ColStart ? " 0" : " 24")});
        }
    }
    ASSERT_FALSE(choices.empty());
    for (const Choice& c : choices) {
        Restore(office);
        R m;
        m.Open();
        if (c.Col == R::ColStart || c.Col == R::ColEnd)
            m.SetHour(c.Row, c.Col, std::to_string(c.Entry));
        else
            m.Choose(c.Row, c.Col, c.Entry);
        const auto before = vrktest::WorkFolderBytes();
        const std::vector<std::string> shown = ReviewRows(m);
        m.Close();
        CloseAllWorkFiles();
        Outcome o("室設定内容確認", c.Name);
        o.Written = WrittenSince(before);
        o.Refusal = Refusal();
        if (o.Refusal.empty()) o.Refusal = HeatLoads();
        R back;
        back.Open();
        o.ReadBack = Differences(shown, ReviewRows(back));
        Record(std::move(o));
    }
}

std::vector<std::string> Piping(const HaikanKeitouModel& m)
{
    std::vector<std::string> items;
    for (int plan : m.Plans)
        for (int f = 1; f <= m.FloorCount(); ++f)
            for (int k = 1; k <= m.KeitouCount(plan, f); ++k) {
                const HaikanKeitouItem& it = m.Item(plan, f, k);
                items.push_back(std::to_string(plan) + "/" + std::to_string(f) + "/" + std::to_string(k) + " " +
                                it.KeitouName + " " + std::to_string(it.HaikanKeitou1) + "-" +
                                std::to_string(it.HaikanKeitou2));
            }
    return items;
}

TEST_F(WritersReadBack, ThePipingWindowOverEveryBranchOfEveryRow)
{
    const auto office = vrktest::WorkFolderBytes();
    struct Step {
        int Plan, Netugen, Row, Target;  // Target 0: to the heat source; else a branch at the shaft to it
    };
    std::vector<Step> steps;
    {
        HaikanKeitouModel m;
        ASSERT_TRUE(m.Load());
        for (int plan : m.Plans)
            for (int s = 0; s < 2; ++s) {
                m.CurrentPlan = plan;
                m.CurrentNetugen = s;
                m.BuildGrid();
                for (int r = 1; r <= m.RowCount(); ++r) {
                    if (m.CanBunkiNetu(r)) steps.push_back({plan, s, r, 0});
                    if (!m.CanBunkiPS(r)) continue;
                    HaikanKeitouModel t;
                    t.Load();
                    t.CurrentPlan = plan;
                    t.CurrentNetugen = s;
                    t.BuildGrid();
                    t.BunkiPS(r);
                    if (t.BunkiMode != 1) {
                        steps.push_back({plan, s, r, -1});
                        continue;
                    }
                    for (int to = 1; to <= t.RowCount(); ++to)
                        if (to != r && !t.Row(to).Locked) {
                            steps.push_back({plan, s, r, to});
                            break;
                        }
                }
            }
    }
    ASSERT_FALSE(steps.empty());
    for (const Step& step : steps) {
        Restore(office);
        HaikanKeitouModel m;
        m.Load();
        m.CurrentPlan = step.Plan;
        m.CurrentNetugen = step.Netugen;
        m.BuildGrid();
        const std::string name = "プラン" + std::to_string(step.Plan) + (step.Netugen ? " サブ " : " メイン ") +
                                 m.Row(step.Row).No + " " + Trim(m.Row(step.Row).Name) +
                                 (step.Target == 0 ? " 熱源に接続" : " ＰＳで分岐");
        if (step.Target == 0)
            m.BunkiNetu(step.Row);
        else {
            m.BunkiPS(step.Row);
            if (step.Target > 0) m.BunkiPS(step.Target);
        }
        const auto before = vrktest::WorkFolderBytes();
        const std::vector<std::string> shown = Piping(m);
        m.Save();
        CloseAllWorkFiles();
        Outcome o("配管系統", name);
        o.Written = WrittenSince(before);
        o.Refusal = Refusal();
        HaikanKeitouModel back;
        back.Load();
        o.ReadBack = Differences(shown, Piping(back));
        Record(std::move(o));
    }
}

// ---- the floor plans -----------------------------------------------------------------------

// Each storey's plan in the editor, edited as its tools edit it and stored as
// a floor change stores it (StoreyPlanEdits.cpp: the editor's plan model
// cannot share a source with the runs'). Rooms an edit leaves without
// settings are named by the heat-load run, never a file.
TEST_F(WritersReadBack, TheFloorPlansOverEachStoreysEdits)
{
    const auto office = vrktest::WorkFolderBytes();
    int done = 0;
    for (std::size_t i = 0;; ++i) {
        Restore(office);
        const auto before = vrktest::WorkFolderBytes();
        vrktest::StoreyEdit edit;
        if (!vrktest::EditStorey(i, edit)) break;
        if (!edit.Done) continue;
        ++done;
        Outcome o("各階平面図", edit.Name);
        o.Written = WrittenSince(before);
        o.ReadBack = edit.ReadBack;
        o.Refusal = Refusal();
        if (o.Refusal.empty()) {
            const std::string loads = HeatLoads();
            if (loads.find("壊れている") != std::string::npos || loads.find("見つかりません") != std::string::npos)
                o.Refusal = loads;
            else if (!loads.empty())
                o.Case += " (熱負荷計算は設定のない室を挙げて止まる)";
        }
        Record(std::move(o));
    }
    EXPECT_GT(done, 0);
}

// ---- the building overview ---------------------------------------------------------------

std::string Overview(const TatemonoGaiyouModel& m)
{
    std::string text = std::to_string(m.KisyouChiku) + "|" + m.Syozaichi + "|" + std::to_string(m.TatemonoYouto) + "|" +
                       std::to_string(m.TatemonoKouzou) + "|" + std::to_string(m.Houi) + "|" + m.Kaisuu[0] + "|" +
                       m.Kaisuu[1] + "|" + m.NobeMenseki;
    for (int r = 1; r <= kFloorRows; ++r) {
        const FloorTableRow& row = m.Floor(r);
        text += "|" + std::to_string(row.Kyuujitu);
        for (const std::string& cell : row.Text) text += "," + cell;
    }
    for (int r = 1; r <= kHekitaiRows; ++r) text += "|" + m.Hekitai(r).Kigou;
    return text;
}

TEST_F(WritersReadBack, TheBuildingOverviewOverEveryListItOffers)
{
    const auto office = vrktest::WorkFolderBytes();
    struct Choice {
        std::string Name;
        std::function<void(TatemonoGaiyouModel&)> Choose;
    };
    std::vector<Choice> choices;
    {
        TatemonoGaiyouModel m;
        m.LoadMasterLists();
        m.LoadTatemono();
        const auto each = [&](const char* field, const std::vector<MasterListEntry>& list,
                              int TatemonoGaiyouModel::*at) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (int(i) != m.*at)
                    choices.push_back(
                        {std::string(field) + " " + list[i].Name, [at, i](TatemonoGaiyouModel& t) { t.*at = int(i); }});
        };
        each("気象地区", m.KisyouChikuList, &TatemonoGaiyouModel::KisyouChiku);
        each("建物用途", m.TatemonoYoutoList, &TatemonoGaiyouModel::TatemonoYouto);
        each("構造", m.TatemonoKouzouList, &TatemonoGaiyouModel::TatemonoKouzou);
        for (std::size_t i = 0; i < HouiEntries().size(); ++i)
            if (int(i) != m.Houi)
                choices.push_back({"方位 " + HouiEntries()[i], [i](TatemonoGaiyouModel& t) { t.Houi = int(i); }});
        for (int r = 1; r <= kFloorRows && m.IsFloorRowComplete(r); ++r)
            for (std::size_t i = 0; i < m.KyuujituList.size(); ++i)
                if (int(i) != m.Floor(r).Kyuujitu)
                    choices.push_back({"フロア" + std::to_string(r) + "行 休日 " + m.KyuujituList[i].Name,
                                       [r, i](TatemonoGaiyouModel& t) { t.Floor(r).Kyuujitu = int(i); }});
    }
    ASSERT_FALSE(choices.empty());
    for (const Choice& c : choices) {
        Restore(office);
        TatemonoGaiyouModel m;
        m.LoadMasterLists();
        m.LoadTatemono();
        c.Choose(m);
        const auto before = vrktest::WorkFolderBytes();
        m.EntryComplete = m.CheckTatemonoEntry();
        m.SaveTatemono();
        CloseAllWorkFiles();
        Outcome o("建物概要", c.Name);
        o.Written = WrittenSince(before);
        o.Refusal = Refusal();
        if (o.Refusal.empty()) o.Refusal = HeatLoads();
        TatemonoGaiyouModel back;
        back.LoadMasterLists();
        back.LoadTatemono();
        if (Overview(m) != Overview(back)) o.ReadBack = "[" + Overview(m) + "] read back as [" + Overview(back) + "]";
        Record(std::move(o));
    }
}

// ---- the runs ---------------------------------------------------------------------------

TEST_F(WritersReadBack, TheRunsOneAfterAnother)
{
    vrktest::OfficeRunningCostChoices(Build());
    struct Run {
        const char* Name;
        std::function<std::unique_ptr<CalcEngine>()> Make;
        int Method;  // the running cost's; 0 for the other runs
    };
    const Run runs[] = {
        {"熱負荷計算", [] { return std::make_unique<clsCalcNetuFuka>(); }, 0},
        {"機器容量計算", [] { return std::make_unique<clsCalcKikiYouryou>(); }, 0},
        {"イニシャルコスト計算", [] { return std::make_unique<clsCalcInitialCost>(nullptr); }, 0},
        {"ランニングコスト計算 (年間負荷)", [] { return std::make_unique<RunningCostRun>(); }, 1},
        {"ランニングコスト計算 (全負荷相当運転時間)", [] { return std::make_unique<RunningCostRun>(); }, 2},
    };
    for (const Run& r : runs) {
        if (r.Method == 2) Build().CostHouhou(2, vrktest::kOfficeZenfukaHours);
        if (r.Method == 1) Build().CostHouhou(1);
        CloseAllWorkFiles();
        const auto before = vrktest::WorkFolderBytes();
        std::unique_ptr<CalcEngine> engine = r.Make();
        std::string error;
        const bool committed = vrktest::RunAndCommit(*engine, error);
        engine.reset();
        CloseAllWorkFiles();
        Outcome o("計算", r.Name);
        o.Written = WrittenSince(before);
        o.Refusal = committed ? Refusal() : "not committed: " + error;
        Record(std::move(o));
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, WritersReadBackPart, ::testing::Range(0, kParts));

}  // namespace
