// A whole session with the program's own windows: the project is opened, the
// building entered in the overview, the window closed and the project packed,
// then everything opened again.
#include "core/records/TatemonoRecords.h"
#include "design/building/FloorRange.h"
#include "base/cp932.h"
#include "shell/ShellDialogs.h"
#include "shell/ShellState.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "tests/design/building/ui/OverviewDriver.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <QMdiSubWindow>

#include <cstdlib>

namespace {

using namespace shelltest;

// Fixture that runs the overview inside the real main window. SetUp opens the shell on a fresh
// project, OpenOverview shows the form and points the driver's w at it, and FloorRecord reads the
// work file directly, bypassing the window.
class OverviewSession : public ::testing::Test, public OverviewDriver {
protected:
    void SetUp() override
    {
        // The copy goes into this test's own master folder and overwrites what is there, and it is
        // made before the main window exists.
        fs::copy_file(fs::path(VRK_BINARY_DIR) / "bin" / "Vrk33.mdb", fs::path(folder.Folder("master")) / "Vrk33.mdb",
                      fs::copy_options::overwrite_existing);
        // The registry outlives a single test, so it is emptied here and again in TearDown.
        ClearWorkForms();
        RegisterWorkForm("F01", [] { return new frmTatemonoGaiyou; });
        path = folder.MakeProject("本社ビル.vrk", Header("本社ビル新築工事", "0000000"), false, "");
        // Stands in for the file dialog, so each FileManage call opens the project at path. The
        // lambda reads path through this when it is called, so TearDown has to take it out before
        // the fixture goes.
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        main = std::make_unique<frmMain>();
        ShowWindow(main.get());
        main->FirstActivation();
    }
    void TearDown() override
    {
        // The window goes first, while the dialog hook and the form registry it was built with are
        // still in place.
        main.reset();
        SetFileManagerDialog({});
        ClearWorkForms();
    }
    // The shell owns the form, so w is good only until UnloadWorkForm. Call this again after each
    // unload.
    void OpenOverview()
    {
        main->ProjectWindow()->ShowWorkForm("F01");
        ProcessEvents();
        w = qobject_cast<frmTatemonoGaiyou*>(CurrentWorkForm().data());
        ASSERT_NE(w, nullptr);
        Activate();
    }
    // n is the record number in the file, not the grid row. Record 1 is the building, so grid row
    // 1 is record 2 and row 3 is record 4.
    TatemonoFloorRecord FloorRecord(int n) const
    {
        int16_t f = OpenWorkFile(folder.Work("TATEMONO.WK$"), true);
        TatemonoFloorRecord r;
        GetRecord(f, n, r);
        CloseWorkFile(f);
        return r;
    }

    ShellFolder folder;
    ScriptedPrompts prompts;
    std::string path;
    std::unique_ptr<frmMain> main;
};

}  // namespace

