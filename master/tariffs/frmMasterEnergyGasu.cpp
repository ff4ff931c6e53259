/*
 * Runs the gas-tariff window by tying four grids, four period boxes, a unit list and two option
 * buttons to model_, which holds the values and the loaded combination of supplier, region,
 * contract kind and period. An edited cell hands its text to the model and is then rewritten from
 * it. A change of combination goes through MoveTo, which works on a database copy and redraws; a
 * cleared entry goes through Cascade before that. Where the code itself places a cursor or checks
 * a button for display, signals are blocked so the handlers do not start a move of their own.
 */
#include "master/tariffs/frmMasterEnergyGasu.h"

#include "base/ByteLength.h"
#include "master/base/modVrkMasterUtility.h"
#include "master/tariffs/TariffGridsQt.h"
#include "platform/KeyCodes.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/DropDownList.h"
#include "platform/qt/vaSpread.h"

#include <QComboBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace vrkm {

namespace {
using dialogunits::Q;
constexpr int kLeft = 120;
constexpr int kTop = 120;
// The 2400 is the width of the supplier name column set in BuildTop, so the two change together.
// The sum is 120 + 450 + 2400 + 240 = 3210 twips.
constexpr int kRight = kLeft + 450 + 2400 + 240;
// 960 twips. The period frame runs from 120 to 780, which leaves 180 above the lower grids.
constexpr int kGridsTop = kTop + 840;
}  // namespace

// The order is fixed: BuildRates reads the finished geometry of the region and contract grids that
// BuildTop makes.
frmMasterEnergyGasu::frmMasterEnergyGasu(QWidget* parent) : MasterEditor(QStringLiteral("ガス料金"), parent)
{
    setObjectName(QStringLiteral("frmMasterEnergyGasu"));
    BuildTop();
    BuildRates();
}

