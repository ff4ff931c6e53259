// The heat-source system window over the shared small project and the sample
// master: what it shows, its keys and commands, and its close sequence.
#include "design/systems/frmSystemSentei.h"

#include "base/ByteLength.h"
#include "core/records/HeimenzuRecords.h"
#include "design/systems/SystemGridQt.h"
#include "platform/KeyCodes.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

namespace {

namespace fs = std::filesystem;

struct ScriptedChooser : SecchiChooser {
    bool Choose(int16_t, SecchiPosition& p) override
    {
        ++calls;
        if (answer) p = *answer;
        return answer.has_value();
    }
    std::optional<SecchiPosition> answer;
    int calls = 0;
};

class SystemSenteiWindowTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        App().PictureDir = std::string(VRK_BINARY_DIR) + "/bin/";
        Build().SmallProject();
        Build().Header("1111111");
    }
    // The window with a scripted position chooser, shown.
    void Open()
    {
        w = std::make_unique<frmSystemSentei>();
        auto c = std::make_unique<ScriptedChooser>();
        chooser = c.get();
        w->SetSecchiChooser(std::move(c));
        ShowWindow(w.get());
        grid = w->ssSystem;
    }
    bool Exists(const std::string& name) const { return fs::exists(WorkPath(name)); }
    char Flag(int at) const { return ReadFile(WorkPath("HEADER.WK$"))[at]; }
    // The index of the entry whose name is given, in the grid's list.
    int EntryIndex(int col, int row, const char* name) const
    {
        const auto items = grid->ComboItems(col, row);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == name) return static_cast<int>(i);
        ADD_FAILURE() << name << " is not offered";
        return -1;
    }

    ScriptedPrompts prompts;
    std::unique_ptr<frmSystemSentei> w;
    ScriptedChooser* chooser = nullptr;
    vaSpread* grid = nullptr;
};

