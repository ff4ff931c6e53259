// The construction picker over the sample master.
#include "design/building/frmSelHekitaiDlg.h"
#include "core/modUtilitiesSettings.h"
#include "platform/profile.h"
#include "tests/design/building/ui/UiFixture.h"
#include "tests/support/WindowDriver.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Texts come back in the order the rows stand on screen, so comparing whole lists checks a sort as
// well as the contents.
QStringList Column(QTreeWidget* list, int col)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(col);
    return texts;
}

// The number of columns follows the kind passed to SetStyle: three for outer walls, six for glass,
// four for soil.
QStringList Captions(QTreeWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->columnCount(); ++i) texts << list->headerItem()->text(i);
    return texts;
}

class PickerTest : public UiFixture {};

}  // namespace

// Two walls are added to the seven of the sample master: number 8 with K 0, which has to stay out,
// and number 12 with K 0.55, which has to appear. The gap between W-7 and W-12 shows that a row's
// position and its type number are different things.
TEST_F(PickerTest, ListsOnlyTypesWithAKValue)
{
    AddHekitai(3, 8, "W-8", "未設定", 0);
    AddHekitai(3, 12, "W-12", "RC250", 0.55);
    frmSelHekitaiDlg dlg;
    dlg.SetStyle(3);
    EXPECT_EQ(dlg.windowTitle(), "外壁選択");
    EXPECT_EQ(dlg.lblHekitai->text(), "外壁:");
    EXPECT_EQ(Captions(dlg.lvwHekitai), (QStringList{"番号", "記号", "K [W/(m²·K)]"}));
    EXPECT_EQ(Column(dlg.lvwHekitai, 1), (QStringList{"W-1", "W-2", "W-3", "W-4", "W-5", "W-6", "W-7", "W-12"}));
    EXPECT_EQ(Column(dlg.lvwHekitai, 0).last(), "[012]");
    // K is padded on the left to seven characters, two spaces before "2.107".
    EXPECT_EQ(Column(dlg.lvwHekitai, 2).first(), "  2.107");
    // SetStyle fills the list but selects nothing. OK comes on once SetID has found a row, as the
    // next test shows.
    EXPECT_FALSE(dlg.cmdOK->isEnabled());
    EXPECT_FALSE(dlg.lvwKousei->isHidden());

    // A kind whose every type lacks K offers nothing, and OK stays off.
    AddHekitai(9, 1, "X-1", "", 0);
    frmSelHekitaiDlg none;
    none.SetStyle(9);
    // With rows present, 0 would settle on one of them. Here there is none to select, so OK has to
    // stay off.
    none.SetID(0);
    EXPECT_EQ(none.lvwHekitai->topLevelItemCount(), 0);
    EXPECT_FALSE(none.cmdOK->isEnabled());
}

TEST_F(PickerTest, SelectingATypeReadsItsLayers)
{
    frmSelHekitaiDlg dlg;
    dlg.SetStyle(3);
    dlg.SetID(0);  // no current row: the first type
    EXPECT_TRUE(dlg.cmdOK->isEnabled());
    EXPECT_EQ(dlg.ID(), 1);
    EXPECT_EQ(dlg.Kigou(), "W-1");
    EXPECT_DOUBLE_EQ(dlg.K(), 2.107);
    EXPECT_EQ(dlg.TypeID(), 0);
    EXPECT_EQ(dlg.HekitaiName(), "");
    ASSERT_EQ(dlg.KouseiZairyouCount(), 5);
    // The KouseiZairyou getters answer for the layer chosen here, counted from 0, so the index has
    // to be set before they are read.
    dlg.SetKouseiZairyouIndex(3);  // the air layer: only R shows
    EXPECT_EQ(dlg.KouseiZairyouID(), 19);
    EXPECT_EQ(dlg.KouseiZairyouName(), "空気層(密閉)");
    // Thickness and λ have blank cells for this layer, and a blank cell reads back as 0.
    EXPECT_DOUBLE_EQ(dlg.KouseiZairyouD(), 0);
    EXPECT_EQ(dlg.lvwKousei->topLevelItem(3)->text(2), "");
    EXPECT_EQ(dlg.lvwKousei->topLevelItem(3)->text(3), "");
    EXPECT_DOUBLE_EQ(dlg.KouseiZairyouLambda(), 0);
    EXPECT_EQ(dlg.lvwKousei->topLevelItem(3)->text(0), "[019]");
    EXPECT_DOUBLE_EQ(dlg.KouseiZairyouR(), 0.15);

    // Choosing another type replaces the layers, five becoming three, so a layer index is set
    // again before the getters are used.
    dlg.SetID(4);
    EXPECT_EQ(dlg.Kigou(), "W-4");
    EXPECT_EQ(dlg.KouseiZairyouCount(), 3);
    dlg.SetKouseiZairyouIndex(0);
    EXPECT_EQ(dlg.KouseiZairyouName(), "ＡＬＣ板");
    EXPECT_DOUBLE_EQ(dlg.KouseiZairyouCRho(), 545);

    // Picked gathers the selected type with its whole layer list, so no layer index is needed to
    // read it.
    const PickedHekitai p = dlg.Picked();
    EXPECT_EQ(p.ID, 4);
    EXPECT_EQ(p.Kigou, "W-4");
    ASSERT_EQ(p.KouseiZairyou.size(), 3u);
    EXPECT_DOUBLE_EQ(p.KouseiZairyou[2].D, 12.5);
}