// Each selection grid answers LeaveCell by taking the loaded combination, replacing its own part
// with the new row and passing the result to MoveTo.
void frmMasterEnergyGasu::BuildTop()
{
    QWidget* body = Body();
    std::vector<TariffColumn> supplierCols{{"供給会社", 2400, false, GasuModel::kNameBytes}};
    for (int c = 2; c <= 5; ++c) supplierCols.push_back({"", 600, true, 10});
    vaSpread* s = ssKyoukyuKaisya = MakeTariffGrid(body, "ssKyoukyuKaisya", GasuModel::kSuppliers, supplierCols);
    // The hidden columns still receive the model's text in Load.
    for (int c = 2; c <= 5; ++c) s->SetColHidden(c, true);
    PlaceTariffGrid(s, kLeft, kTop, 540);
    FollowFocus(s, true);
    connect(s, &vaSpread::LeaveCell, this, [this](int, int, int newCol, int newRow, bool* cancel) {
        if (newCol < 1 || newRow < 1) return;  // the grid loses the focus
        const GasuModel::Selection at = model_.Loaded();
        // A refused or failed move cancels the cell change, so the cursor stays on the supplier
        // that is still loaded.
        if (!MoveTo({newRow, at.c, at.k, at.p})) *cancel = true;
    });
    connect(s, &vaSpread::Change, this, [this, s](int col, int row) {
        if (col != 1) return;
        // The deletion runs only when the model reports that this edit calls for it. The zeros
        // leave region and contract kind unnamed, so the supplier alone picks what goes. If it
        // fails, the move below is skipped.
        if (model_.EndSupplierEdit(row, s->GetText(col, row)) && !Cascade(row, 0, 0)) return;
        s->SetText(col, row, model_.SupplierText(col, row));
        const GasuModel::Selection at = model_.Loaded();
        MoveTo({row, at.c, at.k, at.p});
    });
    connect(s, &vaSpread::KeyDown, this, [this, s](int* keyCode, int) {
        // Enter passes the focus on only from a filled cell that is not being edited; otherwise
        // the key is left to the grid.
        if (*keyCode != vbKeyReturn || s->EditMode() || Trim(s->GetText(s->ActiveCol(), s->ActiveRow())).empty())
            return;
        *keyCode = 0;
        focusNextChild();
    });

    framKikan = new QGroupBox(Q("期間"), body);
    framKikan->setObjectName(QStringLiteral("framKikan"));
    framKikan->setGeometry(dialogunits::TwipsRect(kRight, kTop, 5400, 660));
    const char* names[4] = {"txtKikan_0", "txtKikan_1", "txtKikan_2", "txtKikan_3"};
    // Each pass builds one period as a start and an end month: pass 0 makes boxes 0 and 1 at x =
    // 120, pass 1 makes boxes 2 and 3 at x = 2820. The last label then ends at 2820 + 2250 + 300 =
    // 5370, just inside the frame's 5400.
    for (int i = 0; i < 2; ++i) {
        const int x = 120 + i * 2700;
        lblKikanKisetu[i] = MakeTariffLabel(framKikan, i ? "lblKikanKisetu_1" : "lblKikanKisetu_0",
                                            i ? "冬期:" : "その他期:", QRect(x, 270, 900, 255));
        txtKikan[2 * i] = MakeTariffBox(framKikan, names[2 * i], QRect(x + 900, 240, 420, 285), 2);
        lblStartMonth[i] = MakeTariffLabel(framKikan, i ? "lblStartMonth_1" : "lblStartMonth_0", "月～",
                                           QRect(x + 1350, 270, 450, 255));
        txtKikan[2 * i + 1] = MakeTariffBox(framKikan, names[2 * i + 1], QRect(x + 1800, 240, 420, 285), 2);
        lblEndMonth[i] =
            MakeTariffLabel(framKikan, i ? "lblEndMonth_1" : "lblEndMonth_0", "月", QRect(x + 2250, 270, 300, 255));
    }
    for (int i = 0; i < 4; ++i) {
        QLineEdit* box = txtKikan[i];
        TextBoxEvents e;
        e.GotFocus = [this, box, i] {
            // Remembered so that closing or saving can finish a box that has not yet lost the
            // focus.
            focusedBox_ = i;
            model_.FocusBox(i);
            box->selectAll();
        };
        e.LostFocus = [this, i] { LeaveBox(i); };
        e.KeyDown = [this](int& code, int) {
            if (code != vbKeyReturn) return;
            code = 0;
            focusNextChild();
        };
        // Enter is dropped here as well as in KeyDown, so it does not reach the month filter.
        e.KeyPress = [box](int& key) {
            if (key == vbKeyReturn) {
                key = 0;
                return;
            }
            FilterGridKey(GasuModel::MonthRule(), EditStateOf(box), key);
        };
        InstallTextBoxEvents(box, std::move(e));
    }

    vaSpread* c = ssChiku = MakeTariffGrid(body, "ssChiku", GasuModel::kRows,
                                           {{"地区 [MJ/h]", 1300, true, GasuModel::RegionRule().maxChars}});
    PlaceTariffGrid(c, kRight, kGridsTop, 540);
    FollowFocus(c, true);
    ReplaceNumbersFrom(c, 1);
    connect(c, &vaSpread::LeaveCell, this, [this](int, int, int newCol, int newRow, bool* cancel) {
        if (newCol < 1 || newRow < 1) return;
        const GasuModel::Selection at = model_.Loaded();
        if (!MoveTo({at.g, newRow, at.k, at.p})) *cancel = true;
    });
    connect(c, &vaSpread::Change, this, [this, c](int col, int row) {
        const GasuModel::Selection at = model_.Loaded();
        // Clearing a region deletes under the loaded supplier with the contract kind left at 0.
        if (model_.EndRegionEdit(row, c->GetText(col, row)) && !Cascade(at.g, row, 0)) return;
        c->SetText(col, row, model_.RegionText(row));
        MoveTo({at.g, row, at.k, at.p});
    });
    connect(c, &vaSpread::KeyPress, this, [c](int* keyAscii) {
        if (!c->EditMode()) return;
        FilterGridKey(GasuModel::RegionRule(), {c->EditText(), c->EditSelStart(), c->EditSelLength()}, *keyAscii);
    });

    vaSpread* k = ssKeiyakuSyurui =
        MakeTariffGrid(body, "ssKeiyakuSyurui", GasuModel::kRows,
                       {{"契約種類", 1800, false, GasuModel::kContractBytes},
                        {"適用条件", 3600, false, GasuModel::kConditionBytes},
                        {"", 300, true, 1},
                        {"", 300, true, 1}});
    // Columns 3 and 4 carry model text out of sight; ShowSupplierData fills them and the Change
    // handler below ignores them.
    k->SetColHidden(3, true);
    k->SetColHidden(4, true);
    // The 1300 repeats the region column's width, so this grid starts at 3210 + 450 + 1300 + 240 =
    // 5200 twips.
    PlaceTariffGrid(k, kRight + 450 + 1300 + 240, kGridsTop, 540);
    FollowFocus(k, true);
    connect(k, &vaSpread::LeaveCell, this, [this](int, int, int newCol, int newRow, bool* cancel) {
        if (newCol < 1 || newRow < 1) return;
        const GasuModel::Selection at = model_.Loaded();
        if (!MoveTo({at.g, at.c, newRow, at.p})) *cancel = true;
    });
    connect(k, &vaSpread::Change, this, [this, k](int col, int row) {
        if (col > 2) return;
        const GasuModel::Selection at = model_.Loaded();
        if (model_.EndContractEdit(col, row, k->GetText(col, row)) && !Cascade(at.g, 0, row)) return;
        k->SetText(col, row, model_.ContractText(col, row));
        MoveTo({at.g, at.c, row, at.p});
    });
    connect(k, &vaSpread::KeyDown, this, [k](int* keyCode, int) {
        // The reverse of the supplier grid: here Enter acts on an empty cell, and opens it for
        // editing.
        if (*keyCode != vbKeyReturn || k->EditMode() || !k->GetText(k->ActiveCol(), k->ActiveRow()).empty()) return;
        *keyCode = 0;
        k->SetEditMode(true);
    });
}

