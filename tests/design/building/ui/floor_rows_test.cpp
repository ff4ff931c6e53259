// Floor rows changed in the building overview after the floors were drawn:
// the notice of the ticks that no longer fit, its one-step fix, the systems
// of a copied or split row, and a floor copy onto the new row, as the user
// meets them: the overview's rows edited and the window closed, then the
// plan editor's copy and the heat-load run.
#include "base/VrkError.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/ScriptedProgress.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"
#include "design/building/FloorDeletion.h"
#include "design/building/FloorRowsCheck.h"
#include "design/plans/FloorRowChanges.h"
#include "core/FloorList.h"
#include "design/plans/HeimenzuCopy.h"
#include "design/plans/HeimenzuOption.h"
#include "design/plans/PlanCanvas.h"
#include "design/systems/frmKuuchouHoushikiSettei.h"
#include "design/systems/frmSystemSentei.h"
#include "shell/modMenuRule.h"
#include "tests/design/building/ui/OverviewDriver.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WholeChain.h"
#include "tests/support/WorkFolderBytes.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace HR = HeimenzuRecords;
using vrktest::ProjectBuilder;

constexpr const char* kTicksQuestion = "階の構成が変わったため";
constexpr const char* kCopyOffer = "次の階は他の階の複写または分割で作られたため";

class FloorRowsTest : public vrktest::ProjectFixture, public OverviewDriver {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
    void TearDown() override
    {
        owned.reset();
        ProjectFixture::TearDown();
    }

    // A school of two floor rows, 1F (FloorID 1) and 2F (2), four classrooms
    // on each; plan 1 with an AC unit and an outdoor-air unit on every row,
    // plan 2 likewise. `upperTo` above 2 makes the upper row 2～upperTo F.
    void School(int upperTo)
    {
        ProjectBuilder::GridOptions o;
        o.Floors = 2;
        o.Cols = 2;
        o.Rows = 2;
        o.Plans = 2;
        o.Air = {ProjectBuilder::GridAir::OutdoorUnit, ProjectBuilder::GridAir::OutdoorUnit};
        Build().GridProject(o);
        // With their symbols, as the picker gives them: the overview keeps the
        // layers of a construction that has one.
        Build().BuildingWall(tatemono::kHekitaiYane, 1, 0.623, "R-1").BuildingWall(tatemono::kHekitaiNaiheki, 1, 2.057, "IW-1");
        Build().BuildingWall(tatemono::kHekitaiDomayuka, 1, 2.487, "D-1").BuildingWall(tatemono::kHekitaiDojou, 1, 1.0, "S-1");
        if (upperTo > 2) {
            TatemonoFloorRecord r = Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + 1);
            r.FloorTo.SetInt(upperTo);
            ProjectBuilder::Write("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + 1, r);
            Build().Building(upperTo, 0);
        }
    }