TEST_F(PickerTest, TheCurrentSettingComesFirstAndReadsBackAtDisplayPrecision)
{
    // The figures carry more decimals than the columns show, so reading back gives the rounded
    // ones: 150.04 becomes 150.0, 2013.126 becomes 2013.13 and 0.0937 becomes 0.094.
    HekitaiData wall;
    wall.ID = 2;
    wall.KouseiZairyouCount = 2;
    wall.KouseiZairyou = {{1, "普通コンクリート", 150.04, 1.6, 2013.126, 0.0937}, {5, "せっこうボード", 12.5, 0.22, 854, 0.057}};
    frmSelHekitaiDlg dlg;
    dlg.SetStyle(3);
    dlg.SetCurrentHekitai("W-X", "", 1.23456, 0, 0, LayerTable(wall), wall.KouseiZairyouCount);
    dlg.SetID(0);
    EXPECT_EQ(dlg.lvwHekitai->topLevelItem(0)->text(0), "[***]");
    EXPECT_EQ(dlg.lblMessage->text(), "※[***]=設定値");
    // The current setting answers to ID 0 whatever number its wall has (2 here), so SetID(0)
    // selects it. Without such a row, 0 falls to the first type.
    EXPECT_EQ(dlg.ID(), 0);
    EXPECT_EQ(dlg.Kigou(), "W-X");
    EXPECT_DOUBLE_EQ(dlg.K(), 1.235);
    ASSERT_EQ(dlg.KouseiZairyouCount(), 2);
    dlg.SetKouseiZairyouIndex(0);
    EXPECT_DOUBLE_EQ(dlg.KouseiZairyouD(), 150.0);
    EXPECT_DOUBLE_EQ(dlg.KouseiZairyouCRho(), 2013.13);
    EXPECT_DOUBLE_EQ(dlg.KouseiZairyouR(), 0.094);

    // Another type and back to the current setting reloads its layers.
    dlg.SetID(3);
    EXPECT_EQ(dlg.KouseiZairyouCount(), 6);
    dlg.SetID(0);
    EXPECT_EQ(dlg.KouseiZairyouCount(), 2);

    // A K too wide for its column shows "<" and reads 0.
    frmSelHekitaiDlg wide;
    wide.SetStyle(4);
    // With three decimals, 1000 becomes "1000.000", eight characters for a column of seven.
    wide.SetCurrentHekitai("R-X", "", 1000, 0, 0, {}, 0);
    wide.SetID(0);
    EXPECT_EQ(wide.lvwHekitai->topLevelItem(0)->text(2), "<<<<<<<");
    EXPECT_DOUBLE_EQ(wide.K(), 0);
}

TEST_F(PickerTest, GlassAndSoilShowTheirNamesAndHideTheLayers)
{
    frmSelHekitaiDlg glass;
    glass.SetStyle(1);
    EXPECT_EQ(glass.windowTitle(), "ガラス選択");
    EXPECT_EQ(Captions(glass.lvwHekitai), (QStringList{"番号", "記号", "ガラス名", "K [W/(m²·K)]", "ＳＣ", "種別"}));
    EXPECT_TRUE(glass.lvwKousei->isHidden());
    EXPECT_TRUE(glass.lblKousei->isHidden());
    glass.SetID(4);
    EXPECT_EQ(glass.HekitaiName(), "熱線反射ガラス 6mm");
    EXPECT_EQ(glass.TypeID(), 2);
    EXPECT_DOUBLE_EQ(glass.K(), 5.6);
    EXPECT_DOUBLE_EQ(glass.SC(), 0.65);
    EXPECT_EQ(glass.KouseiZairyouCount(), 1);  // read although not shown
    glass.SetID(1);
    EXPECT_EQ(glass.TypeID(), 1);
    // Any glass kind other than reflective reads back transparent.
    glass.SetCurrentHekitai("G-X", "特注", 3, 0.5, 7, {}, 0);
    // The kind went in as 7 and comes back as 1.
    glass.SetID(0);
    EXPECT_EQ(glass.TypeID(), 1);
    EXPECT_EQ(glass.HekitaiName(), "特注");

    frmSelHekitaiDlg soil;
    soil.SetStyle(2);
    EXPECT_EQ(Captions(soil.lvwHekitai), (QStringList{"番号", "記号", "土壌名", "λ [W/(m·K)]"}));
    soil.SetID(3);
    EXPECT_EQ(soil.HekitaiName(), "粘土質土");
    // For soil, K() gives the λ of the last column, not a transmittance.
    EXPECT_DOUBLE_EQ(soil.K(), 1.4);
}

