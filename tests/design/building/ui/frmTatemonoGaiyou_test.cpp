// The building overview window over a project's work files and the sample master.
#include "design/building/FloorRange.h"
#include "tests/design/building/ui/OverviewDriver.h"
#include "tests/design/building/ui/UiFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <QAction>

namespace {

// The fixture supplies the work files and the sample master, and the driver supplies the helpers
// that act on the window through w. The window is not created in SetUp, so a test can prepare its
// files first and has to call Open itself.
class OverviewTest : public UiFixture, public OverviewDriver {
protected:
    void Open()
    {
        // On a second call the new window is constructed before the assignment destroys the old
        // one. The driver's pointer does not own the window, so it has to be set again each time.
        owned = std::make_unique<frmTatemonoGaiyou>();
        w = owned.get();
        ShowWindow(w);
    }

    // Declared before the window so that it is destroyed after it: a prompt raised while the
    // window is being torn down still meets the script.
    ScriptedPrompts prompts;
    std::unique_ptr<frmTatemonoGaiyou> owned;
};

}  // namespace

TEST_F(OverviewTest, ANewProjectOpensEmptyAndClosingItAsksFirst)
{
    Open();
    EXPECT_EQ(w->windowTitle(), "建物概要");
    // The region starts with no choice, while the direction already stands on its first entry.
    // That difference shows again in the saved record below.
    EXPECT_EQ(w->cmbKisyouChiku->currentIndex(), -1);
    EXPECT_EQ(w->cmbKisyouChiku->itemText(0), "札幌");
    EXPECT_EQ(w->cmbTatemonoYouto->itemText(0), "事務所");
    EXPECT_EQ(w->cmbHoui->currentText(), "Ｎ　");
    EXPECT_EQ(w->cmbHoui->count(), 8);
    // The row's item data tells its state: 0 for an empty row, -1 for one entered or copied since
    // opening, and 1 or more for one read back from the saved files.
    EXPECT_EQ(Floor()->GetRowItemData(1), 0);
    EXPECT_TRUE(w->cmdDelete->isEnabled());
    EXPECT_TRUE(w->cmdInsert->isEnabled());
    EXPECT_FALSE(w->cmdCopy->isEnabled());
    EXPECT_EQ(Floor()->OperationMode(), spread::OperationModeRead);

    // The answer is queued before the close that raises the question. No has to leave the window
    // open and the work file unwritten.
    prompts.AnswerMsgBox("入力が確定していない所がありますが、終了しますか?", vb::vbNo);
    EXPECT_FALSE(CloseWindow(w));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(Exists(Work("TATEMONO.WK$")));
    const auto& shown = prompts.ShownPrompts().back();
    // The second button is the default, so a careless Enter answers No and keeps the window.
    EXPECT_EQ(shown.style, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2);
    EXPECT_EQ(shown.title, "建物概要");

    prompts.AnswerMsgBox("入力が確定していない所がありますが、終了しますか?", vb::vbYes);
    EXPECT_TRUE(CloseWindow(w));
    // Yes saves the overview although it is incomplete.
    const auto r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    // No choice, index -1, is stored as 0, and the first direction, index 0, as 1.
    EXPECT_EQ(r.ChikuID.Int(), 0);
    EXPECT_EQ(r.HouiID.Int(), 1);
    // Without floor rows the lowest storey stays at 99 and the highest at -9. A lowest above the
    // highest is a pair that no entered range can give.
    EXPECT_EQ(r.MinFloor.Int(), 99);
    EXPECT_EQ(r.MaxFloor.Int(), -9);
    // Stage 0 not done; the direction changed from blank, so the heat load is stale.
    EXPECT_EQ(StageFlags(), "0110111");
}

