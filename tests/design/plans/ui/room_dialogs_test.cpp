// The room dialogs of the plan editor, shown modally over a fake editor:
// the air-conditioned room, the atrium and courtyard name, the machine room
// and the shaft.
#include "base/ByteLength.h"
#include "core/records/SystemRecords.h"
#include "design/plans/HeimenzuCells.h"
#include "design/plans/frmRoomDialogs.h"
#include "design/plans/frmSetKikaishitu.h"
#include "core/modVrkBukkenUtilities.h"
#include "design/plans/frmSetKuucyoushitu.h"
#include "design/plans/frmSetOtherShitu.h"
#include "design/plans/frmSetShaft.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/FakePlanEditor.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using vrktest::FakePlanEditor;
using vrktest::ProjectFixture;
namespace fs = std::filesystem;

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i).left(6).trimmed();
    return items;
}

class RoomDialogsTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().PlanEditorProject().NamedShituYouto(1, 1, "事務室").NamedShituYouto(2, 5, "会議室");
        Build().EditShituYouto(2, [](ShituYoutoRecord& r) {
            r.UntenJikan1.SetInt(9);
            r.UntenJikan2.SetInt(21);
        });
        for (int plan : {2, 3})
            for (const char* name : {"SYSTEM.WK", "KEITOU.WK", "HEIMENZ4.WK"})
                fs::copy_file(WorkPath(std::string(name) + "1"), WorkPath(name + std::to_string(plan)));
        ShowWindow(&owner);
    }
    QWidget owner;
    FakePlanEditor editor;
};

TEST_F(RoomDialogsTest, AirConditionedRoomOffersItsFloorsSystemsAndOutdoorAir)
{
    // 2F keeps only distributed units: the AC units of the roof, B1F and 1F
    // (single storeys) are offered too, never the 3-5F row's.
    Build().EditKeitou(1, 2, 0, [](KeitouRecord& r) { r.KuucyoukiKubun.SetInt(2); });
    editor.FloorID = 2;
    RoomDialogs dialogs(editor, &owner);
    frmSetKuucyoushitu* dlg = dialogs.Kuucyoushitu();
    ASSERT_NE(dlg, nullptr);
    dlg->SetKuucyoukiKeitou(1, 2, 2, 0);
    WhenModalShown([&](QWidget* shown) {
        ShowWindow(shown);
        EXPECT_EQ(dlg->windowTitle(), U("空調室の設定"));
        EXPECT_EQ(Items(dlg->cmbKuucyoukiKeitou), QStringList({"[ 201]", "[ 202]", "[RF01]", "[B101]", "[ 101]"}));
        EXPECT_EQ(dlg->cmbKuucyoukiKeitou->currentIndex(), 1);
        // A fixed-pitch face lines the labels' parts up.
        EXPECT_EQ(dlg->cmbKuucyoukiKeitou->font().family(), dlg->cmbKeishiki->font().family());
        // Names only, the longest shown whole: an entry's codes are in its key.
        for (QComboBox* box : {dlg->cmbKuucyoukiKeitou, dlg->cmbGaicyoukiKeitou}) {
            for (int i = 0; i < box->count(); ++i) {
                const std::string text = box->itemText(i).toStdString();
                EXPECT_LE(GetByteLength(text), 50) << text;
                EXPECT_EQ(text, RTrim(text));
            }
            box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
        }
        EXPECT_EQ(dlg->cmbGaicyoukiKeitou->itemText(0), U("(天井扇)"));
        EXPECT_EQ(dlg->cmbGaicyoukiKeitou->itemText(1), U("(全熱交換器)"));
        dlg->cmbGaicyoukiKeitou->setCurrentIndex(1);
        dlg->cmbKuucyoukiKeitou->setCurrentIndex(2);  // the roof's AC unit
        EXPECT_EQ(dlg->cmbGaicyoukiKeitou->itemText(0), U("(空調系統に含む)"));
        dlg->cmbKuucyoukiKeitou->setCurrentIndex(0);
        dlg->cmbGaicyoukiKeitou->setCurrentIndex(1);
        dlg->cmdOk->click();
    });
    ASSERT_TRUE(dlg->Run(QPoint(40, 40)));
    int16_t f = 9, id = 9, type = 9;
    dlg->GetKuucyoukiKeitou(1, f, id, type);
    EXPECT_EQ(std::make_tuple(f, id), std::make_tuple(int16_t(2), int16_t(1)));
    dlg->GetGaicyoukiKeitou(1, f, id);
    EXPECT_EQ(std::make_tuple(f, id), std::make_tuple(int16_t(0), int16_t(-1)));

    // A floor with an AC unit of its own offers only its own; a system with
    // an outdoor-air provider shows that list disabled on its first entry.
    dialogs.AfterKeitouEdit();
    Build().KeitouAir(1, 1, 0, 1, 3, false);
    editor.FloorID = 1;
    dlg = dialogs.Kuucyoushitu();
    ASSERT_NE(dlg, nullptr);
    dlg->SetKuucyoukiKeitou(1, 1, 1, 0);
    WhenModalShown([&](QWidget* shown) {
        ShowWindow(shown);
        EXPECT_EQ(Items(dlg->cmbKuucyoukiKeitou), QStringList({"[ 101]", "[ 102]"}));
        EXPECT_FALSE(dlg->cmbGaicyoukiKeitou->isEnabled());
        EXPECT_EQ(dlg->cmbGaicyoukiKeitou->currentIndex(), 0);
        dlg->cmdCancel->click();
    });
    EXPECT_FALSE(dlg->Run(QPoint(40, 40)));
}