    void Open()
    {
        owned = std::make_unique<frmTatemonoGaiyou>();
        w = owned.get();
        ShowWindow(w);
    }
    // Closes the window, answering the completeness question Yes, the offer
    // to copy the plans of rows made from others with `copy` and the ticks'
    // notice with `ticks` (-1: none expected).
    void Close(int ticks, int copy = -1)
    {
        if (!w->Model().CheckTatemonoEntry()) prompts.AnswerMsgBox("入力が確定していない所があります", vb::vbYes);
        if (copy >= 0) prompts.AnswerMsgBox(kCopyOffer, copy);
        if (ticks >= 0) prompts.AnswerMsgBox(kTicksQuestion, ticks);
        // Rows changed under a heat-source stage done: the system windows are named to be looked at.
        if (RowsChanged() && StageFlags()[1] == '1') prompts.AnswerMsgBox(kSystemWindowsNotice, vb::vbOK);
        const std::size_t shown = prompts.ShownPrompts().size();
        ASSERT_TRUE(CloseWindow(w));
        // The ticks' notices and the offers, apart from the completeness question.
        for (std::size_t i = shown; i < prompts.ShownPrompts().size(); ++i) {
            const ScriptedMessages::Shown& p = prompts.ShownPrompts()[i];
            if (p.prompt.find(kTicksQuestion) == 0) notices.push_back(p);
            if (p.prompt.find(kCopyOffer) == 0) offers.push_back(p);
        }
    }
    // Whether the table's rows differ from the rows stored, storey for storey in their order.
    bool RowsChanged()
    {
        std::vector<std::array<int, 3>> shown, stored;
        for (const FloorTableRow& r : w->Model().FloorRows)
            if (r.Value != 0) shown.push_back({r.Value, FirstStorey(r), LastStorey(r)});
        for (const FloorGroup& g : ReadFloorGroups())
            if (g.FloorID != 0) stored.push_back({g.FloorID, g.FloorFrom, g.FloorTo});
        return shown != stored;
    }
    // The heat-source window, then the air-conditioning window, each opened and closed without an edit.
    static void LookAtTheSystemWindows()
    {
        frmSystemSentei sources;
        ShowWindow(&sources);
        ASSERT_TRUE(CloseWindow(&sources));
        frmKuuchouHoushikiSettei air;
        ShowWindow(&air);
        ASSERT_TRUE(CloseWindow(&air));
    }
    static std::string StageFlags()
    {
        BukkenHeaderRecord h;
        ReadHeaderFile(App().WorkDir + kHeaderWorkFile, h);
        std::string s;
        for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) s += h.StageFlag(i).Text();
        return s;
    }
    // The table row showing the FloorID.
    int RowOf(int floorId) const
    {
        for (int row = 1; row <= kFloorRows; ++row)
            if (Floor()->GetRowItemData(row) == floorId) return row;
        return 0;
    }
    // Types the storey count above (0) or below (1) ground into the overview.
    void TypeStoreys(int box, const char* count)
    {
        w->txtKaisuu[box]->setFocus();
        w->txtKaisuu[box]->selectAll();
        TypeInto(w->txtKaisuu[box], QString::fromUtf8(count));
    }
    // Copies the row as the user does: the row made active, then 複写.
    int CopyRow(int row)
    {
        ClickCell(Floor(), colKaidaka, row);
        // The copy says at once that it holds its row's storeys until given its own.
        prompts.AnswerMsgBox("行目に複写しました。", vb::vbOK);
        w->mnuEditCopy_Click();
        Activate();
        return Floor()->ActiveRow();
    }

    // Roof, slab and underground-wall ticks of the floor's rooms ("100" a roof).
    static std::vector<std::string> Ticks(int floorId)
    {
        std::vector<std::string> out;
        for (int n = 0; n < HR::RoomsPerFloor; ++n) {
            const ShituRecord r = Read<ShituRecord>("HEIMENZ1.WK$", HR::Shitu(floorId, n));
            if (r.ShituNo.Int() == 0) break;
            const KuucyouShituCommon& c = r.KuucyouShitu;
            out.push_back(c.YaneFLG.Text() + c.DomayukaFLG.Text() + c.ChikahekiFLG.Text());
        }
        return out;
    }
    // The plan's systems of a row: "ID kind outdoor-air provider (floor, ID)".
    static std::vector<std::string> Systems(int plan, int floorId)
    {
        std::vector<std::string> out;
        for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
            const KeitouRecord r =
                Read<KeitouRecord>("KEITOU.WK" + std::to_string(plan), SystemRecords::Keitou(floorId, k));
            if (r.KeitouID.Int() == 0) break;
            out.push_back(std::to_string(r.KeitouID.Int()) + " " + std::to_string(r.KuucyoukiKubun.Int()) + " " +
                          std::to_string(r.GaikiSyoriFloorID.Int()) + "," + std::to_string(r.GaikiSyoriKeitouID.Int()));
        }
        return out;
    }
    // The plan's assignments of the floor's rooms: "floor,ID/floor,ID".
    static std::vector<std::string> Assignments(int plan, int floorId)
    {
        std::vector<std::string> out;
        for (std::size_t n = 0; n < Ticks(floorId).size(); ++n) {
            const KuucyouShituPlan p =
                Read<KuucyouShituPlan>("HEIMENZ3.WK" + std::to_string(plan), HR::Shitu(floorId, int(n)));
            out.push_back(std::to_string(p.KuucyoukiKeitouFloorID.Int()) + "," +
                          std::to_string(p.KuucyoukiKeitouID.Int()) + "/" +
                          std::to_string(p.GaicyoukiKeitouFloorID.Int()) + "," +
                          std::to_string(p.GaicyoukiKeitouID.Int()));
        }
        return out;
    }

    // The plan editor's floor copy of `source` onto `dest`, its question
    // answered as the dialog would show it.
    std::string CopyFloor(const std::vector<PlanFloorEntry>& floors, int16_t source, int16_t dest)
    {
        FixedPlanCanvas canvas;
        clsHeimenzuDrawObject shown;
        PlanEditorModel editor{shown, canvas};
        editor.LoadPlans();
        editor.Floors = floors;
        for (std::size_t i = 0; i < floors.size(); ++i)
            if (floors[i].FloorID == source) editor.SelectedFloor = int(i);
        std::string message;
        EXPECT_EQ(shown.ReadHeimenzu(source, message), HeimenzuReadResult::Ok) << message;
        const std::string question = FloorCopyQuestion(PlanFloorCopy(editor, shown, dest));
        CopyHeimenzu(editor, shown, canvas, HeimenzuOption{}, dest);
        return question;
    }

    // The heat-load run's room and plan-1 results.
    std::pair<std::string, std::string> HeatLoads()
    {
        clsCalcNetuFuka engine;
        ScriptedProgress progress;
        const int16_t maximum = engine.GetGaugeCount();
        int16_t position = 1;
        const bool ok = engine.CalcNetuFuka(progress, maximum, position);
        EXPECT_TRUE(engine.FixResultFiles(ok) && ok);
        return {ReadFile(WorkPath("MAXFUKA1.WK$")), ReadFile(WorkPath("MAXFUKA2.WK1"))};
    }

    // Every room and system result of the two runs alike, heat source included.
    static void ExpectSameLoads(const std::pair<std::string, std::string>& a,
                                const std::pair<std::string, std::string>& b)
    {
        ASSERT_EQ(a.first.size(), b.first.size());
        for (std::size_t at = 0; at < a.first.size(); at += Maxfuka1Record::Length)
            EXPECT_EQ(a.first.substr(at, Maxfuka1Record::Length), b.first.substr(at, Maxfuka1Record::Length))
                << "room record " << at / Maxfuka1Record::Length + 1;
        EXPECT_EQ(a.second, b.second);
    }

    // The heat-source records (main, sub) of the plan's last heat-load run.
    std::string HeatSources(int plan) const
    {
        const std::string file = "MAXFUKA2.WK" + std::to_string(plan);
        return ReadFile(WorkPath(file)).substr(0, 2 * Maxfuka2Record::Length);
    }
    // Every run of the chain, both running-cost methods included, on the project as it stands.
    vrktest::ChainResults Chain()
    {
        vrktest::ChainResults r = vrktest::RunTheWholeChain(Build(), 2);
        EXPECT_EQ(r.Stopped, "");
        return r;
    }
    // Each result file of one chain byte for byte as the other's, the first difference named.
    static void ExpectSameResults(const vrktest::ChainResults& a, const vrktest::ChainResults& b)
    {
        ASSERT_EQ(a.Files.size(), b.Files.size());
        for (std::size_t i = 0; i < a.Files.size(); ++i) {
            const auto& [name, bytes] = a.Files[i];
            ASSERT_EQ(name, b.Files[i].first);
            const std::string& other = b.Files[i].second;
            if (bytes == other) continue;
            std::size_t at = 0;
            while (at < std::min(bytes.size(), other.size()) && bytes[at] == other[at]) ++at;
            ADD_FAILURE() << name << " differs at byte " << at << " of " << bytes.size() << "/" << other.size() << ": \""
                          << bytes.substr(at - std::min<std::size_t>(at, 20), 60) << "\" against \""
                          << other.substr(at - std::min<std::size_t>(at, 20), 60) << "\"";
        }
    }
    // A record of a file the chain kept.
    template <class Record>
    static Record KeptRecord(const vrktest::ChainResults& r, const std::string& file, int32_t n)
    {
        Record out;
        ClearRecord(out);
        for (const auto& [name, bytes] : r.Files)
            if (name == file && bytes.size() >= std::size_t(n) * Record::Length)
                std::memcpy(&out, bytes.data() + std::size_t(n - 1) * Record::Length, Record::Length);
        return out;
    }
    // Plan 1's figures a user reads: the main heat source's heating peak,
    // its annual heating load, the estimate and the energy charges of both methods.
    static std::string Figures(const vrktest::ChainResults& r)
    {
        const Maxfuka2Day d = KeptRecord<Maxfuka2Record>(r, "MAXFUKA2.WK1 (heat loads)", 1).ReiDan[1];
        const NenfukaRecord annual = KeptRecord<NenfukaRecord>(r, "NENFUKA.WK1 (annual loads)", 1);
        double heating = 0;
        for (int m = 0; m < 12; ++m) heating += annual.ReiDan[1].Tuki[m].Value();
        double estimate = 0;
        for (int n = 1; n <= 10; ++n)
            estimate += KeptRecord<InitialKoujiRecord>(r, "INITIAL.WK1 (initial cost)", n).GoukeiKingaku.Value();
        char text[200];
        std::snprintf(text, sizeof text,
                      "heating peak %lld W, annual heating %.0f, estimate %.0f yen, energy %.0f yen (full-load) "
                      "%.0f yen (annual)",
                      static_cast<long long>(d.Jikoku[d.SaidaiJikoku.Int()].Goukei.Int()), heating, estimate,
                      KeptRecord<SougouPRecord>(r, "SOUGOUP.WK1 (full-load hours)", 1).EnergyHi.Value(),
                      KeptRecord<SougouPRecord>(r, "SOUGOUP.WK1 (annual loads)", 1).EnergyHi.Value());
        return text;
    }
    // Plan 1's main heat source at its peak hour of a mode (0 cooling, 1 heating), W.
    static int64_t PeakLoad(int mode)
    {
        const Maxfuka2Day d = Read<Maxfuka2Record>("MAXFUKA2.WK1", 1).ReiDan[mode];
        return d.Jikoku[d.SaidaiJikoku.Int()].Goukei.Int();
    }
    // A fresh work folder for another build of the project.
    void StartAgain()
    {
        CloseAllWorkFiles();
        std::filesystem::remove_all(App().WorkDir);
        std::filesystem::create_directories(App().WorkDir);
        Build() = ProjectBuilder();
    }

    // The school's overview entered whole: its use, area, structure and every wall kind.
    void Complete()
    {
        Build().CompleteOverview(6, "学校", 300);
    }
    // The next row stored (the third unless said), FloorID 3 unless said,
    // standing for `storey` with 2～3F's walls and systems, no room yet.
    void EmptyRowOver(int storey, int floorId = 3, int record = 2)
    {
        Build().Building(storey, 0).Floor(floorId, storey, storey);
        Build().FloorWalls(record, 3.5, 2.6, 0.827, 5.9, 0.95, 1, {0, 0, 40, 0}).OuterWallLayers(floorId);
        for (int plan : {1, 2}) {
            Build().Keitou(plan, floorId, 1, 1, 1).Keitou(plan, floorId, 2, 2, 3);
            Build().KeitouAir(plan, floorId, 0, 0, 0, true).KeitouAir(plan, floorId, 1, 0, 0, true);
        }
    }
    // The school drawn 1F + 2～3F + 4F: 4F a floor copy of 2～3F, the roof over
    // 4F alone, the slab under 1F.
    void ThreeRows()
    {
        School(3);
        Complete();
        EmptyRowOver(4);
        CopyFloor({{"RF", 0}, {"4F", 3}, {"2～3F", 2}, {"1F", 1}}, 2, 3);
        for (int n = 0; n < 4; ++n) {
            Build().EditRoom(2, n, [](ShituRecord& r) { r.KuucyouShitu.YaneFLG.SetInt(0); });
            Build().EditRoom(3, n, [](ShituRecord& r) { r.KuucyouShitu.YaneFLG.SetInt(1); });
        }
    }
    // The same without its 1F row: 2～3F on the ground, rows stored as the overview stores them.
    void ThreeRowsWithout1F()
    {
        ThreeRows();
        DeleteFloorInWorkFiles(1);
        for (int k = 0; k < 3; ++k) {
            TatemonoFloorRecord r;
            if (k < 2) r = Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + k + 1);
            else ClearRecord(r);
            ProjectBuilder::Write("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + k, r);
        }
        for (int n = 0; n < 4; ++n) Build().EditRoom(2, n, [](ShituRecord& r) { r.KuucyouShitu.DomayukaFLG.SetInt(1); });
    }
    // Deletes the table row showing the FloorID, confirmed as the user confirms it.
    void DeleteRowOf(int floorId)
    {
        ClickCell(Floor(), colKaidaka, RowOf(floorId));
        w->mnuEditDelete_Click();
        Activate();
    }

    ScriptedPrompts prompts;
    std::vector<ScriptedMessages::Shown> notices, offers;
    std::unique_ptr<frmTatemonoGaiyou> owned;
};