TEST_F(OverviewTest, ChoosingAnEntryFillsItsTextOnlyWhenTheChoiceChanges)
{
    Open();
    // A blank 所在地 takes the region's name, which follows the next region chosen.
    w->cmbKisyouChiku->setCurrentIndex(2);
    EXPECT_EQ(w->txtSyozaichi->text(), "東京");
    w->cmbKisyouChiku->setCurrentIndex(0);
    EXPECT_EQ(w->txtSyozaichi->text(), "札幌");
    // Typed, it is the user's: kept whichever region is chosen, the same one or another.
    w->txtSyozaichi->setText("千代田区丸の内");
    w->cmbKisyouChiku->setCurrentIndex(0);
    EXPECT_EQ(w->txtSyozaichi->text(), "千代田区丸の内");
    w->cmbKisyouChiku->setCurrentIndex(2);
    EXPECT_EQ(w->txtSyozaichi->text(), "千代田区丸の内");
    // The structure list fills its own text box in the same way.
    w->cmbTatemonoKouzou->setCurrentIndex(2);
    EXPECT_EQ(w->txtTatemonoKouzou->text(), "鉄骨造");

    // The facade captions follow the direction. Entry 1 turns them to the diagonals, while entry 4
    // shows the same four in the same order as entry 0.
    EXPECT_EQ(Captions(), (std::array<std::string, 4>{"N", "E", "S", "W"}));
    w->cmbHoui->setCurrentIndex(1);
    EXPECT_EQ(Captions(), (std::array<std::string, 4>{"NE", "SE", "SW", "NW"}));
    w->cmbHoui->setCurrentIndex(4);
    EXPECT_EQ(Captions(), (std::array<std::string, 4>{"N", "E", "S", "W"}));
}

TEST_F(OverviewTest, NumberBoxesFilterKeysAndReformatOnLeaving)
{
    Open();
    // A number past the box's range (61 floors, a second digit below ground,
    // a seventh of the area) is refused whole: the box keeps what it held,
    // never the digits typed before the refused key.
    struct Case {
        QLineEdit* box;
        // Put in before typing, and what a refused number has to bring back.
        const char* held;
        const char* typed;
        const char* shown;
    } cases[] = {
        {w->txtKaisuu[0], "", "05", "5"},          {w->txtKaisuu[0], "5", "61", "5"},
        {w->txtKaisuu[0], "5", "60", "60"},        {w->txtKaisuu[0], "5", "0", ""},
        {w->txtKaisuu[1], "2", "12", "2"},         {w->txtKaisuu[1], "2", "a-.9", "2"},
        {w->txtNobeMenseki, "", "1234", "1,234"}, {w->txtNobeMenseki, "1,234", "9999999", "1,234"},
    };
    // Each case sets the held text, selects it so that typing replaces it, and then moves the
    // focus away, because reformatting happens on leaving. "05" becomes "5", "0" empties the box
    // and "1234" gains its comma. In "a-.9" the 9 would fit by itself, but it is refused along
    // with the keys before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        c.box->setText(QString::fromUtf8(c.held));
        c.box->setFocus();
        c.box->selectAll();
        TypeInto(c.box, QString::fromUtf8(c.typed));
        w->txtSyozaichi->setFocus();
        EXPECT_EQ(Text(c.box->text()), c.shown);
    }
}