TEST_F(SystemSenteiWindowTest, ShowsThePlansWithTheirCaptionsLocksAndColours)
{
    Open();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("熱源システム"));
    EXPECT_EQ(grid->MaxCols(), 3);
    EXPECT_EQ(grid->MaxRows(), 25);
    EXPECT_EQ(grid->GetText(1, 0), "プラン１");
    EXPECT_EQ(grid->GetText(3, 0), "プラン３");
    EXPECT_TRUE(grid->RowHidden(20));
    EXPECT_TRUE(grid->RowHidden(21));
    EXPECT_EQ(grid->LockBackColor(), QColor(255, 255, 225));
    // The names show, the codes stay in the model.
    EXPECT_EQ(grid->GetText(1, 1), "空冷ヒートポンプチラー");
    EXPECT_EQ(grid->GetText(1, 3), "屋外 屋上");
    EXPECT_EQ(grid->CellTypeAt(1, 3), spread::CellType::StaticText);
    EXPECT_FALSE(grid->LockedAt(1, 3));
    EXPECT_TRUE(grid->LockedAt(1, 4));  // the same machine heats
    EXPECT_TRUE(grid->LockedAt(2, 2));
    EXPECT_FALSE(grid->LockedAt(2, 1));
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(grid->LockedAt(col, row), w->Model().Cell(col, row).locked) << col << "/" << row;

    QStringList captions;
    for (QLabel* p : w->pnlTitle)
        if (p->isVisibleTo(w.get())) captions << p->text();
    for (const char* c : {" 冷房熱源", " 暖房熱源", " 蓄熱槽", " 冷却塔", " 冷温水Ｐ", "利用形態", "水熱交換器", "1次･2次"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
    EXPECT_TRUE(w->pnlTitle[0]->text().isEmpty());
    // The sub's storage captions are hidden with their rows: one " 蓄熱槽" shows.
    EXPECT_EQ(captions.count(QString::fromUtf8(" 蓄熱槽")), 1);
    EXPECT_EQ(w->cmdSystemZu->text(), QString::fromUtf8("ｼｽﾃﾑ図..."));
    EXPECT_EQ(w->mnuEditSystemZu->text(), QString::fromUtf8("システム図(&S)..."));
}

TEST_F(SystemSenteiWindowTest, ChoosingATypeRunsTheCascadeAndTheLeaveCellRefreshesTheCommands)
{
    Open();
    PickComboEntry(grid, 2, 1, EntryIndex(2, 1, "水冷チラー"));
    EXPECT_TRUE(w->Model().ExistsSystem(2, 1));
    EXPECT_EQ(grid->GetText(2, 4), "蒸気ボイラ");
    EXPECT_FALSE(grid->LockedAt(2, 9));
    EXPECT_EQ(grid->GetText(2, 9), "開放式");
    EXPECT_EQ(grid->GetText(2, 7), "なし");

    ClickCell(grid, 1, 14);  // no sub system in plan 1
    EXPECT_FALSE(w->mnuEditDelete->isEnabled());
    EXPECT_FALSE(w->cmdCopy->isEnabled());
    EXPECT_TRUE(w->cmdSystemZu->isEnabled());
    ClickCell(grid, 1, 13);  // row 13 counts with the main system
    EXPECT_TRUE(w->mnuEditDelete->isEnabled());
    EXPECT_TRUE(w->cmdCopy->isEnabled());
    ClickCell(grid, 3, 1);
    EXPECT_FALSE(w->cmdDelete->isEnabled());
    EXPECT_FALSE(w->cmdSystemZu->isEnabled());

    // The right button brings up the edit menu at the pointer.
    ClickCell(grid, 1, 3, Qt::RightButton);
    EXPECT_TRUE(w->mnuEdit->isVisible());
    w->mnuEdit->hide();
}

TEST_F(SystemSenteiWindowTest, ASourceTheCatalogueLacksIsToldOnOpeningAndRefusedWhenChosen)
{
    // Plan 2 holds a water chiller with the gas steam boiler; the master then
    // loses every boiler class, as an older master imported would.
    Build().NetugenSystem(2, 1, vrktest::ProjectBuilder::WaterChillerWithGasBoiler());
    Sql("DELETE FROM BuzaiBunrui WHERE BunruiCode IN ('005100', '005101');");
    const std::string before = ReadFile(WorkPath("SYSTEM.WK2"));

    prompts.AnswerMsgBox("プラン2 メインシステムの温熱源の機器 (分類 005100) がマスターにありません。", vb::vbOK);
    Open();
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbExclamation);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "熱源システム");
    EXPECT_EQ(grid->GetText(2, 5), "");  // the stored energy is not taken over

    // A chiller whose boiler the catalogue cannot supply is refused in plan 3.
    prompts.AnswerMsgBox("熱源 蒸気ボイラ の機器 (分類 なし) がマスターにありません。", vb::vbOK);
    PickComboEntry(grid, 3, 1, EntryIndex(3, 1, "水冷チラー"));
    ASSERT_EQ(prompts.ShownPrompts().size(), 2u);
    EXPECT_EQ(prompts.ShownPrompts()[1].style, vb::vbCritical);
    EXPECT_EQ(grid->GetText(3, 1), "");
    EXPECT_FALSE(w->Model().ExistsSystem(3, 1));
    EXPECT_EQ(ReadFile(WorkPath("SYSTEM.WK2")), before);
}

