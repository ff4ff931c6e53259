// Figures no writer leaves blank, as users meet them: a users' project saved
// with one such value blank (a room's area, the building's top storey, a
// room use's activity or load pattern, the main heat source's heating
// class) opened through the file manager, the heat loads run from their
// window: refused in words of a value not set, naming the file, the value
// and the window that sets it, the project file as it was but for the
// refused stage, left undone. The step the words name, taken in that window
// as they say, and the heat loads run again give the loads of the project
// as it was; the capacities too where the value is theirs.
#include "calc/frame/frmCalcWindow.h"
#include "core/records/BukkenHeaderRecord.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"
#include "design/plans/frmKakukaiHeimenzu.h"
#include "design/rooms/ShituYoutoTableModel.h"
#include "design/rooms/frmEditShituYouto.h"
#include "platform/qt/vaSpread.h"
#include "shell/ShellState.h"
#include "shell/frmProject.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace HR = HeimenzuRecords;

class BlankFigureStepsTest : public vrktest::MainProgramFixture {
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
    // The item's window opened from the menu window, shown.
    QWidget* Opened(const char* item)
    {
        ShowWindow(main.get());  // a work window reads what it shows as it first shows
        main->ProjectWindow()->ShowWorkForm(item);
        QApplication::processEvents();
        QWidget* form = CurrentWorkForm().data();
        if (form) ShowWindow(form);
        QApplication::processEvents();
        return form;
    }
    void CloseByItsButton()
    {
        QWidget* form = CurrentWorkForm().data();
        ASSERT_NE(form, nullptr);
        ClickButton(form, "閉じる");
        QApplication::processEvents();
        EXPECT_TRUE(CurrentWorkForm().isNull());
    }
    // The run of the item from its window as the user starts it; what it said.
    bool Run(const char* item, std::string& said)
    {
        ScriptedMessages prompts([](const std::string&) {});
        std::unique_ptr<QWidget> made(FindWorkForm(item)());
        auto* w = dynamic_cast<frmCalcWindow*>(made.get());
        EXPECT_NE(w, nullptr);
        if (!w) return false;
        ShowWindow(w);
        const bool ok = w->cmdKeisanDo_Click();
        for (const auto& p : prompts.ShownPrompts()) said += p.prompt + "\n";
        CloseWindow(w);
        return ok;
    }
    // The results of the heat loads and the capacities, by file.
    std::map<std::string, std::string> Results() const
    {
        std::map<std::string, std::string> results;
        for (const auto& [name, bytes] : vrktest::WorkFolderBytes())
            for (const char* kind : {"MAXFUKA", "NETUYOU", "KUUYOU", "SENTEI"})
                if (name.rfind(kind, 0) == 0) results[name] = bytes;
        return results;
    }
    // The first air-conditioned room of the floor row FloorID 1, its record.
    int32_t FirstRoom() const
    {
        for (int n = 0; n < HR::RoomsPerFloor; ++n)
            if (Read<ShituRecord>("HEIMENZ1.WK$", HR::Shitu(1, n)).ShituType.Int() == 0) return HR::Shitu(1, n);
        return 0;
    }
    // The record of the room use that room has.
    int32_t ItsUse() const
    {
        const int use = Read<ShituRecord>("HEIMENZ1.WK$", FirstRoom()).KuucyouShitu.ShituYoutoID.Int();
        for (int32_t n = 1; n <= 100; ++n)
            if (Read<ShituYoutoRecord>("SHITUYOU.WK$", n).ShituYoutoID.Int() == use) return n;
        return 0;
    }
    // Picks the use's entry of the list column in the room-use editor that
    // the floor plans' button opens, as the user picks it.
    void PickInTheRoomUseEditor(int col, int row, int index)
    {
        auto* f04 = static_cast<frmKakukaiHeimenzu*>(Opened("F04"));
        ASSERT_NE(f04, nullptr);
        bool picked = false;
        WhenModalShown([&](QWidget* d) {
            auto* dlg = qobject_cast<frmEditShituYouto*>(d);
            ASSERT_NE(dlg, nullptr);
            ShowWindow(dlg);  // the dialog the user works in is the active window
            // The list opens with nothing chosen over the blank: the user moves down to the entry.
            vaSpread* grid = dlg->ssShituYouto;
            ClickCell(grid, col, row);
            if (!OpenComboPopup(grid)) PressKey(grid, Qt::Key_Down, Qt::AltModifier);
            auto* view = qobject_cast<QAbstractItemView*>(OpenComboPopup(grid));
            ASSERT_NE(view, nullptr);
            for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent down(t, Qt::Key_Down, Qt::NoModifier);
                QApplication::sendEvent(view, &down);
            }
            ASSERT_EQ(view->currentIndex().row(), 0);
            view->setCurrentIndex(view->model()->index(index, 0));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(view, &enter);
            ProcessEvents();
            EXPECT_EQ(dlg->Model().Selected(row, col), index);
            picked = true;
            dlg->cmdClose->click();
        });
        f04->cmdShituYouto->click();
        EXPECT_TRUE(picked);