// The offer to copy a plan, for rows as "6F ← 2～5F", nothing else to say of the rooms.
std::string CopyOffer(const std::vector<std::string>& rows)
{
    std::string text =
        "次の階は他の階の複写または分割で作られたため、平面図がありません (空調室のない階の熱負荷は計算されません)。";
    for (const std::string& r : rows) text += "\r\n    " + r;
    return text + "\r\n\r\n元の階の平面図 (壁・室・空調系統) を複写しますか?";
}

TEST_F(FloorRowsTest, ASchoolsTopRowSplitAfterDrawing)
{
    School(3);
    EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "100"));
    Open();
    // 2～3F becomes 2F, and a copy of it 3F.
    const int upper = RowOf(2);
    EnterRange(upper, "2", "2");
    const int copy = CopyRow(upper);
    ASSERT_EQ(Floor()->GetRowItemData(copy), -1);
    EnterRange(copy, "3", "3");
    // The offer to copy 2F's plan to 3F is declined: 3F stays empty.
    Close(vb::vbYes, vb::vbNo);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].prompt, CopyOffer({"3F ← 2F"}));
    EXPECT_EQ(offers[0].style, vb::vbYesNo + vb::vbQuestion);
    EXPECT_EQ(offers[0].title, "建物概要");
    EXPECT_TRUE(Ticks(3).empty());

    // The notice names the 2F classrooms, whose roof now lies over 3F.
    ASSERT_EQ(notices.size(), 1u);
    const auto& notice = notices[0];
    EXPECT_EQ(notice.prompt,
              "階の構成が変わったため、次の室の屋根・土間床・地下壁の指定が階の位置と合っていません。\r\n"
              "    2F: [1]室1 (屋根を外す)\r\n    2F: [2]室2 (屋根を外す)\r\n    2F: [3]室3 (屋根を外す)\r\n"
              "    2F: [4]室4 (屋根を外す)"
              "\r\n\r\n階の位置に合わせて指定し直しますか?");
    EXPECT_EQ(notice.style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
    EXPECT_EQ(notice.title, "建物概要");
    EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "000"));
    EXPECT_EQ(Ticks(1), std::vector<std::string>(4, "010")) << "1F keeps its slab";

    // The new row (FloorID 3) has 2F's systems in both plans, its outdoor-air
    // unit its own.
    for (int plan : {1, 2}) {
        EXPECT_EQ(Systems(plan, 2), (std::vector<std::string>{"1 1 0,0", "2 3 0,0"}));
        EXPECT_EQ(Systems(plan, 3), Systems(plan, 2));
    }
    // A floor copy of 2F onto it leaves no room unset: every room on 3F's own systems.
    const std::string question = CopyFloor({{"RF", 0}, {"3F", 3}, {"2F", 2}, {"1F", 1}}, 2, 3);
    EXPECT_EQ(question, kCopyAskMessage);
    for (int plan : {1, 2}) EXPECT_EQ(Assignments(plan, 3), std::vector<std::string>(4, "3,1/3,2"));
    EXPECT_EQ(Ticks(3), std::vector<std::string>(4, "100"));
}

// A row split after its floor was drawn, as two new users met it: the
// school's 2～6F row made 2～5F and 6F, by copying the row or by typing 6F
// on an empty row. The overview offers to copy 2～5F's plan to 6F. With Yes
// the heat sources carry what the unsplit building gave; with No, 6F is
// left out of the loads and the heat-load run says so.
TEST_F(FloorRowsTest, ASplitRowIsOfferedItsSourcesPlanAndKeepsTheLoads)
{
    School(6);
    HeatLoads();
    const std::string unsplit = HeatSources(1) + HeatSources(2);
    // Plan 1's main heat source at its cooling peak.
    const auto coolingPeak = [] {
        const Maxfuka2Day d = Read<Maxfuka2Record>("MAXFUKA2.WK1", 1).ReiDan[0];
        return d.Jikoku[d.SaidaiJikoku.Int()].Goukei.Int();
    };
    const int64_t unsplitCooling = coolingPeak();
    struct Case {
        const char* name;
        bool typed;
        int answer;
    } cases[] = {{"copied, Yes", false, vb::vbYes},
                 {"typed on an empty row, Yes", true, vb::vbYes},
                 {"copied, No", false, vb::vbNo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAgain();
        School(6);
        offers.clear();
        Open();
        const int upper = RowOf(2);
        EnterRange(upper, "2", "5");
        EnterRange(c.typed ? RowOf(0) : CopyRow(upper), "6", "6");
        Close(vb::vbYes, c.answer);
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0].prompt, CopyOffer({"6F ← 2～5F"}));
        // The new row (FloorID 3) has 2～5F's systems either way.
        for (int plan : {1, 2}) EXPECT_EQ(Systems(plan, 3), Systems(plan, 2));
        if (c.answer == vb::vbNo) {
            EXPECT_TRUE(Ticks(3).empty());
            prompts.AnswerMsgBox(std::string(clsCalcNetuFuka::kRowsWithoutRooms) + "\r\n\r\n    6F\r\n\r\n" +
                                     clsCalcNetuFuka::kRowsWithoutRoomsRemedy,
                                 vb::vbOK);
            HeatLoads();
            const int64_t cooling = coolingPeak();
            std::printf("cooling peak: %lld W unsplit, %lld W with 6F empty\n", static_cast<long long>(unsplitCooling),
                        static_cast<long long>(cooling));
            EXPECT_LT(cooling, unsplitCooling);
            continue;
        }
        // 6F's classrooms under the roof, on 6F's own systems; 2～5F's no longer.
        EXPECT_EQ(Ticks(3), std::vector<std::string>(4, "100"));
        EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "000"));
        for (int plan : {1, 2}) EXPECT_EQ(Assignments(plan, 3), std::vector<std::string>(4, "3,1/3,2"));
        if (c.typed) continue;  // its new row has no outer wall yet
        HeatLoads();
        EXPECT_EQ(HeatSources(1) + HeatSources(2), unsplit);
    }
}