// Builds the frame from the inside out: it is first moved below the upper grids and gets its size
// only after the block grid in it has been placed.
void frmMasterEnergyGasu::BuildRates()
{
    fram = new QGroupBox(Q("料金"), Body());
    fram->setObjectName(QStringLiteral("fram"));
    // Below the region and contract grids as they came out on this screen.
    const int top = std::max(ssChiku->geometry().bottom(), ssKeiyakuSyurui->geometry().bottom()) + dialogunits::Py(240);
    fram->move(dialogunits::Px(kRight), top);
    for (int i = 0; i < 2; ++i) {
        auto* option = optRyoukinKikan[i] = new QRadioButton(Q(i ? "冬期料金" : "その他期料金"), fram);
        option->setObjectName(QString::fromLatin1(i ? "optRyoukinKikan_1" : "optRyoukinKikan_0"));
        option->setGeometry(dialogunits::TwipsRect(120 + i * 1800, 270, 1700, 285));
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            // Both buttons emit toggled when the choice changes; only the one switched on starts a
            // move. Button 0 stands for period 1 and button 1 for period 2.
            if (!on) return;
            const GasuModel::Selection at = model_.Loaded();
            if (!MoveTo({at.g, at.c, at.k, i + 1})) {
                // After a refused move the other button is checked again. Its signal is blocked,
                // as it would otherwise ask for a second move.
                const QSignalBlocker quiet(optRyoukinKikan[1 - i]);
                optRyoukinKikan[1 - i]->setChecked(true);
            }
        });
    }
    MakeTariffLabel(fram, "lblShiyouryouTani", "使用量単位:", QRect(4000, 300, 1100, 255));
    cmbShiyouryouTani = new QComboBox(fram);
    cmbShiyouryouTani->setObjectName(QStringLiteral("cmbShiyouryouTani"));
    for (const char* unit : GasuModel::kUnits) cmbShiyouryouTani->addItem(Q(unit));
    cmbShiyouryouTani->setGeometry(dialogunits::TwipsRect(5100, 240, 1300, 300));
    // Connected after the units are added, because the first item added to an empty combo box
    // already changes its index, and ssTanka does not exist at that point.
    connect(cmbShiyouryouTani, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) return;
        model_.SetUnit(index);
        ssTanka->SetText(2, 0, model_.BoundHeading());
    });

    vaSpread* t = ssTanka = MakeTariffGrid(fram, "ssTanka", GasuModel::kRows,
                                           {{"区分名", 1500, false, GasuModel::kBlockBytes},
                                            {"使用量 [m3/月] 以下", 1700, true, GasuModel::BlockRule(2).maxChars},
                                            {"定額 基本料金 [円/月]", 1500, true, GasuModel::BlockRule(3).maxChars},
                                            {"流量 基本料金 [円/m3･月]", 1500, true, GasuModel::BlockRule(4).maxChars},
                                            {"従量料金 [円/m3]", 1300, true, GasuModel::BlockRule(5).maxChars}});
    PlaceTariffGrid(t, 120, 660, 540);
    // The frame is sized from the grid as placed, plus a margin of 120 twips on the right and
    // below.
    fram->resize(t->x() + t->width() + dialogunits::Px(120), t->y() + t->height() + dialogunits::Py(120));
    FollowFocus(t, false);
    ReplaceNumbersFrom(t, 2);
    connect(t, &vaSpread::Change, this, [this, t](int col, int row) {
        model_.EndBlockEdit(col, row, t->GetText(col, row));
        // The whole row is written back, not just the edited cell, so that it shows what the model
        // holds after the edit.
        for (int c = 1; c <= 5; ++c) t->SetText(c, row, model_.BlockText(c, row));
    });
    connect(t, &vaSpread::LeaveCell, this, [this, t](int, int, int newCol, int newRow, bool* cancel) {
        if (newCol < 0 || newRow < 0) return;  // the grid loses the focus
        int col = newCol, row = newRow;
        // The model may refuse the target or change it through the references. If it turns column
        // 4 into column 2, the grid's own move is cancelled and the cursor is put on column 2
        // instead.
        if (!model_.BlockMoveTarget(col, row)) {
            *cancel = true;
        } else if (col != newCol) {
            *cancel = true;
            t->SetActiveCell(col, row);
        }
    });
    connect(t, &vaSpread::KeyPress, this, [t](int* keyAscii) {
        const int col = t->ActiveCol();
        // Column 1 holds the block name and takes any key; the others are filtered by the rule of
        // their column.
        if (!t->EditMode() || col < 2) return;
        FilterGridKey(GasuModel::BlockRule(col), {t->EditText(), t->EditSelStart(), t->EditSelLength()}, *keyAscii);
    });
}

