// "機器容量計算" (D14) offscreen with the real engines: its coefficient grid,
// a run after the heat-load run of the shared fixtures with the equipment
// files checked byte for byte, and runs that must change nothing.
#include "calc/capacity/frmCalcKikiYouryou.h"

#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "calc/frame/frmCalcDlg.h"
#include "core/ScriptedProgress.h"
#include "core/modFileBukken.h"
#include "platform/MasterValue.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/Golden.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using vrktest::ProjectBuilder;

const char* const kOldFlags = "1111100";

std::string GoldenPath(const std::string& name)
{
    return std::string(VRK_SOURCE_DIR) + "/tests/calc/capacity/golden/" + name;
}

class CalcKikiYouryouTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
    // The heat load of the project, committed, and the flags of a project whose costs are done.
    void HeatLoad()
    {
        clsCalcNetuFuka engine;
        ScriptedProgress progress;
        const int16_t maximum = engine.GetGaugeCount();
        int16_t position = 1;
        const bool ok = engine.CalcNetuFuka(progress, maximum, position);
        ASSERT_TRUE(engine.FixResultFiles(ok) && ok);
        UpdateHeader([](BukkenHeaderRecord& h) {
            for (int i = 0; i < 7; ++i) h.StageFlag(i).SetText(std::string(1, kOldFlags[i]));
        });
    }
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(Root() / "work"))
            files[entry.path().filename().string()] = ReadFile(entry.path().string());
        return files;
    }
    std::string Flags() const
    {
        BukkenHeaderRecord header;
        ReadHeaderFile(WorkPath("HEADER.WK$"), header);
        std::string flags;
        for (int i = 0; i < 7; ++i) flags += header.StageFlag(i).Text();
        return flags;
    }
    void ExpectGolden(const std::string& workName, const std::string& goldenName)
    {
        const std::string bytes = ReadFile(WorkPath(workName));
        const std::string expected = vrktest::GoldenBytes(GoldenPath(goldenName), bytes);
        ASSERT_FALSE(expected.empty()) << goldenName;
        EXPECT_EQ(bytes, expected) << workName;
    }
    void Sql(const std::string& sql) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(MasterPath().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
};

TEST_F(CalcKikiYouryouTest, TheWindowShowsTheNineteenCoefficients)
{
    Build().OneRoomProject();
    frmCalcKikiYouryou w;
    ShowWindow(&w);
    EXPECT_EQ(w.windowTitle().toStdString(), "機器容量計算");
    vaSpread* g = w.ssCalcKeisuu;
    ASSERT_EQ(g->MaxRows(), 19);
    EXPECT_EQ(g->GetText(1, 0), "係数項目");
    EXPECT_EQ(g->GetText(2, 0), "設定値");
    EXPECT_EQ(g->GetText(3, 0), "単位");
    const int ids[19] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 117, 118, 119, 120};
    for (int row = 1; row <= 19; ++row) EXPECT_EQ(g->GetRowItemData(row), ids[row - 1]) << row;
    EXPECT_EQ(g->GetText(1, 2), "飽和蒸気の蒸発潜熱");
    EXPECT_EQ(g->GetText(3, 2), "kJ/kg");
    EXPECT_EQ(g->GetText(2, 2), "2257");
    EXPECT_EQ(g->GetText(1, 16), "ファン全圧効率");
    EXPECT_EQ(g->GetText(3, 19), "d");
    EXPECT_EQ(w.pnl1->text().toStdString(), "機\n器\n選\n定");
    w.close();
}

TEST_F(CalcKikiYouryouTest, ChangingACoefficientAndClosingResetsTheCapacityFlagOnly)
{
    Build().OneRoomProject();
    Build().Header(kOldFlags);
    {
        frmCalcKikiYouryou w;
        ShowWindow(&w);
        w.ssCalcKeisuu->SetText(2, 6, "30");
        w.close();
    }
    EXPECT_EQ(Flags(), "1111000");
}