        CloseByItsButton();
    }
    std::string path_;
    ShituYoutoRecord intact_;  // the use as it was
};

struct Case {
    const char* what;
    const char* file;     // the file the words name
    const char* caption;  // the value's name in them
    const char* window;   // the window of the step
    std::function<void(int32_t use, int32_t room)> blank, step;
};

TEST_F(BlankFigureStepsTest, EachBlankIsRefusedAsNotSetAndItsStepCuresIt)
{
    const char* const mend = "平面図から求めた値と違います。";
    const std::vector<Case> cases = {
        {"a room's area", "HEIMENZ1.WK$", "面積", "各階平面図",
         [this](int32_t, int32_t room) {
             ShituRecord r = Read<ShituRecord>("HEIMENZ1.WK$", room);
             r.Menseki.Clear();
             vrktest::ProjectBuilder::Write("HEIMENZ1.WK$", room, r);
         },
         [this, mend](int32_t, int32_t room) {
             // The floor plans shown at the room's floor: asked, and Yes.
             ScriptedMessages prompts([](const std::string&) {});
             prompts.AnswerMsgBox(mend, vb::vbYes);
             auto* f04 = static_cast<frmKakukaiHeimenzu*>(Opened("F04"));
             ASSERT_NE(f04, nullptr);
             const auto& floors = f04->Model().Floors;
             for (std::size_t i = 0; i < floors.size(); ++i)
                 if (floors[i].FloorID == (room - 1) / HR::RoomsPerFloor && f04->cmbFloor->currentIndex() != int(i))
                     f04->cmbFloor->setCurrentIndex(int(i));
             QApplication::processEvents();
             CloseByItsButton();
             ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
             EXPECT_NE(prompts.ShownPrompts()[0].prompt.find("面積 (空欄) → "), std::string::npos)
                 << prompts.ShownPrompts()[0].prompt;
         }},
        {"the building's top storey", "TATEMONO.WK$", "最上階", "建物概要",
         [this](int32_t, int32_t) {
             TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
             g.MaxFloor.Clear();
             vrktest::ProjectBuilder::Write("TATEMONO.WK$", 1, g);
         },
         [this](int32_t, int32_t) {
             ScriptedMessages prompts([](const std::string&) {});
             prompts.AnswerMsgBox("表示している内容で保存し直しますか", vb::vbYes);
             ASSERT_NE(Opened("F01"), nullptr);
             CloseByItsButton();
         }},
        {"a room use's activity", "SHITUYOU.WK$", "作業状態", "室用途の編集",
         [this](int32_t use, int32_t) {
             ShituYoutoRecord r = Read<ShituYoutoRecord>("SHITUYOU.WK$", use);
             r.JininSagyouJyoutaiID.Clear();
             vrktest::ProjectBuilder::Write("SHITUYOU.WK$", use, r);
         },
         [this](int32_t use, int32_t) {
             ScriptedMessages prompts([](const std::string&) {});
             PickInTheRoomUseEditor(ShituYoutoTableModel::ColActivity, use, intact_.JininSagyouJyoutaiID.Int() - 1);
         }},
        {"a room use's load pattern", "SHITUYOU.WK$", "負荷パターン", "室用途の編集",
         [this](int32_t use, int32_t) {
             ShituYoutoRecord r = Read<ShituYoutoRecord>("SHITUYOU.WK$", use);
             r.FukaPatternID.Clear();
             vrktest::ProjectBuilder::Write("SHITUYOU.WK$", use, r);
         },
         [this](int32_t use, int32_t) {
             ScriptedMessages prompts([](const std::string&) {});
             PickInTheRoomUseEditor(ShituYoutoTableModel::ColPattern, use, intact_.FukaPatternID.Int() - 1);
         }},
        {"the main heat source's heating class", "SYSTEM.WK1", "暖房熱源の分類", "熱源システム",
         [this](int32_t, int32_t) {
             NetugenSystemRecord r = Read<NetugenSystemRecord>("SYSTEM.WK1", SystemRecords::NetugenMain);
             ASSERT_NE(r.Source[1].NetugenSystemID.Int(), 0);
             r.Source[1].BunruiCode.Clear();
             vrktest::ProjectBuilder::Write("SYSTEM.WK1", SystemRecords::NetugenMain, r);
         },
         [this](int32_t, int32_t) {
             ScriptedMessages prompts([](const std::string&) {});
             prompts.AnswerMsgBox("熱源の分類が保存されていません。", vb::vbYes);
             ASSERT_NE(Opened("F02"), nullptr);
             CloseByItsButton();
             ASSERT_FALSE(prompts.ShownPrompts().empty());
             EXPECT_NE(prompts.ShownPrompts().back().prompt.find("プラン1 メインシステムの温熱源: "), std::string::npos)
                 << prompts.ShownPrompts().back().prompt;
         }},
    };
    fs::create_directories(Root() / "projects");
    path_ = (Root() / "projects" / "school.vrk").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/sendai-school-3f.vrk", path_,
                      fs::copy_options::overwrite_existing);
        Open();
        std::string said;
        ASSERT_TRUE(Run("D11", said)) << said;
        ASSERT_TRUE(Run("D14", said)) << said;
        const auto intact = Results();
        const int32_t room = FirstRoom(), use = ItsUse();
        ASSERT_GT(room, 0);
        ASSERT_GT(use, 0);
        intact_ = Read<ShituYoutoRecord>("SHITUYOU.WK$", use);
        c.blank(use, room);
        {
            ScriptedMessages quiet([](const std::string&) {});
            ASSERT_TRUE(main->SaveBukkenFile());
        }
        Close();
        const std::string saved = ReadFile(path_);
        Open();

        // Refused as a value not set, naming the file, the value and the window; nothing committed.
        const auto before = vrktest::WorkFolderBytes();
        said.clear();
        EXPECT_FALSE(Run("D11", said));
        EXPECT_NE(said.find(WorkPath(c.file)), std::string::npos) << said;
        EXPECT_NE(said.find("入っていない値があります。"), std::string::npos) << said;
        EXPECT_NE(said.find(std::string("「") + c.caption + "」が入っていません。"), std::string::npos) << said;
        EXPECT_NE(said.find(std::string("「") + c.window + "」"), std::string::npos) << said;
        for (const char* lost : {"壊れている", "記録がなくなって"}) EXPECT_EQ(said.find(lost), std::string::npos) << said;
        for (const std::string& changed : vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()))
            EXPECT_EQ(changed, "HEADER.WK$") << "only the run's own stage is left undone";
        // The project file takes the refused stage's flag alone, so that opened again it stays undone.
        std::string undone = saved;
        undone[offsetof(BukkenHeaderRecord, StageFlag3)] = '0';
        const std::string file = ReadFile(path_);
        EXPECT_TRUE(file == undone) << "the project file as it was but the heat loads' stage; first difference at "
                                    << std::distance(undone.begin(),
                                                     std::mismatch(undone.begin(), undone.end(), file.begin(), file.end()).first);

        // The step, as the words say; the runs give the results of before.
        c.step(use, room);
        said.clear();
        EXPECT_TRUE(Run("D11", said)) << said;
        EXPECT_TRUE(Run("D14", said)) << said;
        const auto now = Results();
        EXPECT_EQ(now.size(), intact.size());
        for (const auto& [name, bytes] : intact) EXPECT_TRUE(now.count(name) && now.at(name) == bytes) << name;
        Close();
    }
}

}  // namespace