// A room whose system was taken away (the system editor's deletion) opens
// with no system chosen and keeps none at OK: the first entry is a value the
// user never chose. Choosing one fills the unit types and outdoor air.
TEST_F(RoomDialogsTest, ARoomWithoutItsSystemShowsNoneUntilOneIsChosen)
{
    editor.FloorID = 1;
    RoomDialogs dialogs(editor, &owner);
    frmSetKuucyoushitu* dlg = dialogs.Kuucyoushitu();
    ASSERT_NE(dlg, nullptr);
    dlg->SetKuucyoukiKeitou(1, 0, 0, 0);
    dlg->SetGaicyoukiKeitou(1, 1, 3);
    WhenModalShown([&](QWidget* shown) {
        ShowWindow(shown);
        EXPECT_EQ(dlg->cmbKuucyoukiKeitou->count(), 2);
        EXPECT_EQ(dlg->cmbKuucyoukiKeitou->currentIndex(), -1);
        EXPECT_EQ(dlg->cmbKuucyoukiKeitou->currentText(), QString());
        EXPECT_EQ(dlg->cmbKeishiki->count(), 0);
        EXPECT_EQ(dlg->cmbGaicyoukiKeitou->count(), 0);
        dlg->cmdOk->click();
    });
    ASSERT_TRUE(dlg->Run(QPoint(40, 40)));
    int16_t f = 9, id = 9, type = 9;
    dlg->GetKuucyoukiKeitou(1, f, id, type);
    EXPECT_EQ(std::make_tuple(f, id, type), std::make_tuple(int16_t(0), int16_t(0), int16_t(0)));
    dlg->GetGaicyoukiKeitou(1, f, id);
    EXPECT_EQ(std::make_tuple(f, id), std::make_tuple(int16_t(1), int16_t(3)));

    WhenModalShown([&](QWidget* shown) {
        ShowWindow(shown);
        dlg->cmbKuucyoukiKeitou->setCurrentIndex(1);  // 1F's distributed units
        EXPECT_GT(dlg->cmbKeishiki->count(), 0);
        // The room keeps the outdoor-air system it had, which they offer.
        EXPECT_EQ(dlg->cmbGaicyoukiKeitou->currentData().toInt(), MakeLong(1, 3));
        dlg->cmdOk->click();
    });
    ASSERT_TRUE(dlg->Run(QPoint(40, 40)));
    dlg->GetKuucyoukiKeitou(1, f, id, type);
    EXPECT_EQ(std::make_tuple(f, id), std::make_tuple(int16_t(1), int16_t(2)));
    EXPECT_GT(type, 0);
    dlg->GetGaicyoukiKeitou(1, f, id);
    EXPECT_EQ(std::make_tuple(f, id), std::make_tuple(int16_t(1), int16_t(3)));
}

