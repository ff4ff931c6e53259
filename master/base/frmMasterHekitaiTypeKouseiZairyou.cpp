/*
 * Acts as a thin view over model_: a grid with one row per layer, a one-cell grid for K and a list
 * of materials to pick from. LoadZairyouList and GetKouseiData prepare it for one construction.
 * Each edit goes from the grid into the model, and the row is then written back from the model, so
 * derived values show at once. The database sees nothing of this until CloseOk saves; reject
 * leaves with returnValue_ false. remembered_ holds the active cell's text so that a refused entry
 * can be put back.
 */
#include "master/base/frmMasterHekitaiTypeKouseiZairyou.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/modUtilitiesSettings.h"
#include "master/base/MasterEditorQt.h"
#include "master/base/modVrkMasterUtility.h"
#include "platform/KeyCodes.h"
#include "platform/dao.h"
#include "platform/qt/vaSpread.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrkm {

namespace {

// Pale yellow behind locked cells in both grids, so that values the user cannot type over stand
// out.
const QColor kLockColor(255, 255, 225);

// One grid column. maxLength limits the cell editor, while keys and maximum go to the key filter
// in KeyPressed; a column with a template is also right-aligned.
struct ColumnDef {
    const char* heading;
    int twips;
    int maxLength;      // characters (the name: bytes of its field)
    const char* keys;   // key-filter template; nullptr for free text
    double maximum;
};

// Entry 0 describes grid column 1, hence the "col - 1" at each use. For the thickness, the
// template "####.#" has six characters, which agrees with maxLength 6 and the maximum 9999.9.
const ColumnDef kColumns[6] = {
    {"材料 No", 700, 3, "###", 999},
    {"材料名", 3000, 30, nullptr, 0},
    {"厚さｄ [mm]", 1000, 6, "####.#", 9999.9},
    {"熱伝導率\nλ\n[W/mh℃]", 1000, 7, "###.###", 999.999},
    {"容積比熱\ncρ\n[W/m3℃]", 1000, 7, "####.##", 9999.99},
    {"熱抵抗\nＲ\n[㎡h℃/W]", 1000, 8, "###.###", 999.999},
};

}  // namespace

