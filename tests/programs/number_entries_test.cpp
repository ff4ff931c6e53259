// The main program's number cells and boxes, in every window that has one,
// over a project run to its running cost: a number typed past a cell's range
// is refused whole (Enter or Tab keeps the value shown and says the range
// again), and nothing the sweep typed reaches a work file or the project.
#include "tests/programs/MissingRegionFixture.h"

#include "calc/capacity/frmSystemHeiyouKeitai.h"
#include "cost/compare/frmIjiSyuuriHi.h"
#include "cost/initial/frmInitialCost.h"
#include "cost/initial/frmInitialCostUchiwake.h"
#include "cost/running/frmZenfukaSoutouUntenJikan.h"
#include "reports/menu/frmPrintMenu.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include "design/building/frmFloorDlg.h"
#include "design/plans/frmSetHeimenzuOption.h"
#include "reports/menu/frmPrintOption.h"
#include "tests/support/NumberEntrySweep.h"
#include "tests/support/NumberEntryWindows.h"

#include <iostream>

namespace {

using namespace regiontest;

// The Morioka office on a master that holds its region.
class NumberEntryTest : public MissingRegionTest {
protected:
    void SetUp() override
    {
        MissingRegionTest::SetUp();
        Sql(kMoriokaSql);
    }
};

TEST(NumberEntryWindows, EveryWindowsSourceFilteringNumbersHasItsRow)
{
    std::set<std::string> rows;
    for (const vrktest::NumberEntryWindow& w : vrktest::NumberEntryWindows()) rows.insert(w.source);
    EXPECT_EQ(vrktest::FilesFilteringNumbers(VRK_SOURCE_DIR), rows);
}

TEST_F(NumberEntryTest, EveryCellAndBoxRefusesANumberPastItsRangeWhole)
{
    Open(false);
    ScriptedMessages anyPrompt([](const std::string&) {});
    frmProject* project = main->ProjectWindow();
    ASSERT_NE(project, nullptr);
    const char* const items[] = {"F01", "F05", "D11", "D14", "F13", "F15", "F16", "D21", "F22", "D23", "F25", "D31"};
    // The views that write the totals they show (F22's and F25's) looked at once and the project
    // saved so: what follows is measured against what the windows themselves keep.
    for (const char* item : items) {
        project->ShowWorkForm(item);
        ProcessEvents();
        EXPECT_TRUE(project->UnloadWorkForm()) << item;
        ProcessEvents();
    }
    ASSERT_TRUE(main->SaveBukkenFile());
    const std::string saved = ReadFile(path);
    const auto files = vrktest::WorkFolderBytes();
    std::set<std::string> opened;
    std::vector<NumberEntryMet> met;
    const auto sweep = [&](QWidget* window, const std::string& name,
                           const std::vector<NumberEntryExit>& exits = std::vector<NumberEntryExit>{}) {
        opened.insert(name);
        for (NumberEntryMet& m : TypePastEveryRange(window, exits)) met.push_back({name + " " + m.name, m.word});
    };
    // The ways out of a work window besides its close box: the main menu's
    // ファイル (its quit item within), and an item of the menu window.
    QMenuBar* bar = main->menuBar();
    const std::vector<NumberEntryExit> workExits = {
        {"the quit menu",
         [bar] {
             ClickAsUser(bar, bar->actionGeometry(bar->actions().front()).center());
             if (QWidget* popup = QApplication::activePopupWidget()) {
                 ADD_FAILURE() << "the menu opened over a number past the range";
                 popup->close();
             }
         }},
        {"a menu-window item",
         [project] {
             QTreeWidget* tree = project->Tree();
             project->show();
             tree->expandAll();
             for (QTreeWidgetItemIterator it(tree); *it; ++it)
                 if ((*it)->childCount() == 0 && *it != tree->currentItem()) {
                     tree->scrollToItem(*it);
                     ClickInOtherWindowAsUser(tree->viewport(), tree->visualItemRect(*it).center());
                     return;
                 }
             ADD_FAILURE() << "no other item in the menu window";
         }},
    };

    for (const char* item : items) {
        SCOPED_TRACE(item);
        project->ShowWorkForm(item);
        ProcessEvents();
        QWidget* form = CurrentWorkForm().data();
        if (!form || project->CurrentFormIDS().toStdString() != item) {
            ADD_FAILURE() << "did not open";
            continue;
        }
        sweep(form, item, workExits);
        // Cells and boxes a choice of the window opens: each plan of F13 (its
        // boxes for a plan whose main and sub run together), F22's breakdown,
        // D31's own date.
        if (auto* f13 = qobject_cast<frmSystemHeiyouKeitai*>(form)) {
            for (int i = 0; i < f13->cmbPlan->count(); ++i) {
                f13->cmbPlan->setCurrentIndex(i);
                emit f13->cmbPlan->activated(i);
                ProcessEvents();
                sweep(form, std::string(item) + " " + f13->cmbPlan->itemText(i).toStdString());
            }
        }
        if (auto* f22 = qobject_cast<frmInitialCost*>(form)) {
            f22->cmdUchiwake->click();
            ProcessEvents();
            ASSERT_NE(f22->Uchiwake(), nullptr);
            sweep(f22->Uchiwake(), std::string(item) + " 内訳");
            static_cast<frmInitialCostUchiwake*>(f22->Uchiwake())->cmdClose->click();
            ProcessEvents();
        }
        if (auto* d31 = qobject_cast<frmPrintMenu*>(form)) {
            d31->cmbDate->setCurrentIndex(1);
            emit d31->cmbDate->activated(1);
            ProcessEvents();
            sweep(form, std::string(item) + " 編集日付");
            d31->cmbDate->setCurrentIndex(0);
            emit d31->cmbDate->activated(0);
        }
        EXPECT_TRUE(project->UnloadWorkForm());
        ProcessEvents();
        EXPECT_EQ(Changed(files), "");

    }

    // The dialogs the windows open, as their owners open them.
    vrktest::FakePlanEditor editor;
    std::map<std::string, std::function<QWidget*()>> dialogs = VrkDropDownDialogs(main.get(), editor);
    dialogs["frmFloorDlg"] = [this] { return new frmFloorDlg(main.get()); };
    dialogs["frmSetHeimenzuOption"] = [this]() -> QWidget* {
        auto* d = new frmSetHeimenzuOption(main.get());
        d->Fill(HeimenzuOption{});
        return d;
    };
    dialogs["frmZenfukaSoutouUntenJikan"] = [this]() -> QWidget* {
        auto* d = new frmZenfukaSoutouUntenJikan(main.get());
        EXPECT_TRUE(d->Open());
        return d;
    };
    dialogs["frmPrintOption"] = [this] { return new frmPrintOption(main.get()); };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> dialog(make());
        ShowWindow(dialog.get());
        sweep(dialog.get(), name);
        dialog->close();
        ProcessEvents();
        EXPECT_EQ(Changed(files), "");
    }
    // F25's staff cells open with the mode that takes them: the mode chosen is the user's edit, so last.
    ASSERT_TRUE(main->CloseBukkenFile());
    EXPECT_TRUE(ReadFile(path) == saved) << "a number nobody typed reached the project";
    Open(false);
    project = main->ProjectWindow();
    project->ShowWorkForm("F25");
    ProcessEvents();
    auto* f25 = qobject_cast<frmIjiSyuuriHi*>(CurrentWorkForm().data());
    ASSERT_NE(f25, nullptr);
    for (int mode : {1, 2}) {
        f25->cmbHituyouJinin->setCurrentIndex(mode);
        emit f25->cmbHituyouJinin->activated(mode);
        ProcessEvents();
        sweep(f25, "F25 " + f25->cmbHituyouJinin->itemText(mode).toStdString());
    }
    std::cout << NumberEntryTable(met);
    for (const vrktest::NumberEntryWindow& w : vrktest::NumberEntryWindows())
        if (std::string(w.program) == "Vrk") {
            EXPECT_TRUE(opened.count(w.opener)) << w.source << " not opened";
        }
}

