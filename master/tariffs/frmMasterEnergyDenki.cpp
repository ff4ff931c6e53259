/*
 * Runs the electricity tariff window: a list of suppliers on the left, and on the right the
 * months, night discount and bands of the selected one. Moving to another supplier first stores
 * the bands held, if the model asks for it, then reads those of the new row and redraws the
 * details. The suppliers themselves, with the values of the boxes, stay in the model until the
 * window's Save. Bands in an order that cannot be stored block both a change of supplier and the
 * closing of the window.
 */
#include "master/tariffs/frmMasterEnergyDenki.h"

#include "base/ByteLength.h"
#include "master/base/modVrkMasterUtility.h"
#include "master/tariffs/TariffGridsQt.h"
#include "platform/KeyCodes.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/vaSpread.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace vrkm {

namespace {
using dialogunits::Q;
constexpr int kLeft = 120;
constexpr int kTop = 120;
// The supplier grid's row-number column (450) and name column (2400) plus a gap of 240 put the
// details at 3210 twips.
constexpr int kRight = kLeft + 450 + 2400 + 240;  // the details, right of the suppliers
constexpr int kBandTop = kTop + 1260;
}  // namespace

frmMasterEnergyDenki::frmMasterEnergyDenki(QWidget* parent) : MasterEditor(QStringLiteral("電気料金"), parent)
{
    setObjectName(QStringLiteral("frmMasterEnergyDenki"));
    QWidget* body = Body();
    std::vector<TariffColumn> supplierCols{{"供給会社", 2400, false, DenkiModel::kNameBytes}};
    // Columns from 2 on have no heading and are hidden below; ShowSupplierRow still fills them
    // from the model.
    for (int c = 2; c <= DenkiModel::kSupplierCols; ++c) supplierCols.push_back({"", 600, true, 10});
    vaSpread* s = ssKyoukyuKaisya = MakeTariffGrid(body, "ssKyoukyuKaisya", DenkiModel::kSuppliers, supplierCols);
    for (int c = 2; c <= DenkiModel::kSupplierCols; ++c) s->SetColHidden(c, true);
    PlaceTariffGrid(s, kLeft, kTop, 540);
    // The highlight keeps the selected supplier recognisable while the user works in the details.
    FollowFocus(s, true);
    connect(s, &vaSpread::LeaveCell, this, &frmMasterEnergyDenki::OnSupplierLeave);
    connect(s, &vaSpread::Change, this, &frmMasterEnergyDenki::OnSupplierChange);
    connect(s, &vaSpread::KeyDown, this, &frmMasterEnergyDenki::OnSupplierKeyDown);

    BuildBoxes();

    MakeTariffLabel(body, "lbl", "業務用電力料金:", QRect(kRight, kBandTop - 300, 2400, 255));
    vaSpread* b = ssKeiyakuSyurui = MakeTariffGrid(
        body, "ssKeiyakuSyurui", DenkiModel::kBands,
        {{"供給電圧名", 1800, false, DenkiModel::kBandNameBytes},
         {"適用契約電力 [kW未満]", 1500, true, DenkiModel::BandRule(2).maxChars},
         {"基本料金 [円/kWh･月]", 1500, true, DenkiModel::BandRule(3).maxChars},
         {"夏季電気料金 [円/kWh]", 1500, true, DenkiModel::BandRule(4).maxChars},
         {"他季電気料金 [円/kWh]", 1500, true, DenkiModel::BandRule(5).maxChars}});
    PlaceTariffGrid(b, kRight, kBandTop, 540);
    // No highlight here: the bands have no selection that the rest of the window depends on.
    FollowFocus(b, false);
    ReplaceNumbersFrom(b, 2);
    connect(b, &vaSpread::EditModeChanged, this, &frmMasterEnergyDenki::OnBandEditMode);
    connect(b, &vaSpread::LeaveCell, this, &frmMasterEnergyDenki::OnBandLeave);
    connect(b, &vaSpread::KeyDown, this, &frmMasterEnergyDenki::OnBandKeyDown);
    connect(b, &vaSpread::KeyPress, this, &frmMasterEnergyDenki::OnBandKeyPress);
}