// A row over a pilotis split after drawing: the school's 2～4F row, its
// classrooms over a pilotis (P-1), made 2F and 3～4F either way round. The
// pilotis lies under 2F: the row holding 2F keeps it, the other has none
// (the copy gets none; the saved row's rooms are named and set on Yes), and
// the heat sources carry what the unsplit building gave.
TEST_F(FloorRowsTest, ASplitRowKeepsItsPilotisUnderTheStoreyItLiesUnder)
{
    const auto school = [this] {
        School(4);
        Build().BuildingWall(tatemono::kHekitaiPiloty, 1, 0.9, "P-1").Layer(0, 7, 150, 1.6, 2013, 0.094);
        Build().Layer(0, 7, 25, 0.028, 45, 0.893);
        for (int n = 0; n < 4; ++n) Build().EditRoom(2, n, [](ShituRecord& r) { r.KuucyouShitu.PirotyFLG.SetInt(1); });
    };
    // The rooms' roof and slab ticks and pilotis ("10/1": a roof and a pilotis).
    const auto floorsOf = [](int floorId) {
        std::vector<std::string> out;
        for (int n = 0; n < 4; ++n) {
            const KuucyouShituCommon c = Read<ShituRecord>("HEIMENZ1.WK$", HR::Shitu(floorId, n)).KuucyouShitu;
            out.push_back(c.YaneFLG.Text() + c.DomayukaFLG.Text() + "/" + c.PirotyFLG.Text());
        }
        return out;
    };
    school();
    HeatLoads();
    const std::string unsplit = HeatSources(1) + HeatSources(2);
    const struct {
        const char* name;
        const char *saved[2], *made[2];
        const char* named;  // the rooms' line of the ticks' notice
        std::vector<std::string> savedRooms, madeRooms;
    } cases[] = {
        {"2F kept, 3～4F made", {"2", "2"}, {"3", "4"}, "2F: [1]室1 (屋根を 3～4F へ移す)", std::vector<std::string>(4, "00/1"),
         std::vector<std::string>(4, "10/0")},
        {"3～4F kept, 2F made", {"3", "4"}, {"2", "2"}, "3～4F: [1]室1 (ピロティを 2F へ移す)", std::vector<std::string>(4, "10/0"),
         std::vector<std::string>(4, "00/1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAgain();
        school();
        offers.clear();
        notices.clear();
        Open();
        const int row = RowOf(2);
        EnterRange(row, c.saved[0], c.saved[1]);
        EnterRange(CopyRow(row), c.made[0], c.made[1]);
        Close(vb::vbYes, vb::vbYes);
        ASSERT_EQ(offers.size(), 1u);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].prompt.find(std::string("\r\n    ") + c.named + "\r\n"), std::string::npos)
            << notices[0].prompt;
        EXPECT_EQ(DefaultMsgBoxAnswer(notices[0].style), vb::vbYes) << "they move with the storey: Enter moves them";
        EXPECT_EQ(floorsOf(2), c.savedRooms);
        EXPECT_EQ(floorsOf(3), c.madeRooms);
        HeatLoads();
        EXPECT_EQ(HeatSources(1) + HeatSources(2), unsplit);
    }
}

// A 1F + 2～3F school whose upper classrooms stand over a pilotis (under 2F)
// and under the roof (over 3F), split into 2F and 3F, 2F's plan copied to 3F:
// the ticks question names the roofs that move to 3F and asks by default to
// move them, so that Enter on both questions gives the loads of the school
// drawn storey by storey from the start (pilotis under 2F, roof over 3F).
TEST_F(FloorRowsTest, ASplitWithItsPlanCopiedKeepsTheRoofOnTopAndThePilotisBelowByDefault)
{
    const auto pilotis = [this] {
        Build().BuildingWall(tatemono::kHekitaiPiloty, 1, 0.9, "P-1").Layer(0, 7, 150, 1.6, 2013, 0.094);
        Build().Layer(0, 7, 25, 0.028, 45, 0.893);
    };
    // Drawn storey by storey: 3F (FloorID 3) a floor copy of 2F, its roof on, 2F's off; the pilotis under 2F alone.
    School(2);
    pilotis();
    Build().Building(3, 0).Floor(3, 3, 3).FloorWalls(2, 3.5, 2.6, 0.827, 5.9, 0.95, 1, {0, 0, 40, 0}).OuterWallLayers(3);
    for (int plan : {1, 2}) {
        Build().Keitou(plan, 3, 1, 1, 1).Keitou(plan, 3, 2, 2, 3);
        Build().KeitouAir(plan, 3, 0, 0, 0, true).KeitouAir(plan, 3, 1, 0, 0, true);
    }
    for (int n = 0; n < 4; ++n)
        Build().EditRoom(2, n, [](ShituRecord& r) {
            r.KuucyouShitu.YaneFLG.SetInt(0);
            r.KuucyouShitu.PirotyFLG.SetInt(1);
        });
    CopyFloor({{"RF", 0}, {"3F", 3}, {"2F", 2}, {"1F", 1}}, 2, 3);
    for (int n = 0; n < 4; ++n) Build().EditRoom(3, n, [](ShituRecord& r) { r.KuucyouShitu.PirotyFLG.SetInt(0); });
    const auto fromStart = HeatLoads();
    const int64_t heating = PeakLoad(1);

    // 2～3F drawn as one row, then split in the overview, both questions answered by Enter.
    struct Path {
        const char* name;
        int ticks;
    } paths[] = {{"Enter twice", vb::vbYes}, {"No to the ticks", vb::vbNo}};
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        StartAgain();
        School(3);
        pilotis();
        for (int n = 0; n < 4; ++n) Build().EditRoom(2, n, [](ShituRecord& r) { r.KuucyouShitu.PirotyFLG.SetInt(1); });
        offers.clear();
        notices.clear();
        Open();
        const int upper = RowOf(2);
        EnterRange(upper, "2", "2");
        EnterRange(CopyRow(upper), "3", "3");
        Close(p.ticks, vb::vbYes);
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(DefaultMsgBoxAnswer(offers[0].style), vb::vbYes);
        ASSERT_EQ(notices.size(), 1u) << "one question: every tick named moves";
        EXPECT_EQ(notices[0].prompt,
                  "階の構成が変わったため、次の室の屋根・土間床・ピロティは、平面図を複写した階へ移ります。\r\n"
                  "    2F: [1]室1 (屋根を 3F へ移す)\r\n    2F: [2]室2 (屋根を 3F へ移す)\r\n"
                  "    2F: [3]室3 (屋根を 3F へ移す)\r\n    2F: [4]室4 (屋根を 3F へ移す)\r\n\r\n"
                  "元の階の室の指定を移しますか? (いいえ: 元の階にも残します)");
        EXPECT_EQ(DefaultMsgBoxAnswer(notices[0].style), vb::vbYes);
        const auto loads = HeatLoads();
        if (p.ticks == vb::vbYes) {
            EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "000"));
            EXPECT_EQ(Ticks(3), std::vector<std::string>(4, "100"));
            ExpectSameLoads(loads, fromStart);
            continue;
        }
        // Kept on 2F as well: a roof too many, as Enter gave before.
        EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "100"));
        std::printf("heating peak: %lld W drawn so, %lld W with the roof kept on 2F too\n",
                    static_cast<long long>(heating), static_cast<long long>(PeakLoad(1)));
        EXPECT_GT(PeakLoad(1), heating);
    }
}