TEST_F(CalcKikiYouryouTest, TheOneRoomProjectRunsWritesItsFilesAndSetsTheFlags)
{
    Build().OneRoomProject();
    HeatLoad();
    UpdateHeader([](BukkenHeaderRecord& h) {
        h.StageFlag(4).SetText("0");
        h.StageFlag(5).SetText("1");
    });
    ScriptedPrompts prompts;
    frmCalcKikiYouryou w;
    ShowWindow(&w);
    EXPECT_TRUE(w.cmdKeisanDo_Click());
    EXPECT_EQ(Flags(), "1111100");
    // The run ends with a word on the status line.
    ASSERT_FALSE(prompts.StatusMessages().empty());
    EXPECT_EQ(prompts.StatusMessages().back().text.substr(5), " 機器容量計算が完了しました。");
    // Record 1, the chiller's central row and its ditto; the AC unit's row.
    const std::string netuyou = ReadFile(WorkPath("NETUYOU.WK1"));
    ASSERT_EQ(netuyou.size(), 120u);
    EXPECT_EQ(netuyou.substr(0, 40), "     0" + std::string(34, ' '));
    EXPECT_EQ(netuyou.substr(40, 19), "10001003 0 0 1    1");
    EXPECT_EQ(netuyou.substr(80, 19), "10001003 0 0 0    0");
    const std::string kuuyou = ReadFile(WorkPath("KUUYOU.WK1"));
    ASSERT_EQ(kuuyou.size(), 40u);
    EXPECT_EQ(kuuyou.substr(0, 14), "10200003 1 1 0");
    ExpectGolden("NETUYOU.WK1", "one_room_NETUYOU.WK1");
    ExpectGolden("KUUYOU.WK1", "one_room_KUUYOU.WK1");
    EXPECT_FALSE(std::filesystem::exists(WorkPath("NETUYOU.TM1")));
    w.close();
}

TEST_F(CalcKikiYouryouTest, AStopInPlanTwoOrNoToTheQuestionChangesNothing)
{
    ProjectBuilder::GridOptions o;
    o.Plans = 3;
    Build().GridProject(o);
    HeatLoad();
    for (int p = 1; p <= 3; ++p) {
        WriteFile(WorkPath("NETUYOU.WK" + std::to_string(p)), "old");
        WriteFile(WorkPath("KUUYOU.WK" + std::to_string(p)), "old");
    }
    const auto before = Snapshot();

    // 1 + 10 steps a plan: the third step of plan 2.
    {
        clsCalcKikiYouryou engine;
        ASSERT_EQ(engine.GetGaugeCount(), 31);
        ScriptedProgress progress;
        progress.StopAtGauge(14);
        int16_t position = 1;
        const bool ok = engine.CalcKikiYouryou(progress, 31, position);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(engine.FixResultFiles(ok));
        EXPECT_EQ(Snapshot(), before);
    }

    // No characteristic, as the kind editor stores "－－".
    Sql("UPDATE Buzai SET NouryokuTokuseiID = 0 WHERE BuzaiIDL = 111;");
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("熱源機器に能力特性が設定されていません。", vb::vbNo);
    frmCalcKikiYouryou w;
    ShowWindow(&w);
    EXPECT_FALSE(w.cmdKeisanDo_Click());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "機器容量計算");
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    EXPECT_EQ(Snapshot(), before);
    w.close();
}