TEST_F(OverviewTest, EnterWalksTheFieldsAndOpensAClosedListFirst)
{
    Open();
    w->cmbKisyouChiku->setFocus();
    PressKey(w->cmbKisyouChiku, Qt::Key_Return);
    EXPECT_TRUE(w->cmbKisyouChiku->view()->isVisible()) << "the first Enter opens the list";
    // Opening chooses nothing: the first entry is only highlighted, for Enter or a click to choose.
    EXPECT_EQ(w->cmbKisyouChiku->currentIndex(), -1);
    EXPECT_EQ(w->cmbKisyouChiku->view()->currentIndex().row(), 0);
    // The list is closed without choosing. Having been opened once is enough for the next Enter to
    // move on.
    HidePopup(w->cmbKisyouChiku);
    PressKey(w->cmbKisyouChiku, Qt::Key_Return);
    EXPECT_TRUE(w->txtSyozaichi->hasFocus());
    PressKey(w->txtSyozaichi, Qt::Key_Return);
    EXPECT_TRUE(w->cmbTatemonoYouto->hasFocus());
    // Leaving a list and coming back needs the list opened again.
    PressKey(w->cmbTatemonoYouto, Qt::Key_Return);
    EXPECT_TRUE(w->cmbTatemonoYouto->view()->isVisible());
    HidePopup(w->cmbTatemonoYouto);
    w->txtSyozaichi->setFocus();
    w->cmbTatemonoYouto->setFocus();
    PressKey(w->cmbTatemonoYouto, Qt::Key_Return);
    EXPECT_TRUE(w->cmbTatemonoYouto->view()->isVisible());
    HidePopup(w->cmbTatemonoYouto);
    PressKey(w->cmbTatemonoYouto, Qt::Key_Return);
    EXPECT_TRUE(w->txtTatemonoYouto->hasFocus());
    for (QWidget* next : std::initializer_list<QWidget*>{w->txtKaisuu[0], w->txtKaisuu[1], w->txtNobeMenseki}) {
        // The box must not have the focus beforehand, otherwise the check after the key would pass
        // without Enter having moved anything.
        ASSERT_TRUE(QApplication::focusWidget() != next);
        PressKey(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(next->hasFocus());
    }
    PressKey(w->txtNobeMenseki, Qt::Key_Return);
    EXPECT_TRUE(w->cmbTatemonoKouzou->hasFocus());
    // The focus is set directly here, so Enter on the structure list itself is not exercised.
    w->txtTatemonoKouzou->setFocus();
    PressKey(w->txtTatemonoKouzou, Qt::Key_Return);
    EXPECT_TRUE(w->cmbHoui->hasFocus());
    // Opening the list by a call counts like opening it with Enter: the next Enter leaves the box.
    w->cmbHoui->showPopup();
    HidePopup(w->cmbHoui);
    PressKey(w->cmbHoui, Qt::Key_Return);
    EXPECT_TRUE(Walls()->hasFocus());
}

TEST_F(OverviewTest, ARangeOnAnEmptyRowTakesTheHeightsAndHolidayOfTheRowAbove)
{
    Open();
    // Three storeys above ground and two below, so that the range -2 to -1 used at the end lies
    // within the building.
    Storeys("3", "2");
    EnterRange(1, "1", "1");
    // An accepted range moves the active cell on to the height, ready for typing.
    EXPECT_EQ(Floor()->ActiveCol(), colKaidaka);
    TypeCell(Floor(), colKaidaka, 1, "4.5");
    TypeCell(Floor(), colTenjouDaka, 1, "2.8");
    PickHoliday(1, 1);

    EnterRange(2, "2", "3");
    EXPECT_EQ(Floor()->GetText(colFloor, 2), FloorRangeText(2, 3));
    // The empty row's 0 has become -1: it now counts as entered but not yet saved.
    EXPECT_EQ(Floor()->GetRowItemData(2), -1);
    EXPECT_EQ(Floor()->GetText(colKaidaka, 2), "4.5");
    EXPECT_EQ(Floor()->GetText(colTenjouDaka, 2), "2.8");
    EXPECT_EQ(Floor()->ComboCurSel(colKyuujitu, 2), 1);
    EXPECT_EQ(Floor()->ActiveCol(), colKaidaka);
    EXPECT_EQ(Floor()->ActiveRow(), 2);

    // Opening the dialog again shows the row's storeys.
    std::string boxes;
    // The boxes are read inside the callback, while the dialog is open, and it is then cancelled
    // so that the row stays as it was.
    WhenModalShown([&](QWidget* shown) {
        auto* dlg = qobject_cast<frmFloorDlg*>(shown);
        boxes = Text(dlg->txtFloor[0]->text()) + "/" + Text(dlg->txtFloor[1]->text());
        dlg->cmdCancel->click();
    });
    Pick(Floor(), colFloor, 2);
    EXPECT_EQ(boxes, "2/3");
    // After a cancel the active cell stays on the range instead of moving to the height.
    EXPECT_EQ(Floor()->ActiveCol(), colFloor);

    // On an existing row only the range changes.
    TypeCell(Floor(), colKaidaka, 2, "3.3");
    // The height is first made to differ from row 1's 4.5, so copying from the row above a second
    // time would show.
    EnterRange(2, "-2", "-1");
    EXPECT_EQ(Floor()->GetText(colFloor, 2), FloorRangeText(-2, -1));
    EXPECT_EQ(Floor()->GetText(colKaidaka, 2), "3.3");
}

TEST_F(OverviewTest, CellsKeepTheirFormatsAndAnEmptyRowIsEnteredByItsRange)
{
    Open();
    Storeys("3");
    // A click in another column of an empty row is sent to the range cell, since a row begins with
    // its storeys.
    ClickCell(Floor(), 8, 3);
    EXPECT_EQ(Floor()->ActiveCol(), colFloor);
    EXPECT_EQ(Floor()->ActiveRow(), 3);

    EnterRange(1, "1", "2");
    // A number past the cell's four characters or its range is refused whole: the cell keeps what it held.
    TypeCell(Floor(), colKaidaka, 1, "12.3");
    EXPECT_EQ(Floor()->GetText(colKaidaka, 1), "12.3");
    // Five characters, one more than the cell takes.
    TypeCell(Floor(), colKaidaka, 1, "12.34");
    EXPECT_EQ(Floor()->GetText(colKaidaka, 1), "12.3");
    TypeCell(Floor(), colTenjouDaka, 1, "3");
    // Heights are shown with one decimal, K and SC with three.
    EXPECT_EQ(Floor()->GetText(colTenjouDaka, 1), "3.0");
    TypeCell(Floor(), colGaihekiK, 1, "1.5");
    EXPECT_EQ(Floor()->GetText(colGaihekiK, 1), "1.500");
    TypeCell(Floor(), colGaihekiK, 1, "0");  // a K of 0 is refused
    EXPECT_EQ(Floor()->GetText(colGaihekiK, 1), "1.500");
    // Unlike K, an SC of 0 is a valid entry.
    TypeCell(Floor(), colGlassSC, 1, "0");
    EXPECT_EQ(Floor()->GetText(colGlassSC, 1), "0.000");
    TypeCell(Floor(), colMadoRitu, 1, "40");
    // Past the limit of the ratio, so the 40 typed just before has to remain.
    TypeCell(Floor(), colMadoRitu, 1, "101");
    EXPECT_EQ(Floor()->GetText(colMadoRitu, 1), "40");

    // Enter on a holiday cell without a choice opens its list.
    ClickCell(Floor(), colKaidaka, 1);
    // The active cell is moved by a call, not a click, so the list can only have been opened by
    // the Enter that follows.
    Floor()->SetActiveCell(colKyuujitu, 1);
    PressKey(Floor(), Qt::Key_Return);
    ProcessEvents();
    EXPECT_NE(OpenComboPopup(Floor()), nullptr);
}

TEST_F(OverviewTest, PickingAWallAndAGlassFillsTheRow)
{
    Open();
    Storeys("3");
    EnterRange(1, "1", "1");
    std::string title;
    QStringList symbols;
    // The picker is modal, so its answer is arranged before the cell that opens it is picked. The
    // title and symbols are noted on the way for the checks below.
    AnswerPicker(4, &title, &symbols);
    Pick(Floor(), colGaihekiKigou, 1);
    EXPECT_EQ(title, "外壁選択");
    // The row has no wall yet, so the list holds just the seven of the master, without a row for a
    // current setting.
    EXPECT_EQ(symbols.size(), 7);
    EXPECT_EQ(Floor()->GetText(colGaihekiKigou, 1), "W-4");
    EXPECT_EQ(Floor()->GetText(colGaihekiK, 1), "1.053");
    EXPECT_EQ(Floor()->ActiveCol(), colGlassKigou);
    // The table shows only the symbol and K. The ID and the three layers are kept in the model,
    // which has to be filled by the same pick.
    EXPECT_EQ(w->Model().Floor(1).Gaiheki.ID, 4);
    EXPECT_EQ(w->Model().Floor(1).Gaiheki.KouseiZairyou.size(), 3u);

    // Enter on the glass cell opens the glass picker.
    AnswerPicker(7, &title);
    PickByEnter(Floor());
    EXPECT_EQ(title, "ガラス選択");
    EXPECT_EQ(Floor()->GetText(colGlassKigou, 1), "G-7");
    EXPECT_EQ(Floor()->GetText(colGlassK, 1), "1.900");
    EXPECT_EQ(Floor()->GetText(colGlassSC, 1), "0.480");
    // Choosing a glass sets the columns from the window ratio to the last one to 0, so none of
    // them is left blank.
    for (int col = colMadoRitu; col <= kFloorCols; ++col) EXPECT_EQ(Floor()->GetText(col, 1), "0");
    EXPECT_EQ(w->Model().Floor(1).Glass.TypeID, 2);
    EXPECT_EQ(Floor()->ActiveCol(), colMadoRitu);
    // Typing in the ratio replaces the 0 just filled in instead of adding digits to it.
    EXPECT_TRUE(Floor()->EditModeReplace());

    // Picking again shows the row's own wall first; cancelling changes nothing.
    WhenModalShown([](QWidget* shown) {
        auto* dlg = qobject_cast<frmSelHekitaiDlg*>(shown);
        // ID 0 is the row of the current setting, not wall 4 of the master. The symbol and the
        // three layers show that it was passed the row's own wall.
        EXPECT_EQ(dlg->ID(), 0);
        EXPECT_EQ(dlg->Kigou(), "W-4");
        EXPECT_EQ(dlg->KouseiZairyouCount(), 3);
        dlg->close();
    });
    Pick(Floor(), colGaihekiKigou, 1);
    EXPECT_EQ(Floor()->GetText(colGaihekiKigou, 1), "W-4");
}

TEST_F(OverviewTest, WallKindTableWalksThroughItsPickersIntoTheFloorTable)
{
    Open();
    std::vector<std::string> titles;
    Walls()->setFocus();
    ClickCell(Walls(), 1, 1);
    // The cell is clicked once, before the loop. After each answer the active cell moves down by
    // itself, so each Enter meets the next kind.
    for (int row = 1; row <= kHekitaiRows; ++row) {
        // Declared afresh on each turn, so a picker that failed to open would leave an empty title
        // and not repeat the last one.
        std::string title;
        AnswerPicker(1, &title);
        PickByEnter(Walls());
        titles.push_back(title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"屋根選択", "内壁選択", "天井・床選択", "ﾋﾟﾛﾃｨ天井選択", "土間床選択",
                                                "土壌選択"}));
    // After the last of the six kinds there is no further row, and the focus goes on to the floor
    // table.
    EXPECT_TRUE(Floor()->hasFocus());
    EXPECT_EQ(Walls()->GetText(1, 6), "S-1");
    // For soil the K column holds the λ that the picker returned.
    EXPECT_EQ(Walls()->GetText(2, 6), "1.000");
    EXPECT_EQ(w->Model().Hekitai(6).Hekitai.HekitaiName, "一般土壌");

    // As in the floor table, a K of 0 is refused, and the value picked with R-1 stays.
    TypeCell(Walls(), 2, 1, "0");
    EXPECT_EQ(Walls()->GetText(2, 1), "0.623");
    TypeCell(Walls(), 2, 1, "1.5");
    EXPECT_EQ(Walls()->GetText(2, 1), "1.500");
    // Enter on the last K ends the edit and goes on to the floor table.
    TypeCell(Walls(), 2, 6, "2");
    EXPECT_TRUE(Floor()->hasFocus());
    EXPECT_EQ(Walls()->GetText(2, 6), "2.000");
}