// A room moved to another system keeps its type and outdoor-air system
// where the system offers them; what it cannot keep is named at OK, with
// before and after, and nothing at Cancel. Moved and back, nothing is lost.
TEST_F(RoomDialogsTest, ARoomMovedKeepsWhatTheSystemOffersAndOkNamesTheRest)
{
    // 1F's air handler (1, 1) takes its outdoor air from (1, 3): its rooms' cells are locked.
    Build().KeitouAir(1, 1, 0, 1, 3, false);
    editor.FloorID = 1;
    RoomDialogs dialogs(editor, &owner);
    frmSetKuucyoushitu* dlg = dialogs.Kuucyoushitu();
    ASSERT_NE(dlg, nullptr);
    const struct {
        const char* what;
        int to;  // the list's entry chosen, then back to the room's own (-1: not back)
        bool ok;
        const char* named;
    } cases[] = {
        {"moved and back", 1, true, ""},
        {"moved, cancelled", -1, false, ""},
        {"moved", -1, true, "プラン１ で別の空調系統に移した次の室は、移した先の系統にない設定を変えました。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dlg->SetKuucyoukiKeitou(1, 1, 2, 2);  // 1F's distributed units, type 2
        dlg->SetGaicyoukiKeitou(1, 0, -1);    // (全熱交換器)
        ScriptedPrompts said;
        WhenModalShown([&](QWidget* shown) {
            ShowWindow(shown);
            ASSERT_EQ(dlg->cmbKuucyoukiKeitou->currentIndex(), 1);
            dlg->cmbKuucyoukiKeitou->setCurrentIndex(0);
            EXPECT_FALSE(dlg->cmbGaicyoukiKeitou->isEnabled());
            if (c.to >= 0) {
                dlg->cmbKuucyoukiKeitou->setCurrentIndex(c.to);
                EXPECT_EQ(dlg->cmbKeishiki->currentIndex(), 1) << "the type comes back";
                EXPECT_EQ(dlg->cmbGaicyoukiKeitou->currentData().toInt(), MakeLong(0, -1));
            }
            (c.ok ? dlg->cmdOk : dlg->cmdCancel)->click();
        });
        if (*c.named) said.AnswerMsgBox(std::string(c.named) + "\r\n    " + dlg->ShituName() +
                                            " 外調機系統 (全熱交換器) → (空調系統に含む)",
                                        vb::vbOK);
        EXPECT_EQ(dlg->Run(QPoint(40, 40)), c.ok);
    }
}

TEST_F(RoomDialogsTest, AirConditionedRoomUsesHoursChecksTabsAndCloseBox)
{
    RoomDialogs dialogs(editor, &owner);
    frmSetKuucyoushitu* dlg = dialogs.Kuucyoushitu();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->tabPlan->count(), 3);
    EXPECT_EQ(dlg->tabPlan->tabText(1), U("プラン２"));
    dlg->SelectShituYouto(5);
    EXPECT_EQ(dlg->txtShituName->text(), U("会議室"));
    EXPECT_EQ(dlg->txtUntenJikan[1]->text(), QStringLiteral("21"));
    dlg->lblMenseki->setText(QStringLiteral("40.0"));
    // Walls: outside and courtyard (row 3) and courtyard alone (row 5).
    dlg->ssHekitaiMenseki->SetText(1, 3, "30.0");
    dlg->ssHekitaiMenseki->SetText(1, 5, "10.0");
    dlg->ssHekitaiMenseki->SetText(5, 3, "26.0");
    dlg->ssHekitaiMenseki->SetText(5, 5, "4.0");
    for (QCheckBox* box : {dlg->chkYane, dlg->chkPiroty, dlg->chkChikaheki, dlg->chkDomayuka})
        frmSetKuucyoushitu::SetFlag(box, box == dlg->chkChikaheki || box == dlg->chkDomayuka ? 1 : 0);
    EXPECT_EQ(dlg->lblChikaheki->text(), QStringLiteral("26.0"));
    EXPECT_EQ(dlg->lblDomayuka->text(), QStringLiteral("30.0"));
    EXPECT_EQ(dlg->ssHekitaiMenseki->GetText(1, 1), "10.0");

    WhenModalShown([&](QWidget* shown) {
        ShowWindow(shown);
        // Checking 屋根 clears 地下壁周長: label "-", the outside walls shown.
        dlg->chkYane->click();
        EXPECT_EQ(dlg->chkChikaheki->checkState(), Qt::Unchecked);
        EXPECT_EQ(dlg->lblChikaheki->text(), QStringLiteral("-"));
        EXPECT_EQ(dlg->lblYane->text(), QStringLiteral("40.0"));
        EXPECT_EQ(dlg->ssHekitaiMenseki->GetText(1, 1), "30.0");
        EXPECT_TRUE(dlg->ssHekitaiMenseki->isRowHidden(2));

        // The use applied last keeps a typed name; another use replaces it.
        dlg->txtShituName->setText(U("会議室A"));
        dlg->SelectShituYouto(5);
        EXPECT_EQ(dlg->txtShituName->text(), U("会議室A"));
        dlg->SelectShituYouto(1);
        EXPECT_EQ(dlg->txtShituName->text(), U("事務室"));
        EXPECT_EQ(dlg->txtUntenJikan[0]->text(), QStringLiteral("8"));

        // "25" is refused whole as the box is left (never the 2 before the 5);
        // an emptied box becomes "0" on leaving.
        QLineEdit* from = dlg->txtUntenJikan[0];
        from->setFocus();
        from->selectAll();
        TypeInto(from, QStringLiteral("25"));
        EXPECT_EQ(from->text(), QStringLiteral("25"));
        dlg->txtShituCount->setFocus();
        ProcessEvents();
        EXPECT_EQ(from->text(), QStringLiteral("8"));
        from->setFocus();
        from->clear();
        dlg->txtShituCount->setFocus();
        ProcessEvents();
        EXPECT_EQ(from->text(), QStringLiteral("0"));

        // A tab change, then the close box.
        dlg->tabPlan->setCurrentIndex(1);
        EXPECT_EQ(editor.PlanNum, 2);
        EXPECT_FALSE(CloseWindow(dlg));
    });
    EXPECT_FALSE(dlg->Run(QPoint(40, 40)));
    EXPECT_EQ(editor.PlanNum, 2);
    // Still loaded: the next showing keeps the lists and the use applied last.
    EXPECT_EQ(dialogs.Kuucyoushitu(), dlg);
    EXPECT_EQ(dlg->cmbShituYouto->count(), 2);
    EXPECT_EQ(dlg->Model().AppliedShituYoutoID(), 1);
}