TEST_F(PickerTest, ACaptionClickSortsAndASecondFlipsTheOrder)
{
    frmSelHekitaiDlg dlg;
    dlg.SetStyle(4);
    dlg.SetCurrentHekitai("R-0", "", 0.7, 0, 0, {}, 0);
    EXPECT_EQ(Column(dlg.lvwHekitai, 1), (QStringList{"R-0", "R-1", "R-2", "R-3", "R-4"}));
    QHeaderView* header = dlg.lvwHekitai->header();
    // The signal is emitted directly in place of a mouse click. Column 2 is K, and the current
    // setting is sorted in with the others: its 0.7 lands between R-3 and R-4.
    emit header->sectionClicked(2);
    EXPECT_EQ(Column(dlg.lvwHekitai, 1), (QStringList{"R-2", "R-1", "R-3", "R-0", "R-4"}));
    emit header->sectionClicked(2);
    EXPECT_EQ(Column(dlg.lvwHekitai, 1), (QStringList{"R-4", "R-0", "R-3", "R-1", "R-2"}));
    // Another column starts ascending again, although the last sort was descending.
    emit header->sectionClicked(0);
    EXPECT_EQ(Column(dlg.lvwHekitai, 0), (QStringList{"[***]", "[001]", "[002]", "[003]", "[004]"}));
}

TEST_F(PickerTest, OkAndTheCloseBoxAnswerAndThePlacementIsKept)
{
    {
        frmSelHekitaiDlg dlg;
        dlg.SetStyle(5);
        dlg.SetID(2);
        // exec blocks until the dialog closes, so the answer has to be arranged before it.
        WhenModalShown([&](QWidget*) { ClickButton(&dlg, "OK"); });
        dlg.exec();
        // OK gives -1 here, whereas frmFloorDlg gives 1.
        EXPECT_EQ(dlg.ReturnValue, -1);
        EXPECT_EQ(dlg.Kigou(), "IW-2");
        // The size changes after exec has returned, so what is stored cannot be the size at the
        // moment OK was pressed. The block then destroys the dialog before the settings are read.
        dlg.resize(640, 300);
    }
    EXPECT_NE(GetPrivateProfileString("HekitaiSelect", "Window", "", 256, App().IniFile), "");
    frmSelHekitaiDlg again;
    // The size is back as soon as the dialog is constructed, before it is shown.
    EXPECT_EQ(again.size(), QSize(640, 300));
    again.SetStyle(5);
    again.SetID(1);
    WhenModalShown([&](QWidget*) { again.close(); });
    again.exec();
    EXPECT_EQ(again.ReturnValue, 0);
    EXPECT_EQ(again.Kigou(), "IW-1");  // still readable after the close box
}

TEST_F(PickerTest, EnterTakesTheSelectionUnlessCancelHasTheFocus)
{
    frmSelHekitaiDlg dlg;
    dlg.SetStyle(5);
    dlg.SetID(2);
    WhenModalShown([&](QWidget*) {
        dlg.lvwHekitai->setFocus();
        // Enter on the list accepts like OK. On the focused cancel button below, the same key has
        // to cancel, even with a type selected.
        PressKey(dlg.lvwHekitai, Qt::Key_Return);
    });
    dlg.exec();
    EXPECT_EQ(dlg.ReturnValue, -1);

    frmSelHekitaiDlg cancelled;
    cancelled.SetStyle(5);
    cancelled.SetID(2);
    WhenModalShown([&](QWidget*) {
        cancelled.cmdCancel->setFocus();
        PressKey(cancelled.cmdCancel, Qt::Key_Return);
    });
    cancelled.exec();
    EXPECT_EQ(cancelled.ReturnValue, 0);
}