TEST_F(SystemSenteiWindowTest, Keys)
{
    Open();
    // Enter on an open position cell asks for the position; on a locked one nothing.
    chooser->answer = SecchiPosition{1, 1, 2};
    ClickCell(grid, 1, 3);
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(chooser->calls, 1);
    EXPECT_EQ(grid->GetText(1, 3), "屋外 2F");
    EXPECT_EQ(grid->GetText(1, 6), "屋外 2F");
    EXPECT_EQ(grid->ActiveRow(), 3) << "Enter is used up";
    ClickCell(grid, 1, 6);
    PressKey(grid, Qt::Key_Return);
    DoubleClickCell(grid, 1, 6);
    EXPECT_EQ(chooser->calls, 1);
    DoubleClickCell(grid, 1, 3);
    EXPECT_EQ(chooser->calls, 2);

    // Shift or Ctrl with Space does nothing to a list cell.
    PressKey(grid, Qt::Key_Down);
    PressKey(grid, Qt::Key_Down);
    ASSERT_EQ(grid->ActiveRow(), 5);  // the locked heating energy
    grid->SetActiveCell(1, 11);
    PressKey(grid, Qt::Key_Space, Qt::ShiftModifier);
    PressKey(grid, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(grid->EditMode());
    EXPECT_EQ(grid->GetText(1, 11), "ワンポンプ");

    // Delete asks first; No keeps the plan, Yes removes its files at once.
    prompts.AnswerMsgBox("このプランを削除します。\r\nよろしいですか?", vb::vbNo);
    PressKey(grid, Qt::Key_Delete);
    EXPECT_TRUE(Exists("SYSTEM.WK1"));
    EXPECT_TRUE(w->Model().ExistsSystem(1, 1));
    prompts.AnswerMsgBox("このプランを削除します。", vb::vbYes);
    PressKey(grid, Qt::Key_Delete);
    EXPECT_FALSE(Exists("SYSTEM.WK1"));
    EXPECT_FALSE(Exists("KEITOU.WK1"));
    EXPECT_TRUE(grid->GetText(1, 1).empty());
    EXPECT_FALSE(w->mnuEditDelete->isEnabled());
    PressKey(grid, Qt::Key_Delete);  // nothing left to delete: no question
}

TEST_F(SystemSenteiWindowTest, DeletingTheSubAsksForTheSub)
{
    Open();
    PickComboEntry(grid, 1, 14, EntryIndex(1, 14, "水冷チラー"));
    ASSERT_TRUE(w->Model().ExistsSystem(1, 2));
    ClickCell(grid, 1, 16);
    prompts.AnswerMsgBox("このプランのサブシステムを削除します。", vb::vbYes);
    w->cmdDelete->click();
    EXPECT_FALSE(w->Model().ExistsSystem(1, 2));
    EXPECT_TRUE(w->Model().ExistsSystem(1, 1));
    EXPECT_TRUE(Exists("SYSTEM.WK1"));
}

TEST_F(SystemSenteiWindowTest, CopyGoesToTheFreePlanAfterTheQuestion)
{
    Open();
    ClickCell(grid, 1, 2);
    prompts.AnswerMsgBox("このプランを複写します。\r\nよろしいですか?", vb::vbNo);
    w->cmdCopy->click();
    EXPECT_FALSE(Exists("SYSTEM.WK2"));
    prompts.AnswerMsgBox("このプランを複写します。", vb::vbYes);
    w->mnuEditCopy->trigger();
    EXPECT_EQ(ReadFile(WorkPath("SYSTEM.WK2")), ReadFile(WorkPath("SYSTEM.WK1")));
    EXPECT_EQ(grid->GetText(2, 1), "空冷ヒートポンプチラー");
    EXPECT_EQ(grid->ActiveCol(), 2);
    EXPECT_EQ(grid->ActiveRow(), 1);
}

TEST_F(SystemSenteiWindowTest, CloseChecksCompletenessThenSaves)
{
    // A stored storage code the catalogue does not offer leaves row 7 open and empty.
    NetugenSystemRecord r = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
    r.ChikunetusouTypeID.SetInt(2);
    Build().NetugenSystem(1, 1, r);
    Open();
    EXPECT_TRUE(grid->GetText(1, 7).empty());
    EXPECT_FALSE(grid->LockedAt(1, 7));
    prompts.AnswerMsgBox("確定できないデータがあります。\r\n再編集せずに終了しますか?", vb::vbNo);
    EXPECT_FALSE(CloseWindow(w.get()));
    EXPECT_EQ(Flag(191), '1') << "nothing edited, nothing written";
    EXPECT_TRUE(w->isVisible());

    PickComboEntry(grid, 1, 7, 0);
    EXPECT_TRUE(CloseWindow(w.get()));
    EXPECT_EQ(Flag(191), '1');
    EXPECT_EQ(Read<NetugenSystemRecord>("SYSTEM.WK1", 1).ChikunetusouTypeID.Int(), 0);
    // The storage differed from the file: capacity results are stale.
    EXPECT_EQ(Flag(194), '0');
    EXPECT_EQ(Flag(193), '1');
}

// A main source of another kind takes the plan's systems from its rooms:
// the close names the rooms and the heat loads are undone with them, so
// that no run reads the rooms' settings as those the loads were made with.
TEST_F(SystemSenteiWindowTest, ASourceOfAnotherKindNamesTheRoomsLeftWithoutSystemsAndUndoesTheHeatLoads)
{
    Open();
    PickComboEntry(grid, 1, 1, EntryIndex(1, 1, "ビル用マルチ"));
    prompts.AnswerMsgBox("熱源システムが変わったため、次の空調室の空調系統の設定が外れ、「熱負荷計算」が未完了に戻りました。",
                         vb::vbOK);
    // The machine the plan stored is named with what stands in its place.
    prompts.AnswerMsgBox("熱源を変えたため、次の機器と設定は元のままではありません。\r\n"
                         "    プラン1 メインシステムの冷熱源: 空冷ヒートポンプチラー 屋外 屋上 → ビル用マルチ 屋外 屋上",
                         vb::vbOK);
    EXPECT_TRUE(CloseWindow(w.get()));
    ASSERT_EQ(prompts.ShownPrompts().size(), 2u);
    const std::string& told = prompts.ShownPrompts()[0].prompt;
    EXPECT_NE(told.find("\r\n    プラン1 1F: "), std::string::npos) << told;
    EXPECT_NE(told.find("「室設定内容確認」で空調室の空調系統を設定し直し、「熱負荷計算」から計算をやり直してください。"),
              std::string::npos)
        << told;
    EXPECT_EQ(Flag(193), '0');
    const KuucyouShituPlan room = Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(1, 0));
    EXPECT_EQ(room.KuucyoukiKeitouID.Int(), 0);
}

