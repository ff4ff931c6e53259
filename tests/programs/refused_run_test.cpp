// A run that is refused writes nothing: the project file, the work files
// and the stages stay as the run found them, but for its own stage, which
// it leaves undone. What its window stored for the run to take (a
// coefficient just typed) goes back, and the window still shows it; the
// save a run makes before it runs comes only once its checks have passed.
// The runs are every calculation window the menu opens, found from the
// program's own item table, and each is refused the way a user meets it.
#include "base/NumberText.h"
#include "calc/frame/frmCalcWindow.h"
#include "core/clsCalcKeisuu.h"
#include "core/records/BukkenHeaderRecord.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/TatemonoRecords.h"
#include "platform/qt/vaSpread.h"
#include "shell/modBukkenFile.h"
#include "shell/modMenuRule.h"
#include "tests/programs/MissingRegionFixture.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"
#include "tests/support/WorkFolderState.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool ProjectChanged()
{
    WorkFileList list;
    InitWorkFileList(list, 0);
    return modBukkenFile::IsWorkFileChanged(list);
}

// Every item of the menu whose window is a calculation window, by its code
// (among its calculation and print items).
std::vector<std::string> RunItems()
{
    ScriptedMessages said([](const std::string&) {});
    std::vector<std::string> items;
    for (const WorkItem& item : kWorkItems) {
        if (item.FormIDS[0] != 'D') continue;
        const WorkFormFactory make = FindWorkForm(item.FormIDS);
        if (!make) continue;
        std::unique_ptr<QWidget> window(make());
        if (dynamic_cast<frmCalcWindow*>(window.get())) items.push_back(item.FormIDS);
    }
    return items;
}

class RefusedRunTest : public vrktest::MainProgramFixture {
protected:
    void Open()
    {
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path_}; });
        ScriptedMessages said([](const std::string&) {});
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, path_);
    }
    void Close()
    {
        ScriptedMessages said([](const std::string&) {});
        ASSERT_TRUE(main->CloseBukkenFile());
    }
    std::string path_;
};

// A user's project whose first room record lost its type, saved so: every
// run stands on the rooms and refuses them by name.
TEST_F(RefusedRunTest, EveryRunRefusedLeavesTheProjectAsItWasButItsOwnStageUndone)
{
    fs::create_directories(Root() / "projects");
    path_ = (Root() / "projects" / "school.vrk").string();
    fs::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/sendai-school-3f.vrk", path_);
    Open();
    const std::vector<std::string> items = RunItems();
    EXPECT_EQ(items, (std::vector<std::string>{"D11", "D14", "D21", "D23"}));
    const std::string rooms = App().WorkDir + "HEIMENZ1.WK$";
    ShituRecord room = Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(1, 0));
    ASSERT_EQ(room.ShituType.Int(), 0);
    room.ShituType.SetText("x");
    vrktest::ProjectBuilder::Write("HEIMENZ1.WK$", HeimenzuRecords::Shitu(1, 0), room);
    {
        ScriptedMessages said([](const std::string&) {});
        ASSERT_TRUE(main->SaveBukkenFile());
    }
    Close();
    const std::string damaged = Bytes(path_);

    for (const std::string& item : items) {
        SCOPED_TRACE(item);
        {
            std::ofstream(path_, std::ios::binary | std::ios::trunc) << damaged;
        }
        Open();
        ASSERT_EQ(vrktest::StageFlags(), "1111111");
        ASSERT_FALSE(ProjectChanged());
        std::unique_ptr<QWidget> made(FindWorkForm(item)());
        auto* w = dynamic_cast<frmCalcWindow*>(made.get());
        ASSERT_NE(w, nullptr);
        ShowWindow(w);
        // A coefficient typed: the limit the shown value is not at.
        vaSpread* grid = w->ssCalcKeisuu;
        const int id = grid->GetRowItemData(1);
        const clsCalcKeisuu limits;
        const std::string shown = grid->GetText(2, 1);
        const std::string limit = Val(shown) == Val(limits.GetMaxText(id)) ? limits.GetMinText(id) : limits.GetMaxText(id);
        TypeIntoCell(grid, 2, 1, QString::fromStdString(limit));
        PressKey(grid, Qt::Key_Return);
        const std::string typed = grid->GetText(2, 1);
        ASSERT_NE(Val(typed), Val(shown));

        const auto before = vrktest::WorkFolderBytes();
        ScriptedMessages said([](const std::string&) {});
        EXPECT_FALSE(w->cmdKeisanDo_Click());
        std::string words;
        for (const auto& shown : said.ShownPrompts()) words += shown.prompt + "\n";
        EXPECT_NE(words.find(rooms), std::string::npos) << words;

        // Nothing written but the run's own stage, left undone.
        const int stage = w->Config().Stage.Flag;
        std::string flags = "1111111";
        flags[std::size_t(stage)] = '0';
        EXPECT_EQ(vrktest::StageFlags(), flags);
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()),
                  std::vector<std::string>{kHeaderWorkFile});
        // The project file takes that flag alone, so that opened again the stage is still undone.
        std::string undone = damaged;
        undone[offsetof(BukkenHeaderRecord, StageFlag0) + std::size_t(stage)] = '0';
        EXPECT_TRUE(Bytes(path_) == undone);
        EXPECT_FALSE(ProjectChanged()) << "the mark alone is no edit to save";
        EXPECT_EQ(grid->GetText(2, 1), typed) << "the window still shows what was typed";

        // Closed, the window stores what was typed, as any edit.
        EXPECT_TRUE(CloseWindow(w));
        EXPECT_TRUE(ProjectChanged());
        made.reset();
        Close();
        EXPECT_NE(Bytes(path_), undone);
        Open();
        EXPECT_EQ(vrktest::StageFlags()[std::size_t(stage)], '0') << "undone across close and open";
        Close();
    }
}

