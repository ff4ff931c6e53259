// A plan's heat-source record (SYSTEM.WK1) that lost its cooling source's
// category or type, on the users' Sendai school: every run that reads the
// plan's systems names that file and the value not set, with the
// heat-source window as the step, never a result another run has just
// written, and nothing commits. The step taken in the heat-source window as
// its words say (a lost category: opened, closed and its class stored on the
// user's word; a lost type: the cooling source chosen again, closed), the
// runs from the heat loads on give the bytes the school gives untouched.
#include "core/records/SystemRecords.h"
#include "calc/frame/frmCalcWindow.h"
#include "design/systems/SenteiCellOps.h"
#include "design/systems/frmSystemSentei.h"
#include "platform/ScriptedMessages.h"
#include "platform/qt/vaSpread.h"
#include "shell/ShellDialogs.h"
#include "shell/ShellState.h"
#include "shell/frmProject.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The text a combo cell shows with `entry` chosen.
std::string TextOfEntry(SenteiCell cell, int entry)
{
    cell.selection = entry;
    return cell.Text();
}

class HeatSourceBlankTest : public vrktest::MainProgramFixture {
protected:
    void Open(const std::string& as)
    {
        const std::string path = (Root() / "projects" / as).string();
        std::filesystem::create_directories(Root() / "projects");
        std::filesystem::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/sendai-school-5f.vrk", path,
                                   std::filesystem::copy_options::overwrite_existing);
        SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        ScriptedMessages quiet([](const std::string&) {});
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, path);
    }
    void Close()
    {
        ScriptedMessages any([](const std::string&) {});
        ASSERT_TRUE(main->CloseBukkenFile());
    }
    // The run of the menu's item from its window; what it said first.
    bool Run(const char* item, std::string& said)
    {
        ScriptedMessages prompts([](const std::string&) {});
        main->ProjectWindow()->ShowWorkForm(item);
        QApplication::processEvents();
        auto* w = dynamic_cast<frmCalcWindow*>(CurrentWorkForm().data());
        if (!w) return false;
        ShowWindow(w);
        const bool committed = w->cmdKeisanDo_Click();
        said = prompts.ShownPrompts().empty() ? "" : prompts.ShownPrompts()[0].prompt;
        CloseWindow(w);
        QApplication::processEvents();
        return committed;
    }
    static std::map<std::string, std::string> Results()
    {
        std::map<std::string, std::string> files = vrktest::WorkFolderBytes();
        std::erase_if(files, [](const auto& f) { return f.first.find(".txt") != std::string::npos; });
        return files;
    }
};