// A 5F penthouse row typed over the school's 2～4F row: the roof its rooms
// carry lies on 4F, and the question says so; drawn from no row, the row
// takes no tick, and Enter keeps the roof, giving the loads of the school
// whose penthouse row was there, still empty, from the start.
TEST_F(FloorRowsTest, APenthouseRowNamesTheRoofItWouldTakeOffAndKeepsItByDefault)
{
    School(4);
    Build().Building(5, 0).Floor(3, 5, 5);
    const std::string empty5F = std::string(clsCalcNetuFuka::kRowsWithoutRooms) + "\r\n\r\n    5F\r\n\r\n" +
                                clsCalcNetuFuka::kRowsWithoutRoomsRemedy;
    prompts.AnswerMsgBox(empty5F, vb::vbOK);
    const auto fromStart = HeatLoads();
    const int64_t heating = PeakLoad(1);

    for (const int answer : {vb::vbNo, vb::vbYes}) {
        SCOPED_TRACE(answer == vb::vbNo ? "Enter" : "Yes");
        StartAgain();
        School(4);
        notices.clear();
        Open();
        TypeStoreys(0, "5");
        EnterRange(RowOf(0), "5", "5");
        Close(answer);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].prompt,
                  "階の構成が変わったため、次の室の屋根・土間床・地下壁の指定が階の位置と合っていません。\r\n"
                  "    2～4F: [1]室1 (4F の屋根を外す)\r\n    2～4F: [2]室2 (4F の屋根を外す)\r\n"
                  "    2～4F: [3]室3 (4F の屋根を外す)\r\n    2～4F: [4]室4 (4F の屋根を外す)\r\n\r\n"
                  "階の位置に合わせて指定し直しますか?");
        EXPECT_EQ(DefaultMsgBoxAnswer(notices[0].style), vb::vbNo);
        prompts.AnswerMsgBox(empty5F, vb::vbOK);
        const auto loads = HeatLoads();
        if (answer == vb::vbNo) {
            EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "100"));
            ExpectSameLoads(loads, fromStart);
            continue;
        }
        EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "000"));
        std::printf("heating peak: %lld W with 4F's roof kept, %lld W taken off\n", static_cast<long long>(heating),
                    static_cast<long long>(PeakLoad(1)));
        EXPECT_LT(PeakLoad(1), heating);
    }
}

TEST_F(FloorRowsTest, ABasementAddedAfterDrawingLoadsAsIfDrawnFromTheStart)
{
    // The building drawn from the start with its basement: B1 (FloorID 3)
    // copied from 1F, whose rooms then stand on no ground slab.
    School(2);
    Build().Building(2, 1).Floor(3, -1, -1).FloorWalls(2, 3.5, 2.6, 0.827, 5.9, 0.95, 1, {0, 0, 40, 0}).OuterWallLayers(3);
    for (int plan : {1, 2}) {
        Build().Keitou(plan, 3, 1, 1, 1).Keitou(plan, 3, 2, 2, 3);
        Build().KeitouAir(plan, 3, 0, 0, 0, true).KeitouAir(plan, 3, 1, 0, 0, true);
    }
    for (int n = 0; n < 4; ++n) Build().EditRoom(1, n, [](ShituRecord& r) { r.KuucyouShitu.DomayukaFLG.SetInt(0); });
    CopyFloor({{"RF", 0}, {"2F", 2}, {"1F", 1}, {"B1F", 3}}, 1, 3);
    EXPECT_EQ(Ticks(3), std::vector<std::string>(4, "011"));
    const auto fromStart = HeatLoads();

    // The same school drawn without it; the basement row then added in the
    // overview as a copy of 1F, whose plan the overview offers to copy.
    StartAgain();
    School(2);
    Open();
    TypeStoreys(1, "1");
    const int basement = CopyRow(RowOf(1));
    EnterRange(basement, "-1", "-1");
    Close(vb::vbYes, vb::vbYes);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].prompt, CopyOffer({"B1F ← 1F"}));
    // The notice names 1F's classrooms, which stand on the ground no longer.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].prompt,
              "階の構成が変わったため、次の室の屋根・土間床・ピロティは、平面図を複写した階へ移ります。\r\n"
              "    1F: [1]室1 (土間床を B1F へ移す)\r\n    1F: [2]室2 (土間床を B1F へ移す)\r\n"
              "    1F: [3]室3 (土間床を B1F へ移す)\r\n    1F: [4]室4 (土間床を B1F へ移す)\r\n\r\n"
              "元の階の室の指定を移しますか? (いいえ: 元の階にも残します)");
    EXPECT_EQ(DefaultMsgBoxAnswer(notices[0].style), vb::vbYes) << "Enter moves them";
    EXPECT_EQ(Ticks(1), std::vector<std::string>(4, "000"));
    EXPECT_EQ(Systems(1, 3), Systems(1, 1));
    EXPECT_EQ(Systems(2, 3), Systems(2, 1));

    // The basement drawn by the overview's copy of 1F: the loads of every
    // room, system and heat source are those of the building drawn with it
    // from the start.
    EXPECT_EQ(Ticks(3), std::vector<std::string>(4, "011"));
    ExpectSameLoads(HeatLoads(), fromStart);
}

// The school's top row split and a basement added after the floors were
// drawn reset the system stages; the heat-source and air-conditioning
// windows, each opened and closed once without an edit, complete them again
// and write nothing else, so the floor plans and the heat-load run open.
TEST_F(FloorRowsTest, TheSystemWindowsLookedAtOnceCompleteTheStagesARowChangeReset)
{
    // The school as its windows left it complete: its use, area, structure and slabs named, an air-
    // cooled chiller on the roof, the outdoor-air units on the main system.
    School(3);
    Complete();
    Build().Header("1111111");
    for (int plan : {1, 2}) {
        Build().NetugenSystem(plan, SystemRecords::NetugenMain, ProjectBuilder::AirCooledChiller());
        Build().NetugenSystem(plan, SystemRecords::NetugenMain + 1, NetugenSystemRecord{});
        KuucyouSystemRecord ac = Read<KuucyouSystemRecord>("SYSTEM.WK" + std::to_string(plan), 3);
        for (SecchiIchi* at : {&ac.KuucyoukiSecchi, &ac.GaicyoukiSecchi}) {
            at->SecchiIchiID1.SetInt(2);
            at->SecchiIchiID2.SetInt(2);
            at->SecchiFloorID.SetInt(0);
        }
        ac.DuctHoushiki.SetInt(1);
        ac.VavSeigyo.SetInt(0);
        Build().KuucyouSystem(plan, 1, ac);
        for (int floorId : {1, 2}) Build().EditKeitou(plan, floorId, 1, [](KeitouRecord& r) { r.NetugenSystemNo.SetInt(1); });
    }
    Open();
    const int upper = RowOf(2);
    EnterRange(upper, "2", "2");
    EnterRange(CopyRow(upper), "3", "3");
    TypeStoreys(1, "1");
    EnterRange(CopyRow(RowOf(1)), "-1", "-1");
    // The close names the windows the new rows wait for.
    Close(vb::vbYes, vb::vbNo);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].prompt, CopyOffer({"3F ← 2F", "B1F ← 1F"}));
    const ScriptedMessages::Shown& told = prompts.ShownPrompts().back();
    EXPECT_EQ(told.prompt, std::string(kSystemWindowsNotice) +
                               "\r\n    「熱源システム」\r\n    「空調システム」\r\n\r\nこの順に画面を開いて確かめ、閉じてください。");
    EXPECT_EQ(told.style, vb::vbInformation);
    const std::string reset = StageFlags();
    ASSERT_EQ(reset.substr(0, 4), "1000") << "the system and heat-load stages start again";
    const int floorPlans = FindWorkItem("F04"), heatLoad = FindWorkItem("D11");
    EXPECT_EQ(UnavailableReason(floorPlans, true, reset, true), "「各階平面図」は開けません。「熱源システム」が完了していません。");

    // Both windows in the user's order, looked at and closed.
    const std::string systems = ReadFile(WorkPath("SYSTEM.WK1")) + ReadFile(WorkPath("KEITOU.WK1")) +
                                ReadFile(WorkPath("SYSTEM.WK2")) + ReadFile(WorkPath("KEITOU.WK2"));
    const std::size_t asked = prompts.ShownPrompts().size();
    LookAtTheSystemWindows();
    EXPECT_EQ(prompts.ShownPrompts().size(), asked) << "nothing to confirm";
    const std::string done = StageFlags();
    EXPECT_EQ(done, "111" + reset.substr(3));
    EXPECT_EQ(ReadFile(WorkPath("SYSTEM.WK1")) + ReadFile(WorkPath("KEITOU.WK1")) + ReadFile(WorkPath("SYSTEM.WK2")) +
                  ReadFile(WorkPath("KEITOU.WK2")),
              systems);
    EXPECT_EQ(UnavailableReason(floorPlans, true, done, true), "");
    EXPECT_EQ(UnavailableReason(heatLoad, true, done, true), "");

    // Looked at again with the stages complete: nothing is written, the header included.
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    LookAtTheSystemWindows();
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);

    // The basement drawn by a floor copy of 1F, and the loads run: they
    // leave out 3F, whose plan is still empty, and say so.
    CopyFloor({{"RF", 0}, {"3F", 3}, {"2F", 2}, {"1F", 1}, {"B1F", 4}}, 1, 4);
    prompts.AnswerMsgBox(std::string(clsCalcNetuFuka::kRowsWithoutRooms) + "\r\n\r\n    3F\r\n\r\n" +
                             clsCalcNetuFuka::kRowsWithoutRoomsRemedy,
                         vb::vbOK);
    HeatLoads();
}