frmMasterHekitaiTypeKouseiZairyou::frmMasterHekitaiTypeKouseiZairyou(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMasterHekitaiTypeKouseiZairyou"));
    // The bare caption is kept because GetKouseiData puts the construction's text in front of it;
    // extending the current window title instead would pile up prefixes.
    designedCaption_ = QStringLiteral("構成材料");
    setWindowTitle(designedCaption_);
    setModal(true);

    auto* lbl0 = new QLabel(QStringLiteral("構成材料:"), this);
    auto* lbl1 = new QLabel(QStringLiteral("材料リスト:"), this);
    for (int side = 0; side < 2; ++side) {
        lblDirName_[side] = new QLabel(this);
        lblDirName_[side]->setObjectName(QStringLiteral("lblDirName%1").arg(side));
    }

    ssKousei_ = new vaSpread(this);
    ssKousei_->setObjectName(QStringLiteral("ssKousei"));
    ssKousei_->SetMaxCols(6);
    ssKousei_->SetMaxRows(kKouseiRows);
    ssKousei_->SetLockBackColor(kLockColor);
    ssKousei_->SetEditEnterAction(spread::EnterNext);
    for (int col = 1; col <= 6; ++col) {
        const ColumnDef& c = kColumns[col - 1];
        ssKousei_->SetText(col, 0, c.heading);
        ssKousei_->SetColWidth(col, c.twips);
        ssKousei_->SetCol(col);
        // Row -1 addresses the whole column, so length and alignment hold for each layer row.
        ssKousei_->SetRow(-1);
        ssKousei_->SetTypeMaxEditLen(c.maxLength);
        if (c.keys) ssKousei_->SetTypeHAlign(spread::HAlign::Right);
    }
    // Row 0 carries the headings, some of them three lines long, and needs the extra height.
    ssKousei_->SetRowHeight(0, 720);

    // K's caption sits in the row-header column, which is why column 0 is so wide and the heading
    // row is hidden. The caption depends on the kind and is filled in by GetKouseiData.
    ssK_ = new vaSpread(this);
    ssK_->setObjectName(QStringLiteral("ssK"));
    ssK_->SetMaxCols(1);
    ssK_->SetMaxRows(1);
    ssK_->SetLockBackColor(kLockColor);
    ssK_->SetLock(1, 1, true);
    ssK_->SetColWidth(0, 5200);
    ssK_->SetColWidth(1, 1000);
    ssK_->SetCol(1);
    ssK_->SetRow(1);
    ssK_->SetTypeHAlign(spread::HAlign::Right);
    ssK_->SetRowHidden(0, true);
    ssK_->SetVisibleRows(1);

    lstZairyou_ = new QListWidget(this);
    lstZairyou_->setObjectName(QStringLiteral("lstZairyou"));

    auto* cmdSet = new QPushButton(QStringLiteral("<- 設定"), this);
    cmdSet->setObjectName(QStringLiteral("cmdZairyouSet"));
    cmdInsert_ = new QPushButton(QStringLiteral("行挿入"), this);
    cmdInsert_->setObjectName(QStringLiteral("cmdZairyouInsert"));
    cmdDelete_ = new QPushButton(QStringLiteral("行削除"), this);
    cmdDelete_->setObjectName(QStringLiteral("cmdZairyouDelete"));
    auto* cmdClose = new QPushButton(QStringLiteral("閉じる"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Push buttons in a QDialog are auto-default unless told otherwise; Enter, which the grid uses
    // to move on, could then press one of them.
    for (QPushButton* b : {cmdSet, cmdInsert_, cmdDelete_, cmdClose, cmdCancel}) b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lbl0, 0, 0);
    grid->addWidget(lblDirName_[0], 0, 1, Qt::AlignRight);
    grid->addWidget(lbl1, 0, 3);
    grid->addWidget(ssKousei_, 1, 0, 1, 2);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(cmdSet);
    middle->addStretch(1);
    grid->addLayout(middle, 1, 2);
    grid->addWidget(lstZairyou_, 1, 3);
    grid->addWidget(lblDirName_[1], 2, 1, Qt::AlignRight);
    grid->addWidget(ssK_, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdInsert_);
    buttons->addWidget(cmdDelete_);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 4);
    // Row count and auto size must be set before sizeHint is read, because setFixedSize then
    // freezes the window at that size.
    ssKousei_->SetVisibleRows(kKouseiRows);
    ssKousei_->SetAutoSize(true);
    ssK_->SetAutoSize(true);
    lstZairyou_->setMinimumWidth(ssKousei_->TwipsToPixelsX(3400));
    setFixedSize(sizeHint());

    connect(ssKousei_, &vaSpread::Change, this, &frmMasterHekitaiTypeKouseiZairyou::CellChanged);
    connect(ssKousei_, &vaSpread::KeyPress, this, &frmMasterHekitaiTypeKouseiZairyou::KeyPressed);
    connect(ssKousei_, &vaSpread::KeyDown, this, &frmMasterHekitaiTypeKouseiZairyou::KeyDowned);
    connect(ssKousei_, &vaSpread::LeaveCell, this, &frmMasterHekitaiTypeKouseiZairyou::CellLeaving);
    connect(cmdSet, &QPushButton::clicked, this, &frmMasterHekitaiTypeKouseiZairyou::SetMaterial);
    connect(lstZairyou_, &QListWidget::itemDoubleClicked, this, &frmMasterHekitaiTypeKouseiZairyou::SetMaterial);
    connect(cmdInsert_, &QPushButton::clicked, this, &frmMasterHekitaiTypeKouseiZairyou::InsertRow);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmMasterHekitaiTypeKouseiZairyou::DeleteRow);
    connect(cmdClose, &QPushButton::clicked, this, &frmMasterHekitaiTypeKouseiZairyou::CloseOk);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMasterHekitaiTypeKouseiZairyou::reject);
}

// Fills the list in the model's order. CellChanged, CellLeaving and SetMaterial rely on that
// order: list position 0 stands for material number 1, so sorting or filtering the list would
// assign wrong materials.
bool frmMasterHekitaiTypeKouseiZairyou::LoadZairyouList()
{
    const bool ok = RunOnWorkingCopy(designedCaption_, true, "の読込", [this](dao::Database& db) { model_.LoadMaterials(db); });
    lstZairyou_->clear();
    for (const KouseiMaterial& m : model_.Materials()) {
        auto* item = new QListWidgetItem(QString::fromStdString(KouseiMaterialEntry(m)), lstZairyou_);
        item->setData(Qt::UserRole, m.id);
    }
    // Without a current entry SetMaterial would pass material number 0 instead of a material.
    if (lstZairyou_->count() > 0) lstZairyou_->setCurrentRow(0);
    return ok;
}