// A capacity the run would size by that is blank (as VrkM stores an emptied
// cell), 0, negative or a text, on the model the run chose or on every model
// of the chiller or the air handler: one box names plan, system, table, key,
// field and value; the work folder stays byte for byte and the flags as
// they were. Never the next larger model, never 99999 units. With the
// master mended the run gives the first run's files again.
TEST_F(CalcKikiYouryouTest, AnUnusableCapacityIsNamedAndNothingIsCommitted)
{
    Build().OfficeProject();
    HeatLoad();
    {
        ScriptedPrompts prompts;
        frmCalcKikiYouryou w;
        ShowWindow(&w);
        ASSERT_TRUE(w.cmdKeisanDo_Click());
        w.close();
    }
    // The office's choice: chiller model 3, air handlers model 5.
    ASSERT_EQ(ReadFile(WorkPath("NETUYOU.WK1")).substr(40, 19), "10001003 0 0 3    1");
    ASSERT_EQ(ReadFile(WorkPath("KUUYOU.WK1")).substr(0, 19), "10200003 1 1 0 5   ");
    // Refused, the run writes nothing but its own stage, left undone.
    auto chosen = Snapshot();
    chosen.at("HEADER.WK$")[offsetof(BukkenHeaderRecord, StageFlag0) + 4] = '0';
    std::string flags = Flags();
    flags[4] = '0';
    const std::string master = ReadFile(MasterPath());

    const char* const chiller = "BuzaiIDL = 111";  // 000100, air-cooled heat-pump chiller
    const char* const ahu = "BuzaiIDL = 301";      // 020000, air handler
    const struct {
        const char* kind;
        const char* models;  // "" every model
        const char* value;
        const char* named;   // the model as the windows tell it, the column and the value
    } cases[] = {
        {chiller, " AND KikakuID = 3", "''", "空冷ヒートポンプチラー (冷凍能力 空欄) の「冷凍能力」: 空欄"},
        {chiller, " AND KikakuID = 3", "'0'", "空冷ヒートポンプチラー 0kW の「冷凍能力」: 0"},
        {chiller, " AND KikakuID = 3", "'-5'", "空冷ヒートポンプチラー -5kW の「冷凍能力」: -5"},
        {chiller, " AND KikakuID = 3", "'abc'", "空冷ヒートポンプチラー abc の「冷凍能力」: abc"},
        // Every model's: the one the project chose, told by its heating rating.
        {chiller, "", "''", "空冷ヒートポンプチラー (冷凍能力 空欄) 125kW の「冷凍能力」: 空欄"},
        {chiller, "", "'0'", "空冷ヒートポンプチラー 0kW 125kW の「冷凍能力」: 0"},
        {chiller, "", "'-5'", "空冷ヒートポンプチラー -5kW 125kW の「冷凍能力」: -5"},
        {chiller, "", "NULL", "空冷ヒートポンプチラー (冷凍能力 空欄) 125kW の「冷凍能力」: 空欄"},
        {ahu, " AND KikakuID = 5", "''", "空調機 (冷凍能力 空欄) の「冷凍能力」: 空欄"},
        {ahu, " AND KikakuID = 5", "'0'", "空調機 0kW の「冷凍能力」: 0"},
        {ahu, " AND KikakuID = 5", "'-5'", "空調機 -5kW の「冷凍能力」: -5"},
        {ahu, "", "''", "空調機 (冷凍能力 空欄) 60kW の「冷凍能力」: 空欄"},
        {ahu, "", "'x'", "空調機 x 60kW の「冷凍能力」: x"},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.kind) + c.models + " " + c.value;
        WriteFile(MasterPath(), master);
        Sql(std::string("UPDATE BuzaiKikaku SET Kikaku1 = ") + c.value + " WHERE " + c.kind + c.models + ";");
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(kBadMasterValue, vb::vbOK);
        frmCalcKikiYouryou w;
        ShowWindow(&w);
        EXPECT_FALSE(w.cmdKeisanDo_Click()) << name;
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u) << name;
        // The user's words alone: the window, the model by its kind and
        // figures, the column as the window heads it, where to mend it, and
        // the plan and system; no table, key or work file.
        const std::string shown = prompts.ShownPrompts()[0].prompt;
        EXPECT_EQ(shown, std::string(kBadMasterValue) + "\n「部材規格」 " + c.named +
                             "\nマスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「部材」"
                             "で部材を選び「規格設定...」で直してから、この計算をやり直してください。\nプラン1 ﾒｲﾝ")
            << name;
        EXPECT_EQ(prompts.ShownPrompts()[0].style & vb::vbCritical, vb::vbCritical) << name;
        EXPECT_TRUE(Snapshot() == chosen) << name;
        EXPECT_EQ(Flags(), flags) << name;
        w.close();
    }

    WriteFile(MasterPath(), master);
    ScriptedPrompts prompts;
    frmCalcKikiYouryou w;
    ShowWindow(&w);
    EXPECT_TRUE(w.cmdKeisanDo_Click());
    for (const char* file : {"NETUYOU.WK1", "KUUYOU.WK1"}) EXPECT_EQ(ReadFile(WorkPath(file)), chosen.at(file)) << file;
    w.close();
}

TEST_F(CalcKikiYouryouTest, OnlyTheExistingPlansFilesAreWritten)
{
    ProjectBuilder::GridOptions o;
    o.Plans = 3;
    Build().GridProject(o);
    for (const char* name : {"SYSTEM.WK2", "KEITOU.WK2", "HEIMENZ3.WK2"}) std::filesystem::remove(WorkPath(name));
    HeatLoad();
    WriteFile(WorkPath("NETUYOU.WK2"), "plan 2");
    frmCalcKikiYouryou w;
    ShowWindow(&w);
    // The grid's sub systems serve no room: named after the run.
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox(std::string(clsCalcKikiYouryou::kUnusedSystems) +
                             "\r\n\r\nプラン1 サブシステム\r\nプラン3 サブシステム",
                         vb::vbOK);
    EXPECT_TRUE(w.cmdKeisanDo_Click());
    for (int p : {1, 3}) {
        EXPECT_GT(ReadFile(WorkPath("NETUYOU.WK" + std::to_string(p))).size(), 40u) << p;
        EXPECT_GT(ReadFile(WorkPath("KUUYOU.WK" + std::to_string(p))).size(), 0u) << p;
    }
    EXPECT_EQ(ReadFile(WorkPath("NETUYOU.WK2")), "plan 2");
    EXPECT_FALSE(std::filesystem::exists(WorkPath("KUUYOU.WK2")));
    w.close();
}

}  // namespace