TEST_F(SystemSenteiWindowTest, AFailedSaveIsShownAndTheWindowStaysWithItsEdits)
{
    Open();
    PickComboEntry(grid, 2, 1, EntryIndex(2, 1, "水冷チラー"));
    fs::create_directory(WorkPath("SYSTEM.WK2"));  // the plan's file cannot be written
    prompts.AnswerMsgBox("", vb::vbOK);
    EXPECT_FALSE(CloseWindow(w.get()));
    ASSERT_FALSE(prompts.ShownPrompts().empty());
    EXPECT_EQ(prompts.ShownPrompts().back().style & 0x70, vb::vbCritical);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Model().ExistsSystem(2, 1));
    EXPECT_EQ(grid->GetText(2, 1), "水冷チラー");

    fs::remove(WorkPath("SYSTEM.WK2"));
    EXPECT_TRUE(CloseWindow(w.get()));
    EXPECT_TRUE(Exists("SYSTEM.WK2"));
}

TEST_F(SystemSenteiWindowTest, AMasterThatCannotBeOpenedAbandonsTheCellChange)
{
    Open();
    fs::remove(MasterPath());
    prompts.AnswerMsgBox("", vb::vbOK);
    PickComboEntry(grid, 2, 1, EntryIndex(2, 1, "水冷チラー"));
    EXPECT_EQ(prompts.Unanswered(), 0u);
    EXPECT_FALSE(w->Model().ExistsSystem(2, 1));
    EXPECT_TRUE(grid->GetText(2, 1).empty());
    EXPECT_TRUE(grid->LockedAt(2, 2));
}

TEST_F(SystemSenteiWindowTest, TheSystemDiagramIsOpenedOnTheSavedPlan)
{
    Open();
    PickComboEntry(grid, 2, 1, EntryIndex(2, 1, "水冷チラー"));
    bool shown = false;
    WhenModalShown([&](QWidget* dlg) {
        shown = true;
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("システム図"));
        // Saved before the diagram opens: the diagram is drawn from the file.
        EXPECT_TRUE(Exists("SYSTEM.WK2"));
        dlg->close();
    });
    w->cmdSystemZu->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Flag(192), '0');  // a new plan: its air-conditioning systems are to be set
}

// What every list cell of the column shows is the entry the model holds,
// the one the save stores.
void ExpectColumnShowsTheModel(const frmSystemSentei& w, int col)
{
    for (int row = 1; row <= SystemSenteiModel::kRows; ++row) {
        const SenteiCell& c = w.Model().Cell(col, row);
        if (c.kind != SenteiCell::Combo) continue;
        EXPECT_EQ(w.ssSystem->GetText(col, row), ComboEntryName(c.Text()).toStdString()) << col << "/" << row;
    }
}