// Sets the captions that depend on the kind, then loads the layers. The model is told the kind and
// id before the read, and the grid is refreshed even when the read fails, so the rows on show
// match the model either way.
bool frmMasterHekitaiTypeKouseiZairyou::GetKouseiData(int kind, int id, const std::string& kigou)
{
    setWindowTitle(QString::fromStdString(kigou) + QStringLiteral(" - ") + designedCaption_);
    ssK_->SetText(0, 1, KouseiKLabel(kind));
    const auto directions = KouseiDirectionLabels(kind);
    for (int side = 0; side < 2; ++side) lblDirName_[side]->setText(QString::fromStdString(directions[size_t(side)]));
    model_.SetConstruction(kind, id);
    const bool ok = RunOnWorkingCopy(designedCaption_, true, "の読込", [&](dao::Database& db) { model_.Load(db, kind, id); });
    ShowAll();
    // The first cell gets by hand what CellLeaving does for a cell the user moves to: replace mode
    // for a number and its text in remembered_.
    ssKousei_->SetActiveCell(1, 1);
    ssKousei_->SetEditModeReplace(true);
    remembered_ = ssKousei_->GetText(1, 1);
    return ok;
}

// Columns before kColD are left unlocked, so a material can be chosen or renamed in any row; from
// kColD on the model decides cell by cell.
void frmMasterHekitaiTypeKouseiZairyou::ShowRow(int row)
{
    for (int col = 1; col <= 6; ++col) {
        ssKousei_->SetText(col, row, model_.CellText(row, col));
        ssKousei_->SetLock(col, row, col >= kColD && model_.Locked(row, col));
    }
}

// Painting is off while the rows are refilled. K and the insert button follow because both depend
// on the layers as a whole.
void frmMasterHekitaiTypeKouseiZairyou::ShowAll()
{
    ssKousei_->SetReDraw(false);
    for (int row = 1; row <= kKouseiRows; ++row) ShowRow(row);
    ssKousei_->SetReDraw(true);
    ssK_->SetText(1, 1, model_.KText());
    SetInsertEnabled();
}

// KeyDowned tests the button's state, so this switches the Insert key on and off as well.
void frmMasterHekitaiTypeKouseiZairyou::SetInsertEnabled()
{
    cmdInsert_->setEnabled(model_.CanInsert());
}

// Hands a finished entry to the model and then redraws the whole row, since one entry can change
// other cells of it and K too.
void frmMasterHekitaiTypeKouseiZairyou::CellChanged(int col, int row)
{
    const std::string text = RTrim(ssKousei_->GetText(col, row));
    switch (col) {
    case kColZairyouNo:
        // A number with a fraction is passed as -1 rather than cut off: "12" gives 12, but "1.5"
        // gives int 1, which differs from 1.5. When the model refuses, the old text returns and
        // the row is not redrawn.
        if (!model_.SetMaterialNumber(row, int(Val(text)) == Val(text) ? int(Val(text)) : -1)) {
            ssKousei_->SetText(col, row, remembered_);
            QApplication::beep();
            return;
        }
        // List rows count from 0, so material 5 selects row 4. With number 0 the selection stays
        // where it was.
        if (model_.Layer(row).zairyouNo > 0) lstZairyou_->setCurrentRow(model_.Layer(row).zairyouNo - 1);
        break;
    case kColZairyouName:
        if (!model_.SetName(row, text)) ssKousei_->SetText(col, row, remembered_);
        break;
    default:
        model_.SetNumber(row, col, Val(text));
        break;
    }
    ShowRow(row);
    ssK_->SetText(1, 1, model_.KText());
    SetInsertEnabled();
}

void frmMasterHekitaiTypeKouseiZairyou::KeyPressed(int* keyAscii)
{
    // The clamp keeps the index inside kColumns even if the active column is a header column.
    const ColumnDef& c = kColumns[std::clamp(ssKousei_->ActiveCol(), 1, 6) - 1];
    if (!c.keys) return;
    // Outside edit mode the filter sees an empty text, which fits a number cell whose content the
    // first key replaces.
    TextEditState edit;
    if (ssKousei_->EditMode()) edit = {ssKousei_->EditText(), ssKousei_->EditSelStart(), ssKousei_->EditSelLength()};
    NumericKeyPress(edit, *keyAscii, c.keys, c.maximum, 0);
}