TEST_F(RoomDialogsTest, AtriumFirstSettingAndAMasterThatCannotBeRead)
{
    RoomDialogs dialogs(editor, &owner);
    frmSetOtherShitu& other = dialogs.OtherShitu();
    other.SetRoom(3, false, "");
    WhenModalShown([&](QWidget* shown) {
        ShowWindow(shown);
        EXPECT_EQ(other.windowTitle(), U("吹抜の設定"));
        EXPECT_EQ(other.txtShituName->text(), U("吹抜"));
        TypeInto(other.txtShituName, QStringLiteral("1  "));
        other.cmdOk->click();
    });
    ASSERT_TRUE(other.Run(QPoint(10, 10)));
    EXPECT_EQ(other.ShituName(), "吹抜1");
    other.SetRoom(4, true, "中庭北");
    EXPECT_EQ(other.windowTitle(), U("中庭の設定"));
    EXPECT_EQ(other.txtShituName->text(), U("中庭北"));

    fs::remove(MasterPath());
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("", vb::vbOK);
    EXPECT_EQ(dialogs.Kuucyoushitu(), nullptr);
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbCritical);
}

TEST_F(RoomDialogsTest, MachineRoomShowsRoomsInBlackAndGreyAndWritesTheVisitedPlans)
{
    for (int plan : {1, 2}) {
        Build().EditKeitou(plan, 1, 0, [](KeitouRecord& r) { r.KikaishituNo.SetText("-"); });
        Build().EditKeitou(plan, 1, 2, [](KeitouRecord& r) { r.KikaishituNo.SetInt(2); });
    }
    const std::string plan3 = ReadFile(WorkPath("KEITOU.WK3")) + ReadFile(WorkPath("HEIMENZ4.WK3"));
    RoomDialogs dialogs(editor, &owner);
    frmSetKikaishitu& dlg = dialogs.Kikaishitu();
    dlg.SetRoom(1, "機械室(1)");
    WhenModalShown([&](QWidget* shown) {
        ShowWindow(shown);
        vaSpread* units = dlg.grids[0];
        EXPECT_EQ(dlg.windowTitle(), U("機械室の設定"));
        EXPECT_EQ(units->GetText(4, 0), "機械室");
        EXPECT_EQ(units->GetText(4, 1), "1");
        EXPECT_EQ(units->GetText(4, 2), "2");
        EXPECT_EQ(units->ActiveCol(), 4);
        // This room's row black, room 2's grey; only the grey one may move.
        EXPECT_FALSE(dlg.buttons[0]->isEnabled());
        ClickCell(units, 4, 2);
        EXPECT_TRUE(dlg.buttons[0]->isEnabled());
        // The active cell never leaves the number column.
        ClickCell(units, 1, 1);
        EXPECT_EQ(units->ActiveCol(), 4);
        EXPECT_EQ(units->ActiveRow(), 2);
        // Number cells take no typing.
        TypeIntoCell(units, 4, 2, QStringLiteral("7"));
        PressKey(units, Qt::Key_Return);
        EXPECT_EQ(units->GetText(4, 2), "2");
        DoubleClickCell(units, 4, 2);
        EXPECT_EQ(units->GetText(4, 2), "1");
        EXPECT_FALSE(dlg.buttons[0]->isEnabled());

        dlg.tabPlan->setCurrentIndex(1);
        EXPECT_EQ(units->GetText(4, 2), "2");
        ClickCell(units, 4, 2);
        dlg.buttons[0]->click();
        dlg.cmdOk->click();
    });
    ASSERT_TRUE(dlg.Run(QPoint(40, 40)));
    EXPECT_EQ(dlg.TypeID(), 1);
    EXPECT_EQ(dlg.ShituName(), "機械室(1)");
    EXPECT_EQ(editor.PlanNum, 2);
    for (const char* plan : {"KEITOU.WK1", "KEITOU.WK2"}) {
        EXPECT_EQ(Read<KeitouRecord>(plan, SystemRecords::Keitou(1, 0)).KikaishituNo.Text(), "  1") << plan;
        EXPECT_EQ(Read<KeitouRecord>(plan, SystemRecords::Keitou(1, 2)).KikaishituNo.Text(), "  1") << plan;
    }
    EXPECT_EQ(ReadFile(WorkPath("KEITOU.WK3")) + ReadFile(WorkPath("HEIMENZ4.WK3")), plan3);
}