// Refused and closed without another edit (a keeper's month of the region
// cleared in the master): the project comes back with the refused stage
// undone and nothing else of its file changed, and the menu offers none of
// the runs and windows that stand on the heat loads.
TEST_F(RefusedRunTest, ARefusedStageStaysUndoneAcrossCloseAndOpen)
{
    fs::create_directories(Root() / "projects");
    path_ = (Root() / "projects" / "school.vrk").string();
    fs::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/sendai-school-3f.vrk", path_);
    Open();
    ASSERT_EQ(vrktest::StageFlags(), "1111111");
    const std::string saved = Bytes(path_);
    ASSERT_FALSE(ProjectChanged());
    Sql("UPDATE KisyouChikuMeisai SET TukiHeikinRH = 0 WHERE ChikuID = 2 AND Tuki = 3");
    {
        ScriptedMessages said([](const std::string&) {});
        std::unique_ptr<QWidget> made(FindWorkForm("D11")());
        auto* d11 = dynamic_cast<frmCalcWindow*>(made.get());
        ASSERT_NE(d11, nullptr);
        ShowWindow(d11);
        EXPECT_FALSE(d11->cmdKeisanDo_Click());
        EXPECT_TRUE(CloseWindow(d11));
    }
    std::string undone = saved;
    undone[offsetof(BukkenHeaderRecord, StageFlag3)] = '0';
    EXPECT_TRUE(Bytes(path_) == undone);
    Close();
    EXPECT_TRUE(Bytes(path_) == undone);
    Open();
    EXPECT_EQ(vrktest::StageFlags(), "1110111");
    // The menu offers the heat loads again and nothing that stands on them.
    EXPECT_TRUE(main->MenuItem(QStringLiteral("mnuSysKenNetuFukaCalc"))->isEnabled());
    for (const char* item : {"mnuSysKenKikiYouryouCalc", "mnuCostInitialCalc", "mnuCostRunningCalc", "mnuCostSougouHikaku"})
        EXPECT_FALSE(main->MenuItem(QString::fromLatin1(item))->isEnabled()) << item;
    Close();
}