TEST_F(HeatSourceBlankTest, EveryRunNamesTheHeatSourceFileAndChoosingTheSourceAgainCuresIt)
{
    Open("whole.vrk");
    std::string said;
    for (const char* item : {"D11", "D14", "D21", "D23"}) ASSERT_TRUE(Run(item, said)) << item << ": " << said;
    const auto whole = Results();
    Close();

    const struct {
        const char* what;
        std::function<void(NetugenSystemRecord&)> spoil;
        const char* caption;  // the value not set, as the words name it
        const char* step;     // the step they name
        const char* closed;   // what 熱源システム asks as it closes; nullptr: nothing
        bool sameBytes;       // the step gives the untouched school's bytes
    } cases[] = {
        {"cooling category blank", [](NetugenSystemRecord& r) { r.Source[0].BunruiCode.SetText(""); },
         "冷房熱源の分類", "「熱源システム」を開いて閉じ、熱源の分類を保存するかの問いに「はい」と答えてください。",
         "次の熱源の分類が保存されていません。\r\n    プラン1 メインシステムの冷熱源: 000200\r\n\r\nこの分類で保存しますか? "
         "保存すると「機器容量計算」からやり直しになります。",
         true},
        {"cooling type blank", [](NetugenSystemRecord& r) { r.Source[0].NetugenSystemID.SetText(""); }, "冷房熱源の種類",
         "「熱源システム」と「空調システム」を開いて内容を確かめ、選び直して保存してください。",
         // The type lost, the window shows the pair anew: its positions are the ones it fits,
         // and the close names them to be checked.
         "熱源を変えたため、次の機器と設定は元のままではありません。\r\n"
         "    プラン1 メインシステムの冷熱源: (なし) → 水冷チラー 屋内 5F\r\n"
         "    プラン1 メインシステムの温熱源: (なし) → 蒸気ボイラ 屋内 5F\r\n"
         "    プラン1 メインシステムの冷却塔: (なし) → 冷却塔 開放式 屋外 屋上\r\n\r\n"
         "熱源を元に戻したときも、設置位置 (機器置場のある階など) と蓄熱槽・冷却塔・ポンプの設定はこの画面で確かめ、"
         "選び直してください。",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open("user.vrk");
        // What 熱源システム shows of the main system, as the user chose it.
        std::vector<std::string> chosen;
        {
            frmSystemSentei w;
            ShowWindow(&w);
            for (int row = 1; row <= 12; ++row) chosen.push_back(w.Model().Cell(1, row).Text());
            ASSERT_TRUE(CloseWindow(&w));
        }
        NetugenSystemRecord r = Read<NetugenSystemRecord>("SYSTEM.WK1", SystemRecords::NetugenMain);
        const int type = r.Source[0].NetugenSystemID.Int();
        ASSERT_GT(type, 0);
        c.spoil(r);
        vrktest::ProjectBuilder::Write("SYSTEM.WK1", SystemRecords::NetugenMain, r);
        const auto spoiled = vrktest::WorkFolderBytes();
        // The capacity run first (the heat loads stand done), then each run from the heat loads.
        for (const char* item : {"D14", "D11", "D21", "D23"}) {
            EXPECT_FALSE(Run(item, said)) << item;
            EXPECT_EQ(said.rfind(App().WorkDir + "SYSTEM.WK1\r\n", 0), 0u) << item << ": " << said;
            EXPECT_NE(said.find("入っていない値があります。メインの熱源システムの「" + std::string(c.caption) +
                                "」が入っていません。"),
                      std::string::npos)
                << item << ": " << said;
            EXPECT_NE(said.find(c.step), std::string::npos) << said;
            EXPECT_EQ(said.find("読めません"), std::string::npos) << said;
            EXPECT_EQ(said.find("NETUYOU"), std::string::npos) << said;
        }
        // Nothing committed: the refused stages alone are undone.
        EXPECT_EQ(vrktest::ChangedWorkFiles(spoiled, vrktest::WorkFolderBytes()), std::vector<std::string>{"HEADER.WK$"});

        // The step: 熱源システム opened; where it shows the source, closed and its class
        // stored on the user's word; otherwise the main's cooling source chosen again, what
        // that choice reset chosen as before, closed.
        {
            ScriptedMessages enter([](const std::string&) {});
            enter.AnswerMsgBox("熱源の分類が保存されていません。", vb::vbYes);
            frmSystemSentei w;
            ShowWindow(&w);
            EXPECT_EQ(enter.ShownPrompts().size(), 0u) << "nothing said as it opens";
            const int at = IndexOfCode(w.Model().Cell(1, 1), type);
            ASSERT_GE(at, 0);
            if (w.Model().Cell(1, 1).selection != at) PickComboEntry(w.ssSystem, 1, 1, at);
            for (int row = 2; row <= 12; ++row) {
                const SenteiCell& cell = w.Model().Cell(1, row);
                if (cell.kind != SenteiCell::Combo || cell.locked || cell.Text() == chosen[std::size_t(row - 1)]) continue;
                int entry = 0;
                while (entry < int(cell.entries.size()) && TextOfEntry(cell, entry) != chosen[std::size_t(row - 1)]) ++entry;
                ASSERT_LT(entry, int(cell.entries.size())) << row << ": " << chosen[std::size_t(row - 1)];
                PickComboEntry(w.ssSystem, 1, row, entry);
            }
            ASSERT_TRUE(CloseWindow(&w));
            std::vector<std::string> closed;
            for (const auto& p : enter.ShownPrompts()) closed.push_back(p.prompt);
            EXPECT_EQ(closed, c.closed ? std::vector<std::string>{c.closed} : std::vector<std::string>{});
        }
        for (const char* item : {"D11", "D14", "D21", "D23"}) EXPECT_TRUE(Run(item, said)) << item << ": " << said;
        if (c.sameBytes) {
            EXPECT_EQ(vrktest::ChangedWorkFiles(whole, Results()), std::vector<std::string>{});
        }
        Close();
    }
}

}  // namespace