// The model is loaded first, since every grid and box is filled from it. The supplier's own data
// comes before ShowAll, which shows the blocks of the loaded combination.
void frmMasterEnergyGasu::Load(dao::Database& copy)
{
    model_.Load(copy);
    for (int row = 1; row <= GasuModel::kSuppliers; ++row)
        for (int col = 1; col <= 5; ++col) ssKyoukyuKaisya->SetText(col, row, model_.SupplierText(col, row));
    {
        // Without the block, a LeaveCell raised here would run MoveTo in the middle of the load.
        const QSignalBlocker quiet(ssKyoukyuKaisya);
        ssKyoukyuKaisya->SetActiveCell(1, 1);
    }
    ShowSupplierData();
    ShowAll();
}

void frmMasterEnergyGasu::Save(dao::Database& copy)
{
    if (focusedBox_ >= 0) {
        // The box being edited counts as left, inside this step.
        const int box = focusedBox_;
        // Does the work of LeaveBox without its redrawing, and moves on the copy already handed in
        // instead of asking RunOnCopy for another through MoveTo.
        focusedBox_ = -1;
        model_.SetBoxText(box, SettledText(txtKikan[box]).toStdString());
        if (model_.LeaveBox(box).modeChanged && model_.WholeYear()) {
            const GasuModel::Selection at = model_.Loaded();
            // With the whole year as one period, period 2 is no longer offered, so the selection
            // goes back to period 1 before the store.
            model_.Move(copy, {at.g, at.c, at.k, 1});
        }
    }
    // Open edits end before the model is stored, so that their text is in it.
    for (vaSpread* g : {ssKyoukyuKaisya, ssChiku, ssKeiyakuSyurui, ssTanka})
        if (g->EditMode()) g->SetEditMode(false);
    model_.Save(copy);
}

