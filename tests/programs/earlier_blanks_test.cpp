// A 0 the room-use table of an earlier release left blank (it wrote a figure
// only where it differed from the record before, so a typed or a default 0
// over a blank record stayed blank) reads 0: on projects users made, every
// room use with one such figure blank (照明, 機器, 外気, 人員) and a new use
// at the table's defaults given to a room open without a word and run
// through, and every figure equals that of the same project with the 0s
// typed in the table, which writes them.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/TatemonoRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/clsCalcRunningCost.h"
#include "design/rooms/ShituYoutoTableModel.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// The figures a blank may stand for, one per use in turn.
enum Figure { Lighting, Equipment, OutdoorAir, Occupants, FigureCount };

Field<3>* Loads(ShituYoutoRecord& r, Figure f)
{
    switch (f) {
    case Lighting: return &r.SyoumeiHatunetu;
    case Equipment: return &r.KikiHatunetu;
    case OutdoorAir: return &r.GaikiRyou;
    default: return nullptr;
    }
}

class EarlierBlanksTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Opened through the file manager; what it said.
    std::string Open()
    {
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path_}; });
        ScriptedMessages said([](const std::string&) {});
        main->FileManage();
        EXPECT_EQ(App().CurrentBukkenFile, path_);
        std::string text;
        for (const auto& shown : said.ShownPrompts()) text += shown.prompt + "\n";
        return text;
    }

    // Every run in the user's order, each committed; the results by name.
    std::map<std::string, std::string> RunThrough()
    {
        std::map<std::string, std::string> results;
        ScriptedMessages said([](const std::string&) {});
        const auto run = [&](const char* name, CalcEngine&& engine) {
            std::string error;
            EXPECT_TRUE(vrktest::RunAndCommit(engine, error)) << name << ": " << error;
        };
        run("熱負荷計算", clsCalcNetuFuka());
        run("機器容量計算", clsCalcKikiYouryou());
        RunNotices notices;
        run("イニシャルコスト計算", clsCalcInitialCost(&notices));
        run("ランニングコスト計算", clsCalcRunningCost());
        for (const char* name : {"MAXFUKA1.WK$"}) results[name] = ReadFile(WorkPath(name));
        for (int plan = 1; plan <= 3; ++plan)
            for (const char* base : {"MAXFUKA2.WK", "NETUYOU.WK", "KUUYOU.WK", "INITIAL.WK", "ENERGY.WK"}) {
                const std::string name = base + std::to_string(plan);
                if (fs::exists(WorkPath(name))) results[name] = ReadFile(WorkPath(name));
            }
        return results;
    }

    std::string path_;
};

TEST_P(EarlierBlanksTest, ABlankFigureReadsAsTheZeroTypedInTheTable)
{
    fs::create_directories(Root() / "projects");
    path_ = (Root() / "projects" / GetParam()).string();
    fs::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/" + GetParam(), path_);
    Open();

    // As the earlier release saved the table: in use k the figure k (mod 4)
    // blank, and a new use at the table's defaults (its loads left blank),
    // which the first air-conditioned room takes.
    int last = 0;
    for (int32_t n = 1; n <= 100; ++n) {
        ShituYoutoRecord r = Read<ShituYoutoRecord>("SHITUYOU.WK$", n);
        if (r.ShituYoutoID.Int() == 0) break;
        last = n;
        const Figure f = Figure((n - 1) % FigureCount);
        if (f == Occupants)
            r.JininMitudo.Clear();
        else
            Loads(r, f)->Clear();
        vrktest::ProjectBuilder::Write("SHITUYOU.WK$", n, r);
    }
    ASSERT_GE(last, FigureCount);
    ShituYoutoRecord added;
    const int id = Read<ShituYoutoRecord>("SHITUYOU.WK$", last).ShituYoutoID.Int() + 1;
    added.ShituYoutoID.SetInt(id);
    added.ShituYoutoName.SetText("更衣室");
    added.UntenJikan1.SetInt(1);
    added.UntenJikan2.SetInt(24);
    added.SekkeiShitunaiDB1.SetInt(26);
    added.SekkeiShitunaiRH1.SetInt(50);
    added.SekkeiShitunaiDB2.SetInt(24);
    added.SekkeiShitunaiRH2.SetInt(50);
    added.JininMitudo.SetRightText("0.10");
    added.JininSagyouJyoutaiID.SetInt(1);
    added.FukaPatternID.SetInt(1);
    vrktest::ProjectBuilder::Write("SHITUYOU.WK$", last + 1, added);
    bool given = false;
    for (int floor = 1; floor <= 20 && !given; ++floor)
        for (int slot = 0; slot < HeimenzuRecords::RoomsPerFloor && !given; ++slot) {
            ShituRecord room = Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(floor, slot));
            if (room.ShituNo.Int() == 0) break;
            if (room.ShituType.Int() != 0) continue;
            room.KuucyouShitu.ShituYoutoID.SetInt(id);
            vrktest::ProjectBuilder::Write("HEIMENZ1.WK$", HeimenzuRecords::Shitu(floor, slot), room);
            given = true;
        }
    ASSERT_TRUE(given);
    {
        ScriptedMessages said([](const std::string&) {});
        ASSERT_TRUE(main->SaveBukkenFile());
        ASSERT_TRUE(main->CloseBukkenFile());
    }

    // Opened without a word of the room uses, and run through.
    const std::string opened = Open();
    EXPECT_EQ(opened.find("室用途"), std::string::npos) << opened;
    EXPECT_EQ(opened.find("空欄"), std::string::npos) << opened;
    const auto blank = RunThrough();

    // The 0s typed in the table, which writes them.
    {
        ShituYoutoTableModel table;
        table.Load();
        int typed = 0;
        for (int row = 1; row <= ShituYoutoTableModel::kRows; ++row) {
            if (table.Tag(row) == 0) continue;
            for (int col = ShituYoutoTableModel::ColStart; col <= ShituYoutoTableModel::kCols; ++col)
                if (ShituYoutoTableModel::IsNumber(col) && table.Text(row, col).empty()) {
                    table.CellChanged(row, col, "0");
                    ++typed;
                }
        }
        EXPECT_EQ(typed, last + 3);
        table.Save();
    }
    for (int32_t n = 1; n <= last + 1; ++n) {
        const ShituYoutoRecord r = Read<ShituYoutoRecord>("SHITUYOU.WK$", n);
        for (bool blankField : {r.JininMitudo.IsBlank(), r.SyoumeiHatunetu.IsBlank(), r.KikiHatunetu.IsBlank(),
                                r.GaikiRyou.IsBlank()})
            EXPECT_FALSE(blankField) << "use " << n;
    }
    const auto typed = RunThrough();
    ASSERT_EQ(blank.size(), typed.size());
    for (const auto& [name, bytes] : typed) EXPECT_TRUE(blank.at(name) == bytes) << name;
}

INSTANTIATE_TEST_SUITE_P(Users, EarlierBlanksTest, ::testing::Values("sendai-school-3f.vrk", "niigata-office.vrk"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.param[0] == 's' ? std::string("SendaiSchool3F") : std::string("NiigataOffice");
                         });

}  // namespace
