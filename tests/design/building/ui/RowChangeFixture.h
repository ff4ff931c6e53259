#pragma once
// The school of the floor-row tests and what they do with it: the building
// overview opened on it and its rows changed as a user changes them, the
// plan editor's floor copy, the heat loads and every run of the chain, and
// their results compared with those of the school drawn so from the start.
#include "base/ByteLength.h"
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
#include "tests/support/RunEngine.h"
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
        // With their symbols, as the picker gives them.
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
        if (RowsChanged() && StageFlags().find_first_of("123456789", 1) != std::string::npos)
            prompts.AnswerMsgBox(kStagesResetNotice, vb::vbOK);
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
        for (const std::string& room : RoomTicks(floorId)) out.push_back(room.substr(room.size() - 4, 3));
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
        EXPECT_TRUE(vrktest::RunAndCommit(engine));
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

    // Each room of the floor by name with its roof, slab, underground-wall
    // and pilotis ticks: "室1 1000" a roof.
    static std::vector<std::string> RoomTicks(int floorId)
    {
        std::vector<std::string> out;
        for (int n = 0; n < HR::RoomsPerFloor; ++n) {
            const ShituRecord r = Read<ShituRecord>("HEIMENZ1.WK$", HR::Shitu(floorId, n));
            if (r.ShituNo.Int() == 0) break;
            const KuucyouShituCommon& c = r.KuucyouShitu;
            out.push_back(RTrim(r.ShituName.Text()) + " " + c.YaneFLG.Text() + c.DomayukaFLG.Text() +
                          c.ChikahekiFLG.Text() + c.PirotyFLG.Text());
        }
        return out;
    }

    // A row change as the user makes it, against the building drawn so: the
    // chain on `drawnSo()`, then on `start()` changed by `change()` in the
    // overview (closed after it while still open), every question answered
    // by Enter but the user's `choices`. The rooms' ticks of floor rows 1 to
    // `rows` alike, the questions asked handed to `asked`, and every result
    // of the chain byte for byte.
    void ExpectChangedAsDrawnSo(const char* name, const std::function<void()>& drawnSo, const std::function<void()>& start,
                                const std::function<void()>& change, const std::vector<std::pair<std::string, int>>& choices,
                                int rows, const std::function<void(const EnterOnEveryQuestion&)>& asked)
    {
        StartAgain();
        vrktest::ChainResults fromStart;
        std::vector<std::vector<std::string>> ticksDrawn;
        {
            EnterOnEveryQuestion enter({});
            drawnSo();
            // Stored by the overview's save when the rows were entered.
            Build().StoreyExtent();
            for (int id = 1; id <= rows; ++id) ticksDrawn.push_back(RoomTicks(id));
            fromStart = Chain();
        }
        StartAgain();
        start();
        EnterOnEveryQuestion enter(choices);
        Open();
        change();
        if (w->isVisible()) {
            ASSERT_TRUE(CloseWindow(w));
        }
        asked(enter);
        std::vector<std::vector<std::string>> ticksNow;
        for (int id = 1; id <= rows; ++id) ticksNow.push_back(RoomTicks(id));
        EXPECT_EQ(ticksNow, ticksDrawn);
        const vrktest::ChainResults changed = Chain();
        std::printf("%s\n    drawn so: %s\n    changed:  %s\n", name, Figures(fromStart).c_str(), Figures(changed).c_str());
        ExpectSameResults(changed, fromStart);
    }

    ScriptedPrompts prompts;
    std::vector<ScriptedMessages::Shown> notices, offers;
    std::unique_ptr<frmTatemonoGaiyou> owned;
};

// The offer to copy a plan, for rows as "6F ← 2～5F", nothing else to say of the rooms.
inline std::string CopyOffer(const std::vector<std::string>& rows)
{
    std::string text =
        "次の階は他の階の複写または分割で作られたため、平面図がありません (空調室のない階の熱負荷は計算されません)。";
    for (const std::string& r : rows) text += "\r\n    " + r;
    return text + "\r\n\r\n元の階の平面図 (壁・室・空調系統) を複写しますか?";
}


}  // namespace