TEST_F(OverviewTest, RowCommandsCopyInsertAndDeleteWithTheirWalls)
{
    Open();
    // The rows are filled with storeys 3, 2 and 1 from the top, so a storey tells which row has
    // moved where.
    Storeys("3");
    FillFloor(1, "3", "3");
    FillFloor(2, "2", "2");
    FillFloor(3, "1", "1");
    ClickCell(Floor(), colKaidaka, 2);
    EXPECT_TRUE(w->cmdCopy->isEnabled());
    // The copy is told to hold its row's storeys until given its own.
    prompts.AnswerMsgBox("フロア 2行目を 4行目に複写しました。", vb::vbOK);
    w->cmdCopy->click();
    // The copy goes to the first empty row below the filled ones and becomes the active row.
    EXPECT_EQ(Floor()->ActiveRow(), 4);
    EXPECT_EQ(Floor()->GetText(colFloor, 4), FloorRangeText(2, 2));
    EXPECT_EQ(Floor()->GetRowItemData(4), -1);
    // The wall's six layers are copied in the model too, not only the texts in the table.
    EXPECT_EQ(w->Model().Floor(4).Gaiheki.KouseiZairyou.size(), 6u);

    ClickCell(Floor(), colKaidaka, 2);
    PressKey(Floor(), Qt::Key_Insert);
    // The new empty row takes position 2 and the rows from there on move down: the table now reads
    // 3, empty, 2, 1, 2.
    EXPECT_EQ(Floor()->GetRowItemData(2), 0);
    EXPECT_EQ(Floor()->GetText(colFloor, 3), FloorRangeText(2, 2));
    // The copy has moved from row 4 to row 5, and its wall in the model has moved with it. If the
    // two got out of step, a row would show one wall and be saved with another.
    EXPECT_EQ(w->Model().Floor(5).Gaiheki.ID, 2);

    prompts.AnswerMsgBox("この行を削除します。よろしいですか?", vb::vbNo);
    ClickCell(Floor(), colFloor, 5);
    PressKey(Floor(), Qt::Key_Delete);
    EXPECT_EQ(Floor()->GetText(colFloor, 5), FloorRangeText(2, 2));
    // Once the question is answered No, the row must not be left marked as a block.
    EXPECT_FALSE(Floor()->IsBlockSelected());

    prompts.AnswerMsgBox("この行を削除します。よろしいですか?", vb::vbYes);
    // The menu command acts on the active row, which is still 5 after the refused delete.
    w->mnuEditDeleteItem->trigger();
    EXPECT_EQ(Floor()->GetRowItemData(5), 0);
    // Storey 1, just above the deleted row, is untouched.
    EXPECT_EQ(Floor()->GetText(colFloor, 4), FloorRangeText(1, 1));
    const auto& shown = prompts.ShownPrompts().back();
    EXPECT_EQ(shown.title, "建物概要");
    EXPECT_EQ(shown.style, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2);
}