TEST_F(FloorRowsTest, NoToTheNoticeChangesNoRoom)
{
    School(3);
    const std::string rooms = ReadFile(WorkPath("HEIMENZ1.WK$"));
    const std::string plans = ReadFile(WorkPath("HEIMENZ3.WK1")) + ReadFile(WorkPath("HEIMENZ3.WK2"));
    const std::string lines = ReadFile(WorkPath("HEIMENZ2.WK$"));
    Open();
    EnterRange(RowOf(2), "2", "2");
    EnterRange(CopyRow(RowOf(2)), "3", "3");
    Close(vb::vbNo, vb::vbNo);
    ASSERT_EQ(notices.size(), 1u);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(ReadFile(WorkPath("HEIMENZ1.WK$")), rooms);
    EXPECT_EQ(ReadFile(WorkPath("HEIMENZ2.WK$")), lines);
    EXPECT_EQ(ReadFile(WorkPath("HEIMENZ3.WK1")) + ReadFile(WorkPath("HEIMENZ3.WK2")), plans);
    // Saved again without a change of rows: no notice, no offer.
    Open();
    Close(-1);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(offers.size(), 1u);
}

TEST_F(FloorRowsTest, RoomsOfARowThatBecameTheBasementAreNamedWithTheSlabRoomsAboveThem)
{
    // B1's rooms drawn while the row still stood on 1F's place (a copy of
    // 1F: slab, no underground walls), then the row set below ground.
    School(2);
    Build().Floor(3, 1, 1);
    for (int n = 0; n < 4; ++n) Build().Room(3, 0, 1, "室" + std::to_string(n + 1));
    for (int n = 0; n < 4; ++n)
        Build().EditRoom(3, n, [&](ShituRecord& r) {
            r.KuucyouShitu = Read<ShituRecord>("HEIMENZ1.WK$", HR::Shitu(1, n)).KuucyouShitu;
        });
    const std::vector<FloorGroup> before = ReadFloorGroups();
    TatemonoFloorRecord r = Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + 2);
    r.FloorFrom.SetInt(-1);
    r.FloorTo.SetInt(-1);
    ProjectBuilder::Write("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + 2, r);

    const std::vector<TickOutOfPlace> misfits = FindTicksOutOfPlace(before);
    std::vector<std::string> named;
    for (const TickOutOfPlace& t : misfits) named.push_back(t.Room);
    // The corner classrooms have outer walls: all four of each row.
    EXPECT_EQ(named, (std::vector<std::string>{"1F: [1]室1 (土間床を外す)", "1F: [2]室2 (土間床を外す)",
                                               "1F: [3]室3 (土間床を外す)", "1F: [4]室4 (土間床を外す)",
                                               "B1F: [1]室1 (地下壁を付ける)", "B1F: [2]室2 (地下壁を付ける)",
                                               "B1F: [3]室3 (地下壁を付ける)", "B1F: [4]室4 (地下壁を付ける)"}));
    SetTicksByPlace(misfits);
    EXPECT_EQ(Ticks(1), std::vector<std::string>(4, "000"));
    EXPECT_EQ(Ticks(3), std::vector<std::string>(4, "011"));
    EXPECT_TRUE(FindTicksOutOfPlace(before).empty());
}


// Answers every message box as Enter does (its default button), but for the
// user's own choices given by a part of their prompt; keeps what it asked.
class EnterOnEveryQuestion : public ScriptedPrompts {
public:
    explicit EnterOnEveryQuestion(std::vector<std::pair<std::string, int>> choices) : choices_(std::move(choices)) {}
    int MsgBox(const std::string& prompt, int style, const std::string& title) override
    {
        asked.push_back({Kind::MsgBox, prompt, style, title});
        for (const auto& [part, answer] : choices_)
            if (prompt.find(part) != std::string::npos) return answer;
        return DefaultMsgBoxAnswer(style);
    }
    // The prompts asked that begin so.
    std::vector<Shown> Asked(const std::string& start) const
    {
        std::vector<Shown> out;
        for (const Shown& a : asked)
            if (a.prompt.rfind(start, 0) == 0) out.push_back(a);
        return out;
    }
    std::vector<Shown> asked;

private:
    std::vector<std::pair<std::string, int>> choices_;
};