// 新潟 put at number 8 of the sample master, its months not entered yet, as a
// keeper's row stands before 地区明細 is filled (positions after the national
// building-services design standard's table for Niigata).
constexpr const char* kNiigataUnentered = R"(
INSERT INTO "KisyouChiku" ("ChikuID", "ChikuName", "Ido", "Keido", "SekkeiOndoMinDB1", "SekkeiOndoMaxDB1",
  "SekkeiOndoX1", "SekkeiOndoMinDB2", "SekkeiOndoMaxDB2", "SekkeiOndoX2", "HendourituID1", "HendourituID2") VALUES
  (8, '新潟県新潟市', 37.91, 139.05, 23.5, 32.6, 18.0, -2.2, 4.2, 2.6, 1, 1);
INSERT INTO "KisyouChikuMeisai" ("ChikuID", "Tuki", "TukiHeikinMinDB", "TukiHeikinMaxDB",
  "TukiHeikinRH", "KisetuID", "KuucyouFLG", "NissyouRitu") VALUES
  (8, 1, 0, 0, 0, 0, 1, 0), (8, 2, 0, 0, 0, 0, 1, 0), (8, 3, 0, 0, 0, 0, 1, 0), (8, 4, 0, 0, 0, 0, 1, 0),
  (8, 5, 0, 0, 0, 0, 1, 0), (8, 6, 0, 0, 0, 0, 1, 0), (8, 7, 0, 0, 0, 0, 1, 0), (8, 8, 0, 0, 0, 0, 1, 0),
  (8, 9, 0, 0, 0, 0, 1, 0), (8, 10, 0, 0, 0, 0, 1, 0), (8, 11, 0, 0, 0, 0, 1, 0), (8, 12, 0, 0, 0, 0, 1, 0);
)";

// An earlier release's project (its region by number alone) on a master that
// gave number 8 to another place: the open says which region it took, that a
// save records it; the heat load, refused for that region's months, saves
// nothing, and the notice comes again at the next open.
class RefusedOverEarlierProjectTest : public regiontest::MissingRegionTest {
protected:
    bool Recorded() const override { return false; }
};

TEST_F(RefusedOverEarlierProjectTest, TheProjectFileStaysAndTheNoticeComesAgain)
{
    Sql(kNiigataUnentered);
    const std::string taken = "気象地区は番号 8 の 新潟県新潟市 として開きました";
    const auto open = [&] {
        std::vector<std::string> notices;
        for (const auto& shown : OpenNaming(taken))
            if (shown.prompt.rfind(taken, 0) == 0) notices.push_back(shown.prompt);
        return notices;
    };
    ASSERT_EQ(open().size(), 1u);
    const std::string saved = ReadFile(path);
    const std::string flags = vrktest::StageFlags();
    {
        ScriptedMessages said([](const std::string&) {});
        std::unique_ptr<QWidget> made(FindWorkForm("D11")());
        auto* d11 = dynamic_cast<frmCalcWindow*>(made.get());
        ASSERT_NE(d11, nullptr);
        ShowWindow(d11);
        EXPECT_FALSE(d11->cmdKeisanDo_Click());
        ASSERT_FALSE(said.ShownPrompts().empty());
        EXPECT_NE(said.ShownPrompts()[0].prompt.find("新潟県新潟市"), std::string::npos) << said.ShownPrompts()[0].prompt;
        EXPECT_TRUE(CloseWindow(d11));
    }
    // The project file takes the undone stage alone.
    std::string undone = saved;
    undone[offsetof(BukkenHeaderRecord, StageFlag3)] = '0';
    EXPECT_TRUE(ReadFile(path) == undone);
    EXPECT_EQ(vrktest::StageFlags(), flags.substr(0, 3) + "0" + flags.substr(4));
    {
        ScriptedMessages said([](const std::string&) {});
        ASSERT_TRUE(main->CloseBukkenFile());
    }
    EXPECT_TRUE(ReadFile(path) == undone);
    EXPECT_EQ(open().size(), 1u) << "said again at the next open until saved with its record";
    EXPECT_EQ(vrktest::StageFlags(), flags.substr(0, 3) + "0" + flags.substr(4)) << "the refused stage stays undone";
}

}  // namespace