TEST_F(OverviewSession, ABuildingEnteredIsThereAfterClosingPackingAndOpeningAgain)
{
    main->FileManage();
    ASSERT_EQ(App().CurrentBukkenFile, path);
    OpenOverview();
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());

    // Region, use and structure with the keyboard: Enter opens a list, the
    // choice is made, Enter moves on.
    w->cmbKisyouChiku->setFocus();
    PressKey(w->cmbKisyouChiku, Qt::Key_Return);
    w->cmbKisyouChiku->setCurrentIndex(2);
    HidePopup(w->cmbKisyouChiku);
    PressKey(w->cmbKisyouChiku, Qt::Key_Return);
    CommitInput(w->txtSyozaichi, QString::fromUtf8("千代田区"));  // after the region's name
    PressKey(w->txtSyozaichi, Qt::Key_Return);
    PressKey(w->cmbTatemonoYouto, Qt::Key_Return);
    w->cmbTatemonoYouto->setCurrentIndex(0);
    HidePopup(w->cmbTatemonoYouto);
    PressKey(w->cmbTatemonoYouto, Qt::Key_Return);
    PressKey(w->txtTatemonoYouto, Qt::Key_Return);
    TypeInto(w->txtKaisuu[0], "5");
    PressKey(w->txtKaisuu[0], Qt::Key_Return);
    TypeInto(w->txtKaisuu[1], "1");
    PressKey(w->txtKaisuu[1], Qt::Key_Return);
    TypeInto(w->txtNobeMenseki, "4800");
    PressKey(w->txtNobeMenseki, Qt::Key_Return);
    PressKey(w->cmbTatemonoKouzou, Qt::Key_Return);
    w->cmbTatemonoKouzou->setCurrentIndex(2);
    HidePopup(w->cmbTatemonoKouzou);
    PressKey(w->cmbTatemonoKouzou, Qt::Key_Return);
    EXPECT_EQ(w->txtNobeMenseki->text(), "4,800");
    EXPECT_EQ(w->txtTatemonoKouzou->text(), "鉄骨造");

    // The six building-wide kinds from the picker, one Enter after the other.
    Walls()->setFocus();
    ClickCell(Walls(), 1, 1);
    // Only row 1 is clicked. Each pick has to move the active cell down by itself, or the next id
    // would land on the wrong row. The ids come back below as R-2, IW-1, F-2, P-1, D-2 and S-3.
    for (int id : {2, 1, 2, 1, 2, 3}) {
        AnswerPicker(id);
        PickByEnter(Walls());
    }
    // Three floors: B1, 1 and 2 to 5, each with its outer wall and glass.
    FillFloor(1, "2", "5");
    // The answer is queued before the pick, because the picker takes it while it is open. Id 5 is
    // read back as G-5.
    AnswerPicker(5);
    Pick(Floor(), colGlassKigou, 1);
    TypeCell(Floor(), colMadoRitu + 2, 1, "40");
    FillFloor(2, "1", "1");
    AnswerPicker(4);
    Pick(Floor(), colGlassKigou, 2);
    // Storeys below ground are negative, and an empty last storey means the same as the first, so
    // this row becomes -1 to -1.
    FillFloor(3, "-1", "");
    EXPECT_EQ(Floor()->GetText(colFloor, 3), FloorRangeText(-1, -1));

    ASSERT_TRUE(main->ProjectWindow()->UnloadWorkForm()) << "a complete overview closes without asking";
    EXPECT_TRUE(CurrentWorkForm().isNull());
    EXPECT_EQ(frmTatemonoGaiyou::EntryOKFlg(), 1);
    EXPECT_TRUE(main->MenuItem("mnuSekkeiNetugenSystem")->isEnabled());

    ASSERT_TRUE(main->CloseBukkenFile());
    // With the work file gone, whatever is read after the next opening must have come out of the
    // packed project.
    EXPECT_FALSE(fs::exists(folder.Work("TATEMONO.WK$")));
    // The packed project holds the building record, the floors and their layers.
    const std::string packed = ReadFile(path);
    // The project holds its texts as CP932 bytes, so each one is converted before the search.
    for (const char* text : {"TATEMONO.WK$", "HEKITAIK.WK$", "千代田区", "事務所", "鉄骨造", "G-5", "W-2", "S-3",
                             "普通コンクリート"})
        EXPECT_NE(packed.find(cp932::ToSjis(text)), std::string::npos) << text;

    main->FileManage();
    ASSERT_EQ(App().CurrentBukkenFile, path);
    const TatemonoFloorRecord top = FloorRecord(2);
    EXPECT_EQ(top.FloorFrom.Int(), 2);
    EXPECT_EQ(top.FloorTo.Int(), 5);
    EXPECT_EQ(FloorRecord(4).FloorFrom.Int(), -1);

    OpenOverview();
    EXPECT_EQ(w->cmbKisyouChiku->currentText(), "東京");
    // Only the ward was typed. The region's name in front was put there by choosing the region.
    EXPECT_EQ(w->txtSyozaichi->text(), "東京千代田区");
    EXPECT_EQ(w->cmbTatemonoYouto->currentText(), "事務所");
    EXPECT_EQ(w->txtKaisuu[0]->text(), "5");
    EXPECT_EQ(w->txtKaisuu[1]->text(), "1");
    EXPECT_EQ(w->txtNobeMenseki->text(), "4,800");
    EXPECT_EQ(w->cmbTatemonoKouzou->currentText(), "鉄骨造");
    // Only ids were picked, so the symbols and K values here show that each kind's data was stored
    // with it.
    const char* kinds[kHekitaiRows][2] = {{"R-2", "0.398"}, {"IW-1", "2.057"}, {"F-2", "1.342"},
                                          {"P-1", "0.888"}, {"D-2", "0.772"}, {"S-3", "1.400"}};
    for (int row = 1; row <= kHekitaiRows; ++row) {
        EXPECT_EQ(Walls()->GetText(1, row), kinds[row - 1][0]);
        EXPECT_EQ(Walls()->GetText(2, row), kinds[row - 1][1]);
    }
    // Row 2 has glass but no ratio typed and reads back "0", while row 3 has no glass and its
    // ratio stays empty. Only row 1 had 40 typed.
    const char* floors[3][6] = {{"  2～  5階", "3.8", "W-2", "0.827", "G-5", "40"},
                                {"  1～  1階", "3.8", "W-2", "0.827", "G-4", "0"},
                                {" -1～ -1階", "3.8", "W-2", "0.827", "", ""}};
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        const char* const* f = floors[row - 1];
        EXPECT_EQ(Floor()->GetText(colFloor, row), f[0]);
        EXPECT_EQ(Floor()->GetText(colKaidaka, row), f[1]);
        EXPECT_EQ(Floor()->GetText(colGaihekiKigou, row), f[2]);
        EXPECT_EQ(Floor()->GetText(colGaihekiK, row), f[3]);
        EXPECT_EQ(Floor()->GetText(colGlassKigou, row), f[4]);
        EXPECT_EQ(Floor()->GetText(colMadoRitu + 2, row), f[5]);
        EXPECT_EQ(Floor()->ComboCurSel(colKyuujitu, row), 0);
        // The wall's layers must come back too, not just its symbol and K value. W-2 has six.
        EXPECT_EQ(w->Model().Floor(row).Gaiheki.KouseiZairyou.size(), 6u);
    }
    // Row 4 was never filled, and 0 marks a row without storeys. No storey is numbered 0, the
    // basement being -1.
    EXPECT_EQ(Floor()->GetRowItemData(4), 0);

    // For a look at the window: VRK_SCREEN_DIR=<folder> saves the main window holding it.
    if (const char* dir = std::getenv("VRK_SCREEN_DIR")) {
        main->resize(1024, 700);
        ProcessEvents();
        main->grab().save(QString::fromUtf8(dir) + "/building.png");
    }
    // The same order as the first time: the form is unloaded, then the project is closed.
    ASSERT_TRUE(main->ProjectWindow()->UnloadWorkForm());
    ASSERT_TRUE(main->CloseBukkenFile());
}