// The index of a box is also its index in the model, so the order must not change: 0 to 3 are the
// first and last months of the two seasons, 4 and 5 the hours, 6 and 7 the two discount rates.
void frmMasterEnergyDenki::BuildBoxes()
{
    QWidget* body = Body();
    auto* kikan = new QGroupBox(body);
    kikan->setObjectName(QStringLiteral("framKikan"));
    kikan->setGeometry(dialogunits::TwipsRect(kRight, kTop, 2700, 1000));
    framKikan = kikan;
    auto* waribiki = new QGroupBox(Q("夜間割引率"), body);
    waribiki->setObjectName(QStringLiteral("framWaribikiritu"));
    waribiki->setGeometry(dialogunits::TwipsRect(kRight + 2820, kTop, 3000, 1000));
    framWaribikiritu = waribiki;

    const char* boxNames[DenkiModel::kBoxes] = {"txtKikan_0", "txtKikan_1", "txtKikan_2", "txtKikan_3",
                                                "txtChikunetuJikan_0", "txtChikunetuJikan_1",
                                                "txtWaribikiritu_0", "txtWaribikiritu_1"};
    for (int i = 0; i < 2; ++i) {
        const int y = 240 + i * 360;
        lblKikanKisetu[i] = MakeTariffLabel(kikan, i ? "lblKikanKisetu_1" : "lblKikanKisetu_0", i ? "他季" : "夏季:",
                                            QRect(120, y, 600, 255));
        // Season 0 takes boxes 0 and 1, season 1 takes boxes 2 and 3.
        boxes_[2 * i] = MakeTariffBox(kikan, boxNames[2 * i], QRect(720, y, 420, 285), 2);
        lblStartMonth[i] = MakeTariffLabel(kikan, i ? "lblStartMonth_1" : "lblStartMonth_0", "月～",
                                           QRect(1170, y, 500, 255));
        boxes_[2 * i + 1] = MakeTariffBox(kikan, boxNames[2 * i + 1], QRect(1680, y, 420, 285), 2);
        lblEndMonth[i] = MakeTariffLabel(kikan, i ? "lblEndMonth_1" : "lblEndMonth_0", "月", QRect(2130, y, 300, 255));
    }
    MakeTariffLabel(waribiki, "lblJikantai", "適用時間:", QRect(120, 240, 900, 255));
    boxes_[4] = MakeTariffBox(waribiki, boxNames[4], QRect(1020, 240, 420, 285), 2);
    MakeTariffLabel(waribiki, "lblStartTime", "時～", QRect(1470, 240, 500, 255));
    boxes_[5] = MakeTariffBox(waribiki, boxNames[5], QRect(1980, 240, 420, 285), 2);
    MakeTariffLabel(waribiki, "lblEndTime", "時", QRect(2430, 240, 300, 255));
    for (int i = 0; i < 2; ++i) {
        lblWaribikiKisetu[i] = MakeTariffLabel(waribiki, i ? "lblWaribikiKisetu_1" : "lblWaribikiKisetu_0",
                                               i ? "他季:" : "夏季:", QRect(120 + i * 1500, 600, 600, 255));
        boxes_[6 + i] = MakeTariffBox(waribiki, boxNames[6 + i], QRect(720 + i * 1500, 600, 660, 285), 5);
    }
    for (int i = 0; i < DenkiModel::kBoxes; ++i) {
        QLineEdit* box = boxes_[i];
        TextBoxEvents e;
        // The box and its index are captured by value, since the handlers run long after the loop
        // has ended. The model hears of the focus before it is asked for the text to edit.
        e.GotFocus = [this, box, i] {
            focusedBox_ = i;
            model_.FocusBox(i);
            box->setText(Q(model_.BoxText(i)));
            box->selectAll();
        };
        e.LostFocus = [this, i] { LeaveBox(i); };
        e.KeyDown = [this](int& code, int) {
            if (code != vbKeyReturn) return;
            // Return acts as a move to the next field; setting the code to 0 keeps the box from
            // handling it as well.
            code = 0;
            focusNextChild();
        };
        e.KeyPress = [box, i](int& key) {
            if (key == vbKeyReturn) {
                // The character of the same Return is dropped too, so it does not reach the number
                // filter.
                key = 0;
                return;
            }
            FilterGridKey(DenkiModel::BoxRule(i), EditStateOf(box), key);
        };
        InstallTextBoxEvents(box, std::move(e));
    }
}