// A later choice in the cooling rows, or another kind of plan: the heating
// rows and the storage show at once what the close then stores.
TEST_F(SystemSenteiWindowTest, TheHeatingRowsFollowTheCoolingChoiceAsTheyWillBeStored)
{
    const struct {
        const char* first;  // the cooling type chosen first
        int row;            // then row 1 or 2 of plan 2 takes `second`
        const char* second;
        const char* heatingType;
        const char* heatingEnergy;
        const char* storage;
        int storedHeatingType, storedHeatingEnergy, storedStorage;
    } cases[] = {
        {"吸収式冷温水機", 2, "A重油", "吸収式冷温水機", "A重油", "", 3, 3, 0},
        {"氷蓄熱ユニット", 1, "空冷ヒートポンプチラー", "空冷ヒートポンプチラー", "電気", "なし", 1, 1, 0},
        {"空冷ヒートポンプチラー", 1, "水冷チラー", "蒸気ボイラ", "都市ガス", "なし", 4, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " → " + c.second);
        fs::remove(WorkPath("SYSTEM.WK2"));
        Open();
        PickComboEntry(grid, 2, 1, EntryIndex(2, 1, c.first));
        PickComboEntry(grid, 2, c.row, EntryIndex(2, c.row, c.second));
        EXPECT_EQ(grid->GetText(2, 4), c.heatingType);
        EXPECT_EQ(grid->GetText(2, 5), c.heatingEnergy);
        EXPECT_EQ(grid->GetText(2, 7), c.storage);
        ExpectColumnShowsTheModel(*w, 2);
        ASSERT_TRUE(CloseWindow(w.get()));
        const NetugenSystemRecord r = Read<NetugenSystemRecord>("SYSTEM.WK2", 1);
        EXPECT_EQ(r.Source[1].NetugenSystemID.Int(), c.storedHeatingType);
        EXPECT_EQ(r.Source[1].NetugenEnergyID.Int(), c.storedHeatingEnergy);
        EXPECT_EQ(r.ChikunetusouTypeID.Int() * 10 + r.ChikunetuReiDanKubun.Int(), c.storedStorage);
        // Opened again, the window shows what it stored.
        Open();
        EXPECT_EQ(grid->GetText(2, 5), c.heatingEnergy);
        EXPECT_EQ(grid->GetText(2, 7), c.storage);
        ASSERT_TRUE(CloseWindow(w.get()));
    }
}

// The five-storey office saved while the sample master gave its multi-split
// pair class 3 (today 5): the window opened, stepped through and closed
// leaves every work file as it was, stage flags included; an edit elsewhere
// in the plan keeps the class, the systems and the rooms.
class OldClassWindowTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        App().PictureDir = std::string(VRK_BINARY_DIR) + "/bin/";
        Build().FiveStoreyOfficeProject().Header("1111111");
    }
    std::map<std::string, std::string> Files() const { return vrktest::WorkFolderBytes(); }
    ScriptedPrompts prompts;
};

TEST_F(OldClassWindowTest, OpenedSteppedThroughAndClosedChangesNothing)
{
    const auto before = Files();
    frmSystemSentei w;
    ShowWindow(&w);
    ASSERT_EQ(w.ssSystem->GetText(3, 1), "ビル用マルチ");
    for (int col = 1; col <= 3; ++col)
        for (int row = 1; row <= SystemSenteiModel::kRows; ++row)
            if (!w.ssSystem->RowHidden(row)) ClickCell(w.ssSystem, col, row);
    EXPECT_TRUE(CloseWindow(&w));
    EXPECT_TRUE(prompts.ShownPrompts().empty());
    EXPECT_TRUE(Files() == before);
}

TEST_F(OldClassWindowTest, AnEditElsewhereInThePlanKeepsItsClassSystemsAndRooms)
{
    const auto before = Files();
    frmSystemSentei w;
    auto chooser = std::make_unique<ScriptedChooser>();
    chooser->answer = SecchiPosition{1, 1, 3};
    w.SetSecchiChooser(std::move(chooser));
    ShowWindow(&w);
    DoubleClickCell(w.ssSystem, 3, 3);
    ASSERT_EQ(w.ssSystem->GetText(3, 3), "屋外 5F");
    EXPECT_TRUE(CloseWindow(&w));
    const auto after = Files();
    EXPECT_EQ(Read<NetugenSystemRecord>("SYSTEM.WK3", 1).NetugenSystemKubunID.Int(), 3);
    for (const char* name : {"KEITOU.WK3", "HEIMENZ1.WK$", "HEIMENZ3.WK3", "HEIMENZ4.WK3", "SYSTEM.WK1", "SYSTEM.WK2"})
        EXPECT_EQ(after.at(name), before.at(name)) << name;
    EXPECT_EQ(after.at("SYSTEM.WK3").substr(100), before.at("SYSTEM.WK3").substr(100)) << "the air-side records";
    EXPECT_EQ(after.at("HEADER.WK$").substr(190, 7), "1110111");
}

}  // namespace
