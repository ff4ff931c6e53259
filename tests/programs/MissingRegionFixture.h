#pragma once
// The Morioka office of an earlier user's master (its region 盛岡 added as
// number 8), built and run on that master, saved, and ready to open on
// another master: the projects a master tidied under them is tried on. The
// region is chosen in the overview, which records it (Recorded()), or left
// at its number as an earlier release left it.
#include "programs/Vrk/WorkForms.h"
#include "base/ByteLength.h"
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "core/ClimateRegion.h"
#include "core/MasterReads.h"
#include "core/ProjectFile.h"
#include "core/ScriptedProgress.h"
#include "core/records/BukkenHeaderRecord.h"
#include "core/records/CostResultRecords.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/SettingsRecords.h"
#include "core/records/TatemonoRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/running/clsCalcRunningCost.h"
#include "cost/running/frmCalcRunningCost.h"
#include "design/building/TatemonoGaiyouModel.h"
#include "design/building/frmTatemonoGaiyou.h"
#include "design/rooms/ShituKakuninModel.h"
#include "design/rooms/ShituYoutoTableModel.h"
#include "reports/data/BuildingOverviewData.h"
#include "reports/pages/clsPrintTatemonoGaiyou.h"
#include "platform/qt/vaSpread.h"
#include "shell/ShellDialogs.h"
#include "shell/ShellState.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "tests/programs/DropDownDialogs.h"
#include "tests/support/DropDownSweep.h"
#include "tests/support/DropDownWindows.h"
#include "tests/support/FakePlanEditor.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/VrkMRegionEdit.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace regiontest {


// 盛岡 as a user enters it in VrkM's 気象地区 editor: position and design
// conditions after the national building-services design standard's table
// for Morioka, monthly rows after the Japan Meteorological Agency's 1991-2020
// normals for the station (mean daily minimum and maximum, mean relative
// humidity), the sunshine ratio its normal duration over the possible one.
constexpr const char* kMoriokaSql = R"(
INSERT INTO "KisyouChiku" ("ChikuID", "ChikuName", "Ido", "Keido", "SekkeiOndoMinDB1", "SekkeiOndoMaxDB1",
  "SekkeiOndoX1", "SekkeiOndoMinDB2", "SekkeiOndoMaxDB2", "SekkeiOndoX2", "HendourituID1", "HendourituID2") VALUES
  (8, '盛岡', 39.70, 141.17, 21.0, 31.6, 17.0, -10.5, -1.5, 1.0, 1, 1);
INSERT INTO "KisyouChikuMeisai" ("ChikuID", "Tuki", "TukiHeikinMinDB", "TukiHeikinMaxDB",
  "TukiHeikinRH", "KisetuID", "KuucyouFLG", "NissyouRitu") VALUES
  (8,  1,  -5.9,   1.9, 75.0, 4, 1,  40),
  (8,  2,  -5.3,   3.0, 72.0, 4, 1,  45),
  (8,  3,  -2.0,   7.3, 67.0, 4, 1,  46),
  (8,  4,   3.0,  14.8, 64.0, 1, 1,  48),
  (8,  5,   8.7,  20.4, 68.0, 1, 0,  45),
  (8,  6,  14.1,  24.1, 75.0, 2, 1,  36),
  (8,  7,  18.6,  27.3, 80.0, 2, 1,  28),
  (8,  8,  19.5,  28.6, 80.0, 2, 1,  33),
  (8,  9,  15.0,  24.5, 80.0, 2, 1,  35),
  (8, 10,   7.7,  18.4, 77.0, 3, 0,  44),
  (8, 11,   1.5,  11.4, 75.0, 3, 1,  41),
  (8, 12,  -2.9,   4.7, 76.0, 4, 1,  37);
)";

const StoredClimateRegion kMorioka{8, "盛岡", {}, 0, {}};