void frmMasterHekitaiTypeKouseiZairyou::KeyDowned(int* keyCode, int shift)
{
    // While a cell is being edited, Insert is left to the cell editor; Delete below removes the
    // row in either state.
    if (*keyCode == vbKeyInsert && !ssKousei_->EditMode() && cmdInsert_->isEnabled()) {
        *keyCode = 0;
        InsertRow();
    } else if (*keyCode == vbKeyDelete) {
        *keyCode = 0;
        // The editor is closed first so that it does not stay open over a row about to go.
        if (ssKousei_->EditMode()) ssKousei_->SetEditMode(false);
        DeleteRow();
    }
}

void frmMasterHekitaiTypeKouseiZairyou::CellLeaving(int, int, int newCol, int newRow, bool*)
{
    // A target below 1 is no layer cell, so the mode and the remembered text stay as they are.
    if (newCol < 1 || newRow < 1) return;
    // Typing into a number replaces it; into a name adds to it.
    ssKousei_->SetEditModeReplace(newCol != kColZairyouName);
    remembered_ = ssKousei_->GetText(newCol, newRow);
    // The number is checked against the list's length because the list can be shorter, for
    // instance empty after a failed read.
    const int no = model_.Layer(newRow).zairyouNo;
    if (no >= 1 && no <= lstZairyou_->count()) lstZairyou_->setCurrentRow(no - 1);
}

// Puts the list's current material into the active row and steps down one row, so repeated double
// clicks enter a build-up layer by layer. On the last row the active cell stays.
void frmMasterHekitaiTypeKouseiZairyou::SetMaterial()
{
    const int row = ssKousei_->ActiveRow();
    if (row < 1) return;
    const int position = lstZairyou_->currentRow();
    if (position < 0) {
        model_.SetMaterialNumber(row, 0);
    } else {
        model_.SetMaterialNumber(row, position + 1);
    }
    ShowRow(row);
    ssK_->SetText(1, 1, model_.KText());
    if (row < kKouseiRows) {
        ssKousei_->SetActiveCell(ssKousei_->ActiveCol(), row + 1);
        remembered_ = ssKousei_->GetText(ssKousei_->ActiveCol(), row + 1);
    }
    SetInsertEnabled();
}

void frmMasterHekitaiTypeKouseiZairyou::InsertRow()
{
    ssKousei_->setFocus();
    const int row = ssKousei_->ActiveRow();
    if (model_.InsertRow(row)) ShowAll();
}

void frmMasterHekitaiTypeKouseiZairyou::DeleteRow()
{
    ssKousei_->setFocus();
    const int row = ssKousei_->ActiveRow();
    const int col = ssKousei_->ActiveCol();
    if (row < 1) return;
    // Column -1 marks the full row, showing the user which layer the question is about.
    ssKousei_->SelectBlock(-1, row, -1, row);
    bool go = true;
    // A row without a name goes without a question; otherwise "No" is the default button.
    if (!model_.Layer(row).name.empty())
        go = MasterMsgBox("選択されている行を削除します。", vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2) == vb::vbYes;
    ssKousei_->DeselectBlock();
    if (go) {
        model_.DeleteRow(row);
        ShowAll();
    }
    // Another layer may now stand in this row, so remembered_ is read again; otherwise a refused
    // entry would bring back the deleted layer's text.
    ssKousei_->SetActiveCell(std::max(col, 1), row);
    remembered_ = ssKousei_->GetText(std::max(col, 1), row);
    SetInsertEnabled();
}

void frmMasterHekitaiTypeKouseiZairyou::CloseOk()
{
    // Ends an open edit so that text still being typed can reach the model before the save.
    if (ssKousei_->EditMode()) ssKousei_->SetEditMode(false);
    // A failed save keeps the dialog open with the layers as entered.
    if (!RunOnWorkingCopy(designedCaption_, false, "の保存", [this](dao::Database& db) { model_.Save(db); })) return;
    returnValue_ = true;
    hide();
    done(QDialog::Accepted);
}

void frmMasterHekitaiTypeKouseiZairyou::reject()
{
    returnValue_ = false;
    QDialog::reject();
}

// Closes without saving: the flag makes closeEvent accept at once. It is not cleared again, so the
// dialog is not meant to be used after this.
void frmMasterHekitaiTypeKouseiZairyou::Unload()
{
    unloading_ = true;
    close();
}

void frmMasterHekitaiTypeKouseiZairyou::closeEvent(QCloseEvent* event)
{
    if (unloading_ || !isVisible()) {
        event->accept();
        return;
    }
    // The close box acts as "閉じる".
    event->ignore();
    // CloseOk closes the dialog itself once the save succeeds; accepting the event would close it
    // even after a failed one.
    CloseOk();
}

}  // namespace vrkm