void frmMasterEnergyDenki::Load(dao::Database& copy)
{
    model_.LoadSuppliers(copy);
    ssKyoukyuKaisya->SetReDraw(false);
    for (int row = 1; row <= DenkiModel::kSuppliers; ++row) ShowSupplierRow(row);
    ssKyoukyuKaisya->SetReDraw(true);
    // Row 1 is selected as a move into it selects it, in the same step.
    model_.Select(1, model_.ReadBands(copy, 1));
    {
        // Without the blocker, activating the cell could raise LeaveCell and run a second
        // selection in the middle of the load.
        const QSignalBlocker quiet(ssKyoukyuKaisya);
        ssKyoukyuKaisya->SetActiveCell(1, 1);
    }
    EnterSupplier(1, 1);
    ShowSelection();
}

void frmMasterEnergyDenki::Save(dao::Database& copy)
{
    // A box may still have the focus when the save comes, and its text reaches the model only
    // through LeaveBox. LeaveBox resets focusedBox_, so a box already settled by closeEvent is not
    // settled twice.
    if (focusedBox_ >= 0) LeaveBox(focusedBox_);
    for (vaSpread* g : {ssKyoukyuKaisya, ssKeiyakuSyurui})
        if (g->EditMode()) g->SetEditMode(false);
    model_.SaveBands(copy);
    model_.SaveSuppliers(copy);
}

void frmMasterEnergyDenki::closeEvent(QCloseEvent* event)
{
    // Open edits and the focused box are settled before the check, so that BandRefusal judges what
    // the user has typed last.
    for (vaSpread* g : {ssKyoukyuKaisya, ssKeiyakuSyurui})
        if (g->EditMode()) g->SetEditMode(false);
    if (focusedBox_ >= 0) LeaveBox(focusedBox_);
    // Bands stored out of the order they are shown in would come back in another.
    if (IsLoaded() && RefuseBands()) {
        // An ignored close event keeps the window open with the bands grid focused for the
        // correction.
        event->ignore();
        return;
    }
    MasterEditor::closeEvent(event);
}

// True means that the user has been told and the caller must stop; an empty word from the model
// means the bands can be stored.
bool frmMasterEnergyDenki::RefuseBands()
{
    const std::string word = model_.BandRefusal();
    if (word.empty()) return false;
    MasterMsgBox(word, vb::vbExclamation);
    ssKeiyakuSyurui->setFocus();
    return true;
}

void frmMasterEnergyDenki::resizeEvent(QResizeEvent* event)
{
    MasterEditor::resizeEvent(event);
    // A minimised window has no useful height, so the row count is kept for when it returns.
    if (window()->isMinimized()) return;
    for (vaSpread* g : {ssKyoukyuKaisya, ssKeiyakuSyurui}) FitTariffRows(g, Body());
}

void frmMasterEnergyDenki::ShowSupplierRow(int row)
{
    for (int col = 1; col <= DenkiModel::kSupplierCols; ++col)
        ssKyoukyuKaisya->SetText(col, row, model_.SupplierText(col, row));
}