// A month typed at -50 ℃ (in the earth's range) takes the hours of the
// running cost past what the heat pumps' characteristic covers: the refusal
// names the region's month where it is kept, with the step to 地区明細,
// never a step that replaces the whole master; the month typed back cures it.
TEST_F(NumberEntryTest, ARunPastACharacteristicNamesTheRegionsMonthAndItsStepCuresIt)
{
    Open(false);
    Sql("UPDATE KisyouChikuMeisai SET TukiHeikinMinDB = -50 WHERE ChikuID = 8 AND Tuki = 1");
    std::string shown;
    {
        ScriptedMessages said([](const std::string&) {});
        clsCalcRunningCost engine;
        EXPECT_FALSE(vrktest::RunAndCommit(engine, shown));
        // The run's own box says it.
        ASSERT_EQ(said.ShownPrompts().size(), 1u);
        shown = said.ShownPrompts()[0].prompt;
    }
    SCOPED_TRACE(shown);
    EXPECT_NE(shown.find("では暖房能力が定格の "), std::string::npos);
    EXPECT_NE(shown.find("この特性で計算できる条件を超えています。\n「地区明細」 盛岡 1 月 の「最低気温・最高気温」: -50 ℃ ・ 1.9 ℃ (1 月 "),
              std::string::npos);
    EXPECT_NE(shown.find("「気象地区」で、盛岡 の「地区明細...」で 1 月の気温を確かめて直してから、この計算をやり直してください。"),
              std::string::npos);
    EXPECT_EQ(shown.find("入れ替えて"), std::string::npos);
    EXPECT_EQ(shown.find("NouryokuTokusei"), std::string::npos);
    Sql("UPDATE KisyouChikuMeisai SET TukiHeikinMinDB = -5.9 WHERE ChikuID = 8 AND Tuki = 1");
    ASSERT_TRUE(RunRunning());
    EXPECT_TRUE(Results() == before);
}

}  // namespace