class MissingRegionTest : public vrktest::MainProgramFixture {
protected:
    void SetUp() override
    {
        MainProgramFixture::SetUp();
        // The earlier user's master: the sample with 盛岡 added.
        Sql(kMoriokaSql);
        Build().FiveStoreyOfficeProject().Site(8, 1);
        if (SplitStoreys()) {
            // Entered as 1F, 2～3F and 4～5F: the top row's rooms carry the roof on 5F
            // alone, so their storeys are priced apart, each on the region's climate.
            for (int n : {1, 2}) {
                TatemonoFloorRecord r = Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + n);
                if (n == 1) r.FloorTo.SetInt(3);
                else r.FloorFrom.SetInt(4);
                vrktest::ProjectBuilder::Write("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + n, r);
            }
        }
        Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        // With their symbols, as the picker gives them: the overview keeps the layers of a named construction.
        Build().BuildingWall(tatemono::kHekitaiYane, 1, 0.623, "R-1").BuildingWall(tatemono::kHekitaiNaiheki, 1, 2.057, "IW-1");
        Build().BuildingWall(tatemono::kHekitaiDomayuka, 1, 2.487, "D-1").BuildingWall(tatemono::kHekitaiDojou, 1, 1.0, "S-1");
        Build().BuildingWall(tatemono::kHekitaiTenjouYuka, 1, 2.2, "F-1").CeilingFloorLayers();
        Build().BuildingWall(tatemono::kHekitaiPiloty, 1, 0.9, "P-1").Layer(0, 7, 150, 1.6, 2013, 0.094);
        Build().Layer(0, 7, 25, 0.028, 45, 0.893);
        // 所在地 as the user left it; the structure chosen, so that the
        // overview is complete. The region is chosen in the overview, which
        // records it (its whole name and climate); an earlier release's
        // project has no such record.
        TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        g.Syozaichi.SetText(Location());
        g.TatemonoKouzouID.SetInt(1);
        g.TatemonoKouzouName.SetText("鉄筋コンクリート造");
        if (Recorded()) g.ChikuID.SetInt(0);
        vrktest::ProjectBuilder::Write("TATEMONO.WK$", 1, g);
        {
            // The overview's files as its window stores them.
            TatemonoGaiyouModel overview;
            overview.LoadTatemono();
            if (Recorded()) {
                for (std::size_t i = 0; i < overview.KisyouChikuList.size(); ++i)
                    if (overview.KisyouChikuList[i].ItemData == 8) overview.KisyouChiku = int(i);
                ASSERT_GE(overview.KisyouChiku, 0);
            }
            overview.EntryComplete = overview.CheckTatemonoEntry();
            ASSERT_TRUE(overview.EntryComplete);
            overview.SaveTatemono();
        }
        Build().Header("1111111");
        ASSERT_TRUE(vrktest::RunToTheEstimate());
        // The running cost by the annual method on the sample contracts, every month air-conditioned.
        Build().CostJyouken(1, 1, 1, 1, 2).CostHouhou(1).KuucyouMonths("111111111111");
        vrktest::CopySampleTariffs();
        for (int p = 1; p <= 3; ++p) {
            const std::string file = "COSTJYOP.WK" + std::to_string(p);
            CostJyoukenPlanRecord plan = Read<CostJyoukenPlanRecord>(file, 1);
            plan.KeiyakuRitu.SetInt(100);
            plan.DenkiKeiyakuIndex.SetInt(1);
            plan.Keiyaku[0].GasKeiyakuIndex.SetInt(1);
            vrktest::ProjectBuilder::Write(file, 1, plan);
        }
        ASSERT_TRUE(RunRunning());
        before = Results();
        // An earlier release kept no record of the region, nor its heat loads' climate.
        // nor what its runs read of the master.
        if (!Recorded()) {
            Build().NoRegionRecord();
            for (int stage = 3; stage <= 6; ++stage) std::filesystem::remove(App().WorkDir + MasterReadsFile(stage));
        }
        StoreBeforeSave();
        path = (Root() / "projects" / "盛岡事務所.vrk").string();
        std::filesystem::create_directories(Root() / "projects");
        WorkFileList list;
        InitWorkFileList(list, 0);
        ASSERT_TRUE(WriteBukkenFile(path, list));
        ASSERT_TRUE(DeleteWorkFiles(list));
        // This release's sample master, without 盛岡.
        UseSampleMaster();
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    }

    // The office's rows: 1F, 2～3F and 4～5F (true) or 1F, 2～4F and 5F.
    virtual bool SplitStoreys() const { return true; }
    // 所在地 as the user left it: the region's name as the overview wrote it, or an address.
    virtual std::string Location() const { return "盛岡"; }
    // Whether the region was chosen in this release's overview, which records it.
    virtual bool Recorded() const { return true; }
    // What the earlier user's project holds besides, written before it is saved.
    virtual void StoreBeforeSave() {}

    static bool RunRunning()
    {
        ScriptedMessages anyPrompt([](const std::string&) {});
        clsCalcRunningCost engine;
        return vrktest::RunAndCommit(engine);
    }
    // What the runs leave, plan by plan: loads, capacities, estimates, charges.
    std::map<std::string, std::string> Results() const
    {
        std::map<std::string, std::string> out;
        for (const char* name : {"MAXFUKA1.WK$"}) out[name] = ReadFile(WorkPath(name));
        for (int plan = 1; plan <= 3; ++plan) {
            const std::string n = std::to_string(plan);
            for (const std::string& name :
                 {"MAXFUKA2.WK" + n, "NETUYOU.WK" + n, "KUUYOU.WK" + n, "INITIAL.WK" + n, "ENERGY.WK" + n})
                out[name] = ReadFile(WorkPath(name));
        }
        return out;
    }
    // Opens the project through the file manager; the boxes the open shows.
    // The builder stores plan 3's multi-split pair under the class an
    // earlier master gave it: kept as stored.
    std::vector<ScriptedMessages::Shown> Open(bool missing)
    {
        return OpenNaming(missing ? MissingClimateRegionText(kMorioka) : std::string());
    }
    // The same, the region's notice the one that begins with `notice` (none when empty).
    std::vector<ScriptedMessages::Shown> OpenNaming(const std::string& notice)
    {
        ScriptedPrompts prompts;
        if (!notice.empty()) prompts.AnswerMsgBox(notice, vb::vbOK);
        prompts.AnswerMsgBox("マスターの区分に合わせますか?", vb::vbNo);
        main->FileManage();
        EXPECT_EQ(App().CurrentBukkenFile, path);
        return prompts.ShownPrompts();
    }

    // The names of the work files that differ from `files`.
    static std::string Changed(const std::map<std::string, std::string>& files)
    {
        std::string names;
        const auto now = vrktest::WorkFolderBytes();
        for (const auto& [name, bytes] : now)
            if (!files.count(name) || files.at(name) != bytes) names += name + " ";
        for (const auto& [name, bytes] : files)
            if (!now.count(name)) names += name + "(gone) ";
        return names;
    }

    // The work folder as a refused run of the stage leaves it: as it was,
    // its stage left undone.
    static void LeaveUndone(std::map<std::string, std::string>& files, int stage)
    {
        std::string& header = files.at(kHeaderWorkFile);
        header[std::size_t(offsetof(BukkenHeaderRecord, StageFlag0) + stage)] = '0';
    }

    std::string path;
    std::map<std::string, std::string> before;
};

// A run's window, opened as the menu opens it.
struct RunWindow {
    const char* item;
    std::function<frmCalcWindow*()> make;
};


}  // namespace regiontest