TEST_F(OverviewTest, ACompleteOverviewClosesWithoutAskingAndReopensAsSaved)
{
    Open();
    Storeys("3");
    FillBuilding();
    FillFloor(1, "1", "1");
    FillFloor(2, "2", "3");
    w->txtTatemonoYouto->setText("本社ビル");
    // No answer is queued for this close, because a complete overview is expected to go without a
    // question.
    EXPECT_TRUE(CloseWindow(w));
    EXPECT_EQ(frmTatemonoGaiyou::EntryOKFlg(), 1);
    const auto r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    EXPECT_EQ(r.ChikuID.Int(), 3);
    // The number is stored without the comma that its box shows.
    EXPECT_EQ(r.NobeMenseki.Int(), 1200);
    // The lowest and highest storey are taken over both rows: 1 to 1 and 2 to 3 give 1 and 3.
    EXPECT_EQ(r.MinFloor.Int(), 1);
    EXPECT_EQ(r.MaxFloor.Int(), 3);

    // A new window reads what the closed one saved, so the checks from here on cover the way
    // through the files and back.
    Open();
    EXPECT_EQ(w->cmbKisyouChiku->currentText(), "東京");
    EXPECT_EQ(w->txtTatemonoYouto->text(), "本社ビル");
    EXPECT_EQ(w->txtNobeMenseki->text(), "1,200");
    // The rows come in the order they were shown before the save.
    EXPECT_EQ(Floor()->GetText(colFloor, 1), FloorRangeText(1, 1));
    EXPECT_EQ(Floor()->GetText(colFloor, 2), FloorRangeText(2, 3));
    EXPECT_EQ(Floor()->GetText(colGaihekiKigou, 2), "W-2");
    // The row now comes from the files, so its item data is no longer the -1 of a new entry.
    EXPECT_GE(Floor()->GetRowItemData(1), 1);
    EXPECT_EQ(Walls()->GetText(1, 1), "R-1");

    // A height typed after reopening replaces the stored one, whether the
    // active cell was clicked again first or the keys came straight after Enter.
    ClickCell(Floor(), colKaidaka, 1);
    ClickCell(Floor(), colKaidaka, 1);
    TypeInto(Floor(), "4.2");
    PressKey(Floor(), Qt::Key_Return);
    EXPECT_EQ(Floor()->GetText(colKaidaka, 1), "4.2");
    // Enter in the height column goes down to the next row, so the keys that follow land in row 2
    // without a click.
    ASSERT_EQ(Floor()->ActiveRow(), 2);
    TypeInto(Floor(), "3.6");
    PressKey(Floor(), Qt::Key_Return);
    EXPECT_EQ(Floor()->GetText(colKaidaka, 2), "3.6");
}

TEST_F(OverviewTest, AMasterThatCannotBeReadIsReportedAndTheWindowGoesWithoutSaving)
{
    // The master has to be gone before Open, since the window reads it while opening.
    std::filesystem::remove(Master());
    prompts.AnswerMsgBox("", vb::vbOK);
    Open();
    // Pending events are run first, so that a close left to the event loop has taken place before
    // the window is looked at.
    ProcessEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(prompts.ShownPrompts().back().title, "建物概要");
    EXPECT_FALSE(Exists(Work("TATEMONO.WK$")));
    // The flags stay at 1 throughout, whereas closing an incomplete overview in the first test
    // cleared two of them. A failed opening must not mark any stage as undone.
    EXPECT_EQ(StageFlags(), "1111111");
}