TEST_F(RoomDialogsTest, ShaftSetsADuctOfAnotherFloor)
{
    editor.FloorID = 2;
    RoomDialogs dialogs(editor, &owner);
    frmSetShaft& dlg = dialogs.Shaft();
    dlg.SetRoom(2, "ｼｬﾌﾄ(2)");
    WhenModalShown([&](QWidget* shown) {
        ShowWindow(shown);
        EXPECT_EQ(dlg.windowTitle(), U("シャフトの設定"));
        EXPECT_EQ(dlg.fram[1]->title(), U("ダクト"));
        vaSpread* ducts = dlg.grids[1];
        EXPECT_TRUE(ducts->isColumnHidden(4));
        EXPECT_TRUE(ducts->isColumnHidden(5));
        EXPECT_EQ(ducts->GetText(1, 1).substr(0, 6), "[RF01]");
        EXPECT_EQ(ducts->GetText(4, 1), "-");
        EXPECT_TRUE(dlg.buttons[1]->isEnabled());
        dlg.buttons[1]->click();
        EXPECT_EQ(ducts->GetText(4, 1), "2");
        dlg.cmdOk->click();
    });
    ASSERT_TRUE(dlg.Run(QPoint(40, 40)));
    const auto cells = Read<HeimenzuFloorRecord>("HEIMENZ4.WK1", 3);
    EXPECT_EQ(heimenzucells::ShaftNo(cells, 0, 1), 2);
}

// The wall-area grid's rows grow to the font in use: both rows (walls and
// glass) show whole, and what lies below the grid moves down with it.
TEST_F(RoomDialogsTest, TheWallGridShowsBothRowsWholeAndNothingOverlapsIt)
{
    RoomDialogs dialogs(editor, &owner);
    frmSetKuucyoushitu* dlg = dialogs.Kuucyoushitu();
    ASSERT_NE(dlg, nullptr);
    ShowWindow(dlg);
    ProcessEvents();
    vaSpread* g = dlg->ssHekitaiMenseki;
    ASSERT_FALSE(g->isRowHidden(1));
    EXPECT_GE(g->viewport()->height(), g->rowHeight(0) + g->rowHeight(1)) << "the glass row is not cut";
    EXPECT_GE(g->rowHeight(1), QFontMetrics(g->font()).height());
    int columns = g->verticalHeader()->width();
    for (int c = 0; c < g->columnCount(); ++c) columns += g->columnWidth(c);
    EXPECT_GE(g->viewport()->width() + g->verticalHeader()->width(), columns);
    const QRect grid = g->geometry();
    for (QWidget* below : std::initializer_list<QWidget*>{dlg->chkYane, dlg->chkPiroty, dlg->lblYane})
        EXPECT_GE(below->y(), grid.bottom()) << below->objectName().toStdString();
    // Everything stays inside the dialog.
    for (QWidget* w : {static_cast<QWidget*>(dlg->cmbGaicyoukiKeitou), static_cast<QWidget*>(dlg->tabPlan)}) {
        const QRect r(w->mapTo(dlg, QPoint(0, 0)), w->size());
        EXPECT_TRUE(dlg->rect().contains(r)) << w->objectName().toStdString();
    }
    dlg->hide();
}