// Works in the order check, store, read, select. A failure at any step returns false with the old
// supplier still selected in the model, so the caller can cancel the move and keep grid and model
// on the same row.
bool frmMasterEnergyDenki::SelectSupplier(int r)
{
    // The order is checked before the copy is opened for writing, so refused bands cause no write.
    if (model_.SelectStores(r) && RefuseBands()) return false;
    if (model_.SelectStores(r) &&
        !RunOnCopy(false, "の保存", [this](dao::Database& copy) { model_.SaveBands(copy); }))
        return false;
    // Read into a local first: a failed read must not disturb the bands the model still holds.
    DenkiModel::Bands bands;
    if (!RunOnCopy(true, "の読込", [&](dao::Database& copy) { bands = model_.ReadBands(copy, r); })) return false;
    model_.Select(r, std::move(bands));
    ShowSelection();
    return true;
}

void frmMasterEnergyDenki::EnterSupplier(int col, int row)
{
    model_.EnterSupplier(col, row);
    // The model decides after each entry whether the details may be used; the three parts are
    // switched together.
    const bool on = model_.DetailsEnabled();
    framKikan->setEnabled(on);
    framWaribikiritu->setEnabled(on);
    ssKeiyakuSyurui->setEnabled(on);
}

void frmMasterEnergyDenki::ShowSelection()
{
    ShowBoxes();
    ShowBands();
    SetTuunenMode();
    // The bands now belong to another supplier, so the active cell goes back to the start.
    ssKeiyakuSyurui->SetActiveCell(1, 1);
}

void frmMasterEnergyDenki::ShowBands()
{
    vaSpread* b = ssKeiyakuSyurui;
    // Drawing is held back while the cells are filled, so the grid is redrawn once at the end.
    b->SetReDraw(false);
    for (int row = 1; row <= DenkiModel::kBands; ++row)
        for (int col = 1; col <= DenkiModel::kBandCols; ++col) b->SetText(col, row, model_.BandText(col, row));
    b->SetReDraw(true);
}

void frmMasterEnergyDenki::ShowBoxes()
{
    for (int i = 0; i < DenkiModel::kBoxes; ++i) boxes_[i]->setText(Q(model_.BoxText(i)));
}

void frmMasterEnergyDenki::SetTuunenMode()
{
    // With a whole-year tariff only one season remains: the second season's months, its discount
    // box and its labels are hidden, and band column 5 is locked in each row.
    const bool two = !model_.WholeYear();
    for (QWidget* w : std::initializer_list<QWidget*>{boxes_[2], boxes_[3], boxes_[7], lblKikanKisetu[1],
                                                      lblStartMonth[1], lblEndMonth[1], lblWaribikiKisetu[1]})
        w->setVisible(two);
    // The first season's caption changes with the mode, and the discount label copies it so that
    // the two agree.
    lblKikanKisetu[0]->setText(Q(model_.SeasonCaption()));
    lblWaribikiKisetu[0]->setText(lblKikanKisetu[0]->text());
    for (int row = 1; row <= DenkiModel::kBands; ++row) ssKeiyakuSyurui->SetLock(5, row, !two);
    ShowBoxes();
}

void frmMasterEnergyDenki::LeaveBox(int box)
{
    // Reset before anything else, so that a save or close coming after this does not settle the
    // same box again.
    focusedBox_ = -1;
    model_.SetBoxText(box, SettledText(boxes_[box]).toStdString());
    const PeriodBoxLeave r = model_.LeaveBox(box);
    // Falls back to row 1 while no supplier is selected, because rows count from 1.
    ShowSupplierRow(model_.Selected() >= 1 ? model_.Selected() : 1);
    // The mode must be applied before the focus is moved below, since it decides whether box 2 is
    // visible.
    if (r.modeChanged) SetTuunenMode();
    // The boxes are shown again because leaving one may have changed the text of others.
    ShowBoxes();
    // Box 2 is the second season's first month; it can take the focus only while it is shown.
    if (r.focusSecond && boxes_[2]->isVisible()) boxes_[2]->setFocus();
}

void frmMasterEnergyDenki::OnSupplierLeave(int, int, int newCol, int newRow, bool* cancel)
{
    if (newCol < 1 || newRow < 1) return;  // the grid loses the focus
    // Refused bands or a failed store or read keep the user on the old row.
    if (!SelectSupplier(newRow)) {
        *cancel = true;
        return;
    }
    EnterSupplier(newCol, newRow);
}