// Every row change a user makes after the floors were drawn, each question
// it raises answered by Enter (the user's own choices apart: the deletion
// confirmed, a copy declined where the case says so): the building keeps
// one roof on its top storey and its slab under its lowest (an empty row
// holds no rooms, so the roof goes on the top storey drawn), and every
// result of the chain equals that of the building drawn so from the start,
// byte for byte: the room, system and heat-source loads, the capacities,
// the estimate's lines and yen, the annual loads and the charges of both
// running-cost methods. F04's floor copy is the plan editor's.
TEST_F(FloorRowsTest, EveryRowChangeAnsweredByEnterLoadsAsTheBuildingDrawnSo)
{
    const std::pair<std::string, int> deleteYes{"この行を削除します。", vb::vbYes};
    const std::pair<std::string, int> copyNo{kCopyOffer, vb::vbNo};
    const std::string standsQuestion = "階の構成が変わったため、次の室の屋根・土間床・地下壁の指定が建物の最上階・最下階と合っていません。";
    struct Case {
        const char* name;
        std::function<void()> start;    // the school as drawn before the change
        std::function<void()> change;   // in the overview (and the plan editor), the window then closed
        std::function<void()> drawnSo;  // the school drawn so from the start
        std::vector<std::pair<std::string, int>> choices;
        const char* ticksQuestion;      // the start of the one ticks question Enter answers
    };
    const auto fourStoreys = [this] {
        School(4);
        Complete();
    };
    const auto threeStoreysUnder = [this](int above) {
        return [this, above] {
            School(3);
            Complete();
            Build().Building(above, 0);
        };
    };
    const auto split = [this] {
        EnterRange(RowOf(2), "2", "3");
        ClickCell(Floor(), colKaidaka, RowOf(2));
        w->mnuEditCopy_Click();
        Activate();
        EnterRange(RowOf(-1), "4", "4");
    };
    const auto splitDrawnSoEmpty = [this] {
        School(3);
        Complete();
        EmptyRowOver(4);
    };
    const Case cases[] = {
        {"2～4F split, its plan copied", fourStoreys, split, [this] { ThreeRows(); }, {deleteYes}, "階の構成が変わったため、次の室の屋根・土間床・ピロティは"},
        {"2～4F split, the copy declined", fourStoreys, split, splitDrawnSoEmpty, {deleteYes, copyNo},
         "階の構成が変わったため、次の室の屋根・土間床・地下壁の指定が階の位置と合っていません。"},
        {"2～4F split, the copy declined, then F04's floor copy", fourStoreys,
         [&] {
             split();
             ASSERT_TRUE(CloseWindow(w));
             const std::string question = CopyFloor({{"RF", 0}, {"4F", 3}, {"2～3F", 2}, {"1F", 1}}, 2, 3);
             EXPECT_EQ(question, std::string(kCopyAskMessage) +
                                     "\r\n\r\n次の室は複写先の階が上または下に重なるため、屋根・土間床の指定を外します。"
                                     "\r\n    2～3F: [1]室1 (3F の屋根を外す)\r\n    2～3F: [2]室2 (3F の屋根を外す)"
                                     "\r\n    2～3F: [3]室3 (3F の屋根を外す)\r\n    2～3F: [4]室4 (3F の屋根を外す)");
         },
         [this] { ThreeRows(); }, {deleteYes, copyNo}, "階の構成が変わったため、次の室の屋根・土間床・地下壁の指定が階の位置と合っていません。"},
        {"2～3F copied onto a new 4F", threeStoreysUnder(4),
         [this] {
             ClickCell(Floor(), colKaidaka, RowOf(2));
             w->mnuEditCopy_Click();
             Activate();
             EnterRange(RowOf(-1), "4", "4");
         },
         [this] { ThreeRows(); }, {deleteYes}, "階の構成が変わったため、次の室の屋根・土間床・ピロティは"},
        {"4F deleted and 2～3F made 2～4F", [this] { ThreeRows(); },
         [this] {
             DeleteRowOf(3);
             EnterRange(RowOf(2), "2", "4");
         },
         fourStoreys, {deleteYes}, standsQuestion.c_str()},
        {"the top row 4F deleted", [this] { ThreeRows(); }, [this] { DeleteRowOf(3); }, threeStoreysUnder(4), {deleteYes},
         standsQuestion.c_str()},
        {"the bottom row 1F deleted", [this] { ThreeRows(); }, [this] { DeleteRowOf(1); }, [this] { ThreeRowsWithout1F(); },
         {deleteYes}, standsQuestion.c_str()},
        {"the top row 4F deleted under an empty 5F penthouse row",
         [this] {
             ThreeRows();
             EmptyRowOver(5, 4, 3);
         },
         [this] { DeleteRowOf(3); },
         [this] {
             School(3);
             Complete();
             EmptyRowOver(5, 4, 2);
         },
         {deleteYes}, standsQuestion.c_str()},
        {"地上階数 lowered to 3 under 4F, then 4F deleted", [this] { ThreeRows(); },
         [this] {
             TypeStoreys(0, "3");
             ClickCell(Floor(), colKaidaka, RowOf(1));
             // Refused at the close as the range would be when typed; the row goes.
             EXPECT_FALSE(CloseWindow(w));
             DeleteRowOf(3);
         },
         threeStoreysUnder(3), {deleteYes}, standsQuestion.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAgain();
        vrktest::ChainResults fromStart;
        std::vector<std::vector<std::string>> ticksDrawn;
        {
            EnterOnEveryQuestion enter({});
            c.drawnSo();
            // Stored by the overview's save when the rows were entered.
            Build().StoreyExtent();
            for (int id = 1; id <= 3; ++id) ticksDrawn.push_back(Ticks(id));
            fromStart = Chain();
        }
        StartAgain();
        c.start();
        EnterOnEveryQuestion enter(c.choices);
        Open();
        c.change();
        if (w->isVisible()) {
            ASSERT_TRUE(CloseWindow(w));
        }
        const auto ticks = enter.Asked(kTicksQuestion);
        ASSERT_EQ(ticks.size(), 1u);
        EXPECT_EQ(ticks[0].prompt.rfind(c.ticksQuestion, 0), 0u) << ticks[0].prompt;
        std::vector<std::vector<std::string>> ticksNow;
        for (int id = 1; id <= 3; ++id) ticksNow.push_back(Ticks(id));
        EXPECT_EQ(ticksNow, ticksDrawn);
        const vrktest::ChainResults changed = Chain();
        std::printf("%s\n    drawn so: %s\n    changed:  %s\n", c.name, Figures(fromStart).c_str(),
                    Figures(changed).c_str());
        ExpectSameResults(changed, fromStart);
    }
}

// The top or the bottom row deleted and the question answered No: the
// building is left without its roof (or its slab), as Enter left it before,
// and its heating peak falls short of the building drawn so.
TEST_F(FloorRowsTest, NoToTheQuestionAfterADeletionLeavesTheBuildingOpenAndSaysWhatItLoses)
{
    const struct {
        const char* name;
        int deleted;
        bool penthouse;     // an empty 5F row over 4F
        const char* named;  // the first room's line of the question
    } cases[] = {{"4F deleted", 3, false, "2～3F: [1]室1 (3F の屋根を付ける)"},
                 {"1F deleted", 1, false, "2～3F: [1]室1 (2F の土間床を付ける)"},
                 {"4F deleted under an empty 5F row", 3, true, "2～3F: [1]室1 (3F の屋根を付ける)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto school = [&] {
            ThreeRows();
            if (c.penthouse) EmptyRowOver(5, 4, 3);
        };
        StartAgain();
        school();
        EnterOnEveryQuestion enter({{"この行を削除します。", vb::vbYes}, {kTicksQuestion, vb::vbNo}});
        Open();
        DeleteRowOf(c.deleted);
        ASSERT_TRUE(CloseWindow(w));
        const auto ticks = enter.Asked(kTicksQuestion);
        ASSERT_EQ(ticks.size(), 1u);
        EXPECT_NE(ticks[0].prompt.find(std::string("\r\n    ") + c.named + "\r\n"), std::string::npos) << ticks[0].prompt;
        EXPECT_EQ(DefaultMsgBoxAnswer(ticks[0].style), vb::vbYes) << "Enter gives the building as it will stand";
        HeatLoads();
        const int64_t open = PeakLoad(1);
        // The same answered Yes.
        StartAgain();
        school();
        EnterOnEveryQuestion yes({{"この行を削除します。", vb::vbYes}});
        Open();
        DeleteRowOf(c.deleted);
        ASSERT_TRUE(CloseWindow(w));
        HeatLoads();
        std::printf("%s: heating peak %lld W as it stands, %lld W answered No (%.1f %%)\n", c.name,
                    static_cast<long long>(PeakLoad(1)), static_cast<long long>(open),
                    100.0 * double(open - PeakLoad(1)) / double(PeakLoad(1)));
        EXPECT_LT(open, PeakLoad(1));
    }
}


// The storey counts are no run's input but the check of the rows against
// them: the school of rows 1F and 2～3F gives every figure of the chain
// alike whether the overview says 3 storeys above ground, or 4 as it still
// does after its 4F row was deleted, or 1 below ground it has no row for.
TEST_F(FloorRowsTest, StoreysNoRowStandsForChangeNoFigure)
{
    vrktest::ChainResults counted;
    for (const auto& [above, below] : {std::pair{3, 0}, std::pair{4, 0}, std::pair{3, 1}}) {
        SCOPED_TRACE(std::to_string(above) + " above, " + std::to_string(below) + " below");
        StartAgain();
        School(3);
        Complete();
        Build().Building(above, below).StoreyExtent();
        EnterOnEveryQuestion enter({});
        const vrktest::ChainResults now = Chain();
        if (counted.Files.empty()) {
            counted = now;
            continue;
        }
        ExpectSameResults(now, counted);
    }
}

// An earlier release stored rows the building cannot have: on the 3-storey
// school a 24F row, a basement it lacks, 2F a second time, and a 9F row
// drawn with rooms. The open names them, every run refuses to count them,
// the overview refuses its close row by row, and once the rows are gone the
// runs count the building's own storeys.
TEST_F(FloorRowsTest, RowsPastTheBuildingFromAnEarlierReleaseAreNamedRefusedAndNeverCounted)
{
    School(3);
    Complete();
    Build().Floor(3, 24, 24).Floor(4, -1, -1).Floor(5, 2, 2).Floor(6, 9, 9);
    for (int n = 0; n < 2; ++n) Build().Room(6, 0, 1, "室" + std::to_string(n + 1));
    const std::string named =
        "建物概要のフロアに、この建物にない階または他の行と重なる階の行があります。\r\n"
        "\r\n    24F (地上階数 3 階、地下階数 0 階の建物にない階)"
        "\r\n    B1F (地上階数 3 階、地下階数 0 階の建物にない階)"
        "\r\n    2F (2～3F と重なっています)"
        "\r\n    9F (地上階数 3 階、地下階数 0 階の建物にない階)"
        "\r\n\r\nこれらの行を直すまで、熱負荷・機器容量・コストの計算はできません。"
        "「建物概要」で行の階を直すか行を削除するか、地上階数・地下階数を直してください。";
    // Named at open.
    prompts.AnswerMsgBox(named, vb::vbOK);
    EXPECT_FALSE(TellFloorRowsPastBuilding());
    ASSERT_FALSE(prompts.ShownPrompts().empty());
    EXPECT_EQ(prompts.ShownPrompts().back().prompt, named);
    EXPECT_EQ(prompts.ShownPrompts().back().style, vb::vbExclamation);

    // No run counts them: each refuses before it reads a result, with the same words.
    const auto refusal = [](CalcEngine& engine) {
        ScriptedProgress progress;
        int16_t position = 1;
        try {
            engine.Calc(progress, 10, position);
        } catch (const VrkError& e) {
            return std::string(e.what());
        }
        return std::string("(counted)");
    };
    {
        // The runs after it refuse alike (floor_rows_runs_test).
        clsCalcNetuFuka heatLoad;
        EXPECT_EQ(refusal(heatLoad), named);
    }

    // The overview refuses its close at each such row in turn, in the range
    // dialog's words, and the row deleted cures it.
    Open();
    const struct {
        int floorId;
        const char* refusal;
    } rows[] = {
        {3, "24～24階 はこの建物の階ではありません (地上階数 3 階、地下階数 0 階)。\r\n\r\n建物の階の範囲で入力するか、先に地上階数・地下階数を直してください。"},
        {4, "-1～-1階 はこの建物の階ではありません (地上階数 3 階、地下階数 0 階)。\r\n\r\n建物の階の範囲で入力するか、先に地上階数・地下階数を直してください。"},
        {5, "2～2階 は 2行目のフロア 2～3階 と重なっています。\r\n\r\n1 つの階は 1 行にだけ入力してください。"},
        {6, "9～9階 はこの建物の階ではありません (地上階数 3 階、地下階数 0 階)。\r\n\r\n建物の階の範囲で入力するか、先に地上階数・地下階数を直してください。"},
    };
    for (const auto& r : rows) {
        const std::string text = "フロア " + std::to_string(RowOf(r.floorId)) + "行目の階を確定できません。\r\n\r\n" + r.refusal;
        prompts.AnswerMsgBox(text, vb::vbOK);
        EXPECT_FALSE(CloseWindow(w)) << r.refusal;
        EXPECT_EQ(prompts.ShownPrompts().back().prompt, text);
        EXPECT_EQ(Floor()->ActiveRow(), RowOf(r.floorId)) << "the row refused is the one shown";
        prompts.AnswerMsgBox("この行を削除します。", vb::vbYes);
        DeleteRowOf(r.floorId);
    }
    ASSERT_TRUE(CloseWindow(w));
    EXPECT_TRUE(FindFloorRowsPastBuilding().empty());
    // The school's own storeys are counted, as drawn without those rows.
    const auto loads = HeatLoads();
    StartAgain();
    School(3);
    Complete();
    ExpectSameLoads(HeatLoads(), loads);
}

// Lowered storey counts and 複写 make rows the building cannot have without
// typing their storeys: each is named where it comes in.
TEST_F(FloorRowsTest, RowsMadeByALoweredCountOrACopyAreNamedWhereTheyComeIn)
{
    School(3);
    Complete();
    Open();
    prompts.AnswerMsgBox("地上階数 2 階、地下階数 0 階の建物にない階の行があります。\r\n    フロア 2行目 (2～3階)\r\n\r\n"
                         "行の階を直すか行を削除するか、階数を直してください。このままでは建物概要を閉じられません。",
                         vb::vbOK);
    TypeStoreys(0, "2");
    ClickCell(Floor(), colKaidaka, 1);
    EXPECT_EQ(prompts.Unanswered(), 0u) << "the lowered count is named as it is left";
    TypeStoreys(0, "3");
    ClickCell(Floor(), colKaidaka, 1);

    prompts.AnswerMsgBox("フロア 2行目を 3行目に複写しました。\r\n\r\n3行目は 2行目と同じ 2～  3階 です。1 つの階は 1 行にだけ入力できるため、"
                         "3行目のフロアをダブルクリックして階を入力してください。",
                         vb::vbOK);
    ClickCell(Floor(), colKaidaka, 2);
    w->mnuEditCopy_Click();
    Activate();
    EXPECT_EQ(prompts.Unanswered(), 0u);
    prompts.AnswerMsgBox("フロア 3行目の階を確定できません。", vb::vbOK);
    EXPECT_FALSE(CloseWindow(w));
}

// The overview opened and closed without an edit writes nothing, whether its
// rows are stored bottom-up (as the builder and earlier releases stored
// them) or top-down, stage flags included; and shows them, reopened, in the
// order it showed them.
TEST_F(FloorRowsTest, TheOverviewClosedUneditedWritesNothingWhateverTheRowOrder)
{
    for (const bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        StartAgain();
        ThreeRows();
        Build().Header("1111111");
        if (topDown) {
            std::vector<TatemonoFloorRecord> records;
            for (int k = 0; k < 3; ++k)
                records.push_back(Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + k));
            for (int k = 0; k < 3; ++k)
                ProjectBuilder::Write("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + k, records[std::size_t(2 - k)]);
        }
        const auto before = vrktest::WorkFolderBytes();
        Open();
        std::vector<int> shown;
        for (int row = 1; row <= 3; ++row) shown.push_back(Floor()->GetRowItemData(row));
        EXPECT_EQ(shown, topDown ? (std::vector<int>{3, 2, 1}) : (std::vector<int>{1, 2, 3}));
        ASSERT_TRUE(CloseWindow(w));
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
        EXPECT_EQ(StageFlags(), "1111111");
    }
}

}  // namespace