// The order matters: cell edits end first, then the open box, and only then are the blocks
// checked, so the check sees the final values. A refusal ignores the event and the window stays
// open.
void frmMasterEnergyGasu::closeEvent(QCloseEvent* event)
{
    for (vaSpread* g : {ssKyoukyuKaisya, ssChiku, ssKeiyakuSyurui, ssTanka})
        if (g->EditMode()) g->SetEditMode(false);
    if (focusedBox_ >= 0) LeaveBox(focusedBox_);
    // Blocks stored out of the order they are shown in would come back in another.
    if (IsLoaded() && RefuseBlocks()) {
        event->ignore();
        return;
    }
    MasterEditor::closeEvent(event);
}

// An empty word from the model means there is nothing to refuse. Otherwise the message is shown
// and the focus goes to the block grid, where the values can be corrected.
bool frmMasterEnergyGasu::RefuseBlocks()
{
    const std::string word = model_.BlockRefusal();
    if (word.empty()) return false;
    MasterMsgBox(word, vb::vbExclamation);
    ssTanka->setFocus();
    return true;
}

void frmMasterEnergyGasu::resizeEvent(QResizeEvent* event)
{
    MasterEditor::resizeEvent(event);
    if (window()->isMinimized()) return;
    // The contract grid keeps the suppliers' margin on the right; its
    // conditions column takes the change.
    vaSpread* k = ssKeiyakuSyurui;
    const int right = width() - dialogunits::Px(kLeft);
    // In pixels, and negative when the window has become narrower; it is converted to twips before
    // being added to the column width.
    const int change = right - (k->x() + k->width());
    // A result of 600 twips or less is not applied at all, rather than cut off at a minimum. A
    // column of 3600 with a change worth -3100 would come to 500, so it stays at 3600.
    if (change != 0 && k->ColWidth(2) + dialogunits::ScreenTwips(this).TwipsX(change) > 600) {
        k->SetColWidth(2, k->ColWidth(2) + dialogunits::ScreenTwips(this).TwipsX(change));
    }
}

// The one way to another combination. It refuses blocks out of order, runs the model's move on a
// copy and redraws; on false nothing is redrawn, and callers put their own control back where
// needed.
bool frmMasterEnergyGasu::MoveTo(const GasuModel::Selection& to)
{
    // The blocks shown are stored as the move leaves them.
    if (!(model_.Target(to) == model_.Loaded()) && RefuseBlocks()) return false;
    // Taken before the move, because Move changes what Loaded returns.
    const int before = model_.Loaded().g;
    // Decides both how the copy is run and whether a failure is reported as one of saving or of
    // reading.
    const bool writes = model_.MoveWrites(to);
    if (!RunOnCopy(!writes, writes ? "の保存" : "の読込", [&](dao::Database& copy) { model_.Move(copy, to); }))
        return false;
    // Only for another supplier, since ShowSupplierData sets the region and contract cursors back
    // to the first row. Doing it for a new region would lose the row just chosen.
    if (model_.Loaded().g != before) ShowSupplierData();
    ShowAll();
    return true;
}

bool frmMasterEnergyGasu::Cascade(int g, int c, int k)
{
    if (!RunOnCopy(false, "の保存", [&](dao::Database& copy) { GasuModel::DeleteGasData(copy, g, c, k); })) return false;
    // The model follows only after the database step succeeded, so a failed deletion does not
    // leave it ahead of the stored data.
    model_.AfterCascade(c, k);
    return true;
}