// Esc cancels each room dialog from every control the keyboard reaches,
// the read-only grids included.
// A room whose use or holiday pattern the lists lack (a use of its user's
// own table, 99): the dialog shows the number and reads it back unchanged,
// so OK without a pick keeps it; a pick replaces it, and the next room
// starts without it.
TEST_F(RoomDialogsTest, AStoredValueTheListsLackIsKeptUntilAnEntryIsPicked)
{
    RoomDialogs dialogs(editor, &owner);
    frmSetKuucyoushitu* dlg = dialogs.Kuucyoushitu();
    ASSERT_NE(dlg, nullptr);
    dlg->SelectShituYouto(99);
    dlg->SelectKyuujitu(99);
    EXPECT_EQ(dlg->cmbShituYouto->currentIndex(), -1);
    EXPECT_EQ(dlg->cmbShituYouto->placeholderText(), U("(99) 一覧にありません"));
    EXPECT_EQ(dlg->ShituYoutoID(), 99);
    EXPECT_EQ(dlg->KyuujituID(), 99);
    dlg->cmbShituYouto->setCurrentIndex(dlg->cmbShituYouto->findData(5));
    EXPECT_EQ(dlg->ShituYoutoID(), 5);
    EXPECT_EQ(dlg->KyuujituID(), 99);
    dlg->SelectShituYouto(5);
    dlg->SelectKyuujitu(0);
    EXPECT_EQ(dlg->ShituYoutoID(), 5);
    EXPECT_EQ(dlg->KyuujituID(), 0);
    EXPECT_TRUE(dlg->cmbKyuujitu->placeholderText().isEmpty());
}

TEST_F(RoomDialogsTest, EscCancelsEveryRoomDialogFromEveryControl)
{
    RoomDialogs dialogs(editor, &owner);
    frmSetKuucyoushitu* kuucyoushitu = dialogs.Kuucyoushitu();
    ASSERT_NE(kuucyoushitu, nullptr);
    dialogs.Kikaishitu().SetRoom(1, "機械室(1)");
    dialogs.Shaft().SetRoom(2, "ｼｬﾌﾄ(2)");
    dialogs.OtherShitu().SetRoom(3, false, "");
    frmRoomDialog* all[] = {kuucyoushitu, &dialogs.Kikaishitu(), &dialogs.Shaft(), &dialogs.OtherShitu()};
    for (frmRoomDialog* dlg : all) {
        SCOPED_TRACE(dlg->objectName().toStdString());
        // The controls Tab reaches, in its order, found at the first showing.
        QList<QPointer<QWidget>> controls;
        for (int i = 0; i == 0 || i < controls.size(); ++i) {
            WhenModalShown([&](QWidget* shown) {
                ShowWindow(shown);
                if (controls.isEmpty()) {
                    for (QWidget* w = dlg->nextInFocusChain(); w != dlg; w = w->nextInFocusChain())
                        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && w->window() == dlg)
                            controls << w;
                }
                QWidget* target = i < controls.size() ? controls[i].data() : nullptr;
                if (!target) {
                    dlg->reject();
                    return;
                }
                target->setFocus(Qt::TabFocusReason);
                PressKey(target, Qt::Key_Escape);
                if (dlg->isVisible()) {
                    ADD_FAILURE() << "Esc ignored in " << target->objectName().toStdString() << " "
                                  << target->metaObject()->className();
                    dlg->reject();
                }
            });
            EXPECT_FALSE(dlg->Run(QPoint(40, 40)));
            EXPECT_FALSE(dlg->ReturnValue);
        }
        EXPECT_GE(controls.size(), 2);
        if (dlg == kuucyoushitu) {
            bool grid = false;
            for (const auto& w : controls) grid = grid || (w && w->objectName() == QStringLiteral("ssHekitaiMenseki"));
            EXPECT_TRUE(grid) << "the wall-area grid is reached";
        }
    }
}

}  // namespace