void frmMasterEnergyDenki::OnSupplierChange(int col, int row)
{
    if (col != 1 || row < 1 || row > DenkiModel::kSuppliers) return;
    const DenkiModel::NameEdit edit = model_.EndSupplierEdit(row, ssKyoukyuKaisya->GetText(col, row));
    if (edit == DenkiModel::NameEdit::Cleared) {
        // The stored bands go first and the model's supplier only after that, so a failed delete
        // leaves both in place and the row can be shown again from the model.
        if (!RunOnCopy(false, "の保存", [row](dao::Database& copy) { DenkiModel::DeleteBands(copy, row); })) {
            ShowSupplierRow(row);  // the supplier stays as it was
            return;
        }
        model_.ClearSupplier(row);
    }
    ShowSupplierRow(row);
    // A cleared or new supplier needs its details read again, as a move into the row would do; for
    // other outcomes redrawing the row is enough.
    if (edit == DenkiModel::NameEdit::Cleared || edit == DenkiModel::NameEdit::Created) {
        if (SelectSupplier(row)) EnterSupplier(col, row);
    }
}

void frmMasterEnergyDenki::OnSupplierKeyDown(int* keyCode, int)
{
    vaSpread* s = ssKyoukyuKaisya;
    if (*keyCode != vbKeyReturn || s->EditMode()) return;
    // On an empty cell Return is left to the grid; on a filled one it moves on to the next field.
    if (Trim(s->GetText(s->ActiveCol(), s->ActiveRow())).empty()) return;
    *keyCode = 0;
    focusNextChild();
}

void frmMasterEnergyDenki::OnBandEditMode(int col, int row, int mode, bool changeMade)
{
    if (col < 1 || row < 1) return;
    if (mode == 1) {
        model_.BeginBandEdit(col, row);
        return;
    }
    if (changeMade) model_.EndBandEdit(col, row, ssKeiyakuSyurui->GetText(col, row));
    // The whole row is redrawn from the model and not just the edited cell, so a text that was not
    // accepted disappears as well.
    for (int c = 1; c <= DenkiModel::kBandCols; ++c) ssKeiyakuSyurui->SetText(c, row, model_.BandText(c, row));
}

void frmMasterEnergyDenki::OnBandLeave(int, int, int newCol, int newRow, bool* cancel)
{
    // Negative targets mean the focus is leaving, which must not be refused as a move within the
    // grid would be.
    if (newCol < 0 || newRow < 0) return;  // the grid loses the focus
    int col = newCol, row = newRow;
    if (!model_.BandMoveTarget(col, row)) {
        *cancel = true;
    } else if (col != newCol || row != newRow) {
        *cancel = true;
        // The model has moved the target to a permitted cell, so the requested move is cancelled
        // and that cell is activated.
        ssKeiyakuSyurui->SetActiveCell(col, row);
    }
}

void frmMasterEnergyDenki::OnBandKeyDown(int* keyCode, int)
{
    vaSpread* b = ssKeiyakuSyurui;
    if (*keyCode != vbKeyReturn || b->EditMode()) return;
    // A filled cell leaves Return to the grid; an empty one opens for typing, so Return does not
    // pass over it.
    if (!b->GetText(b->ActiveCol(), b->ActiveRow()).empty()) return;
    *keyCode = 0;
    b->SetEditMode(true);
}

void frmMasterEnergyDenki::OnBandKeyPress(int* keyAscii)
{
    vaSpread* b = ssKeiyakuSyurui;
    const int col = b->ActiveCol();
    // Band names in column 1 accept any character; the number columns are filtered by their own
    // rule.
    if (!b->EditMode() || col < 2) return;
    FilterGridKey(DenkiModel::BandRule(col), {b->EditText(), b->EditSelStart(), b->EditSelLength()}, *keyAscii);
}

}  // namespace vrkm