// Refills what belongs to the supplier as a whole: regions, contract kinds, periods and the one-
// or two-period layout. The cursors are reset with signals blocked, as each LeaveCell would call
// MoveTo.
void frmMasterEnergyGasu::ShowSupplierData()
{
    for (int row = 1; row <= GasuModel::kRows; ++row) {
        ssChiku->SetText(1, row, model_.RegionText(row));
        for (int col = 1; col <= 4; ++col) ssKeiyakuSyurui->SetText(col, row, model_.ContractText(col, row));
    }
    for (vaSpread* g : {ssChiku, ssKeiyakuSyurui}) {
        const QSignalBlocker quiet(g);
        g->SetActiveCell(1, 1);
    }
    ShowBoxes();
    SetTuunenMode();
}

void frmMasterEnergyGasu::ShowAll()
{
    const GasuModel::Selection at = model_.Loaded();
    {
        // Both buttons are silenced because checking one unchecks the other. An unblocked toggled
        // would call MoveTo, which ends in ShowAll again.
        const QSignalBlocker quiet(optRyoukinKikan[0]);
        const QSignalBlocker quiet1(optRyoukinKikan[1]);
        optRyoukinKikan[at.p == 2 ? 1 : 0]->setChecked(true);
    }
    {
        // Keeps the displayed unit from being handed to SetUnit as if the user had chosen it.
        const QSignalBlocker quiet(cmbShiyouryouTani);
        ShowEntryOrKept(cmbShiyouryouTani, model_.UnitIndex(), KeptValueText(model_.KeptUnit()));
    }
    ssTanka->SetText(2, 0, model_.BoundHeading());
    ShowBlocks();
    Enable();
}

void frmMasterEnergyGasu::ShowBlocks()
{
    // Drawing is off while the cells are filled, and must be switched on again before returning.
    ssTanka->SetReDraw(false);
    for (int row = 1; row <= GasuModel::kRows; ++row)
        for (int col = 1; col <= 5; ++col) ssTanka->SetText(col, row, model_.BlockText(col, row));
    ssTanka->SetReDraw(true);
    const QSignalBlocker quiet(ssTanka);
    ssTanka->SetActiveCell(1, 1);
}

void frmMasterEnergyGasu::ShowBoxes()
{
    for (int i = 0; i < 4; ++i) txtKikan[i]->setText(Q(model_.BoxText(i)));
}

// Shows one or two periods. For the whole year the second pair of boxes, its labels and its option
// button disappear and the first period is renamed. The selected period is not touched here;
// LeaveBox moves it.
void frmMasterEnergyGasu::SetTuunenMode()
{
    const bool two = !model_.WholeYear();
    for (QWidget* w : std::initializer_list<QWidget*>{txtKikan[2], txtKikan[3], lblKikanKisetu[1], lblStartMonth[1],
                                                      lblEndMonth[1], optRyoukinKikan[1]})
        w->setVisible(two);
    lblKikanKisetu[0]->setText(Q(two ? "その他期:" : "通年:"));
    optRyoukinKikan[0]->setText(Q(two ? "その他期料金" : "通年料金"));
}

// The periods, regions and contract kinds depend on the supplier alone, the rate frame on the
// whole loaded combination.
void frmMasterEnergyGasu::Enable()
{
    const GasuModel::Selection at = model_.Loaded();
    const bool named = model_.SupplierEnabled(at.g);
    framKikan->setEnabled(named);
    ssChiku->setEnabled(named);
    ssKeiyakuSyurui->setEnabled(named);
    fram->setEnabled(model_.FrameEnabled(at));
}

void frmMasterEnergyGasu::LeaveBox(int box)
{
    // Cleared first, so that a close or save that follows does not finish the same box twice.
    focusedBox_ = -1;
    model_.SetBoxText(box, SettledText(txtKikan[box]).toStdString());
    const PeriodBoxLeave r = model_.LeaveBox(box);
    ShowBoxes();
    if (r.modeChanged) {
        SetTuunenMode();
        if (model_.WholeYear()) {
            const GasuModel::Selection at = model_.Loaded();
            // The option for period 2 has just been hidden, so the selection returns to period 1;
            // the way back to two periods needs no move.
            MoveTo({at.g, at.c, at.k, 1});
        }
    }
    // The test comes after SetTuunenMode, which may have hidden this box.
    if (r.focusSecond && txtKikan[2]->isVisible()) txtKikan[2]->setFocus();
}

}  // namespace vrkm
