/*
 * Edits the wall types of one kind at a time: a tab picks the kind, and a single grid shows its
 * rows with columns hidden or locked to suit. model_ holds the kind on show. Cell edits stay in it
 * until Save or a change of tab writes them, while inserting or deleting a row goes to the working
 * copy at once and reaches the model and the grid after that has succeeded. An open cell edit is
 * closed before these writes so that its text counts. The buttons only trigger the menu actions,
 * whose enabled state follows the active row.
 */
#include "master/base/frmMasterHekitaiType.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/modUtilitiesSettings.h"
#include "master/base/frmMasterHekitaiTypeKouseiZairyou.h"
#include "master/base/modVrkMasterUtility.h"
#include "platform/KeyCodes.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DropDownList.h"
#include "platform/qt/vaSpread.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vrkm {

namespace {

constexpr int kInset = 4;  // pixels around the tab strip and the grid

}  // namespace

frmMasterHekitaiType::frmMasterHekitaiType(QWidget* parent) : MasterEditor(QStringLiteral("壁体"), parent)
{
    setObjectName(QStringLiteral("frmMasterHekitaiType"));
    auto* edit = new QMenu(QStringLiteral("編集(&E)"), this);
    edit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditDelete_ = edit->addAction(QStringLiteral("行削除(&D)"));
    mnuEditDelete_->setObjectName(QStringLiteral("mnuEditDelete"));
    mnuEditInsert_ = edit->addAction(QStringLiteral("行挿入(&I)"));
    mnuEditInsert_->setObjectName(QStringLiteral("mnuEditInsert"));
    mnuEditKousei_ = edit->addAction(QStringLiteral("構成材料(&K)..."));
    mnuEditKousei_->setObjectName(QStringLiteral("mnuEditKouseiZairyou"));
    SetChildMenus(this, {FileMenu(), edit});

    auto* tools = qobject_cast<QHBoxLayout*>(ToolPanel()->layout());
    cmdDelete_ = new QPushButton(QStringLiteral("行削除"), ToolPanel());
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    cmdInsert_ = new QPushButton(QStringLiteral("行挿入"), ToolPanel());
    cmdInsert_->setObjectName(QStringLiteral("cmdInsert"));
    cmdKousei_ = new QPushButton(QStringLiteral("構成材料..."), ToolPanel());
    cmdKousei_->setObjectName(QStringLiteral("cmdKouseiZairyou"));
    if (tools) {
        // Each button goes in before the layout's last item, which stays last. With three items
        // the buttons land at 2, 3 and 4, in the order of these calls.
        tools->insertWidget(tools->count() - 1, cmdDelete_);
        tools->insertWidget(tools->count() - 1, cmdInsert_);
        tools->insertWidget(tools->count() - 1, cmdKousei_);
    }

    tabHekitaiType_ = new QTabBar(Body());
    tabHekitaiType_->setObjectName(QStringLiteral("tabHekitaiType"));
    for (const HekitaiKind& k : HekitaiKinds()) tabHekitaiType_->addTab(QString::fromUtf8(k.caption));
    ssHekitaiType_ = new vaSpread(Body());
    ssHekitaiType_->setObjectName(QStringLiteral("ssHekitaiType"));
    ssHekitaiType_->SetMaxCols(5);
    ssHekitaiType_->SetMaxRows(kHekitaiRows);
    ssHekitaiType_->SetLockBackColor(QColor(255, 255, 225));
    ssHekitaiType_->SetText(0, 0, "No");
    // The three arrays are indexed by column, with 0 for the row header. The heading of column 3
    // is empty here because ShowKind sets it for each kind.
    const char* headings[6] = {"", "記号", "名称", "", "ＳＣ", "種別"};
    const int twips[6] = {500, 1000, 4000, 1300, 1000, 1400};
    // The zeros are not limits: the loop starts at 1, and column 5 is a list and takes the other
    // branch.
    const int lengths[6] = {0, 8, 40, 6, 6, 0};
    for (int col = 1; col <= 5; ++col) {
        ssHekitaiType_->SetText(col, 0, headings[col]);
        ssHekitaiType_->SetColWidth(col, twips[col]);
        ssHekitaiType_->SetCol(col);
        ssHekitaiType_->SetRow(-1);
        if (col == 5) {
            ssHekitaiType_->SetCellType(spread::CellType::ComboBox);
            // The list entries are parted by a tab. Their positions, 0 and 1, are the numbers
            // CellChanged hands to the model as the glass kind.
            ssHekitaiType_->SetTypeComboBoxList(std::string(HekitaiGlassKinds()[0]) + "\t" + HekitaiGlassKinds()[1]);
        } else {
            ssHekitaiType_->SetTypeMaxEditLen(lengths[col]);
        }
        if (col == 3 || col == 4) ssHekitaiType_->SetTypeHAlign(spread::HAlign::Right);
        // Kept so that ShowKind can give a column its width back when it is shown again.
        widths_[col] = twips[col];
    }
    ssHekitaiType_->SetColWidth(0, twips[0]);
    ssHekitaiType_->SetRowHeight(0, 480);
    // The grid's width follows its visible columns.
    ssHekitaiType_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ssHekitaiType_->SetAutoSize(true);
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(kInset, kInset, kInset, kInset);
    layout->setSpacing(0);
    layout->addWidget(tabHekitaiType_);
    layout->addWidget(ssHekitaiType_, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);

    // Connected after the tabs were added: the first addTab already emits currentChanged, which
    // would run TabClicked before any data is loaded.
    connect(tabHekitaiType_, &QTabBar::currentChanged, this, &frmMasterHekitaiType::TabClicked);
    connect(mnuEditDelete_, &QAction::triggered, this, &frmMasterHekitaiType::DeleteHekitai);
    connect(mnuEditInsert_, &QAction::triggered, this, &frmMasterHekitaiType::InsertHekitai);
    connect(mnuEditKousei_, &QAction::triggered, this, &frmMasterHekitaiType::OpenKouseiZairyou);
    // The click moved the focus to the button; it goes back to the grid before the command runs. A
    // disabled action ignores trigger, so the button can do no more than the menu.
    connect(cmdDelete_, &QPushButton::clicked, this, [this] {
        ssHekitaiType_->setFocus();
        mnuEditDelete_->trigger();
    });
    connect(cmdInsert_, &QPushButton::clicked, this, [this] {
        ssHekitaiType_->setFocus();
        mnuEditInsert_->trigger();
    });
    connect(cmdKousei_, &QPushButton::clicked, this, [this] {
        ssHekitaiType_->setFocus();
        mnuEditKousei_->trigger();
    });
    connect(ssHekitaiType_, &vaSpread::Change, this, &frmMasterHekitaiType::CellChanged);
    connect(ssHekitaiType_, &vaSpread::KeyPress, this, &frmMasterHekitaiType::KeyPressed);
    connect(ssHekitaiType_, &vaSpread::KeyDown, this, &frmMasterHekitaiType::KeyDowned);
    connect(ssHekitaiType_, &vaSpread::LeaveCell, this, &frmMasterHekitaiType::CellLeaving);
    connect(ssHekitaiType_, &vaSpread::EditModeChanged, this, &frmMasterHekitaiType::EditModeChanged);
    connect(ssHekitaiType_, &vaSpread::DblClick, this, &frmMasterHekitaiType::DoubleClicked);
}

void frmMasterHekitaiType::Load(dao::Database& copy)
{
    // pendingKind_ follows each successful change of tab, so loading again brings back the kind
    // last shown.
    model_.Load(copy, pendingKind_);
    ShowKind();
}

void frmMasterHekitaiType::resizeEvent(QResizeEvent* event)
{
    MasterEditor::resizeEvent(event);
    FitRows();
}

void frmMasterHekitaiType::showEvent(QShowEvent* event)
{
    MasterEditor::showEvent(event);
    FitRows();
}

// Shows as many whole rows as the body has room for, up to kHekitaiRows. The layout is activated
// first because the grid's position and the body's height may still be those from before the
// resize. A minimized window keeps its row count.
void frmMasterHekitaiType::FitRows()
{
    if (window()->isMinimized()) return;
    vaSpread* g = ssHekitaiType_;
    if (QLayout* layout = Body()->layout()) layout->activate();
    g->SetVisibleRows(std::min(g->RowsThatFit(Body()->height() - g->y() - kInset), kHekitaiRows));
}

void frmMasterHekitaiType::Save(dao::Database& copy)
{
    // An edit in progress counts as entered and must reach the model before it is saved.
    if (ssHekitaiType_->EditMode()) ssHekitaiType_->SetEditMode(false);
    model_.Save(copy);
}

// Saves the kind on show, then loads the other. Returns false if either step fails, with model_
// and the grid still on the old kind; asking for the kind already shown succeeds without touching
// the data.
bool frmMasterHekitaiType::ChangeHekitaiType(int kind)
{
    if (kind == model_.Kind()) return true;
    if (ssHekitaiType_->EditMode()) ssHekitaiType_->SetEditMode(false);
    if (!RunOnWorkingCopy(windowTitle(), false, "の保存", [this](dao::Database& db) { model_.Save(db); })) return false;
    // Loading into a separate model keeps a failed read from damaging the one on show. The save
    // made just before stands even then.
    HekitaiTypeModel next;
    if (!RunOnWorkingCopy(windowTitle(), true, "の読込", [&](dao::Database& db) { next.Load(db, kind); })) return false;
    model_ = next;
    pendingKind_ = kind;
    ShowKind();
    return true;
}

// Fits the grid to the model's kind and rewrites every row, with redrawing off until all is in
// place.
void frmMasterHekitaiType::ShowKind()
{
    const int kind = model_.Kind();
    vaSpread* g = ssHekitaiType_;
    g->SetReDraw(false);
    g->SetText(3, 0, HekitaiKHeading(kind));
    // Kind 1 shows name, SC and glass kind; kind 2 adds just the name; the others show symbol and
    // K alone.
    const bool glass = kind == 1, soil = kind == 2;
    g->SetColHidden(2, !(glass || soil));
    g->SetColHidden(4, !glass);
    g->SetColHidden(5, !glass);
    for (int col : {2, 4, 5})
        if (!g->ColHidden(col)) g->SetColWidth(col, widths_[col]);
    g->SetCol(3);
    g->SetRow(-1);
    // For a layered kind K comes from the build-up dialog, so the whole column is locked against
    // typing.
    g->SetLock(IsLayeredKind(kind));
    for (int row = 1; row <= kHekitaiRows; ++row) ShowRow(row);
    g->SetActiveCell(1, 1);
    g->SetReDraw(true);
    // A tab's index is not the kind's number, so the tab is looked up by typeId. Signals are
    // blocked because setting it would otherwise call TabClicked.
    for (int i = 0; i < int(HekitaiKinds().size()); ++i)
        if (HekitaiKinds()[size_t(i)].typeId == kind && tabHekitaiType_->currentIndex() != i) {
            const QSignalBlocker block(tabHekitaiType_);
            tabHekitaiType_->setCurrentIndex(i);
        }
    // Row 1 was made active above, so the commands are set for that row.
    SetMenuEnabled(1);
}

void frmMasterHekitaiType::ShowRow(int row)
{
    for (int col = 1; col <= 5; ++col) {
        if (col == 5) {
            if (model_.Kind() == 1 && model_.InUse(row)) {
                const HekitaiRow& r = model_.Row(row);
                // A glass kind below 0 has no list entry; the stored number, or 0 if there is
                // none, is then passed on to make the text shown. A listed kind passes 0.
                ShowCellEntryOrKept(*ssHekitaiType_, 5, row, r.glassKind,
                                    KeptValueText(r.glassKind < 0 ? r.storedType.value_or(0) : 0));
            }
            else
                ssHekitaiType_->SetText(5, row, "");
            continue;
        }
        ssHekitaiType_->SetText(col, row, model_.CellText(row, col));
    }
}

void frmMasterHekitaiType::TabClicked(int index)
{
    // The tab bar reports -1 when no tab is current.
    if (index < 0 || index >= int(HekitaiKinds().size())) return;
    // The tab bar has already moved when its signal arrives, so after a failure it has to be set
    // back to the model's kind. A failed load ends here as well as a failed save.
    if (!ChangeHekitaiType(HekitaiKinds()[size_t(index)].typeId)) {
        // The save failed: the kind on show stays, with its edits.
        for (int i = 0; i < int(HekitaiKinds().size()); ++i)
            if (HekitaiKinds()[size_t(i)].typeId == model_.Kind()) {
                const QSignalBlocker block(tabHekitaiType_);
                tabHekitaiType_->setCurrentIndex(i);
            }
    }
}

// Inserting depends on the model as a whole, the build-up on the given row, and deleting is open
// for any row. Call this whenever the active row changes or an edit may change what the model
// allows; the buttons copy the actions' state.
void frmMasterHekitaiType::SetMenuEnabled(int row)
{
    mnuEditInsert_->setEnabled(model_.CanInsert());
    mnuEditKousei_->setEnabled(model_.CanBuildUp(row));
    mnuEditDelete_->setEnabled(true);
    cmdInsert_->setEnabled(mnuEditInsert_->isEnabled());
    cmdKousei_->setEnabled(mnuEditKousei_->isEnabled());
    cmdDelete_->setEnabled(true);
}

// Moves the active cell from code and does what a move by the user needs as well: the typing mode,
// the remembered text and the commands. If the model does not let the cell be entered, column 1 of
// the same row is taken instead.
void frmMasterHekitaiType::MoveActiveCell(int col, int row)
{
    if (col <= 0 && row <= 0) return;
    if (!model_.CanEnter(col, row)) col = 1;
    ssHekitaiType_->SetActiveCell(col, row);
    ssHekitaiType_->SetEditModeReplace(col >= 3);
    remembered_ = ssHekitaiType_->GetText(col, row);
    SetMenuEnabled(row);
}

void frmMasterHekitaiType::CellLeaving(int, int, int newCol, int newRow, bool* cancel)
{
    // A move to no cell at all is refused, so the active cell stays where it is.
    if (newCol <= 0 && newRow <= 0) {
        *cancel = true;
        return;
    }
    if (newRow < 1 || newCol < 1) return;
    if (!model_.CanEnter(newCol, newRow)) {
        *cancel = true;
        MoveActiveCell(1, newRow);
        return;
    }
    // Typing into K, SC or the kind replaces; into symbol or name adds.
    ssHekitaiType_->SetEditModeReplace(newCol >= 3);
    SetMenuEnabled(newRow);
}

void frmMasterHekitaiType::EditModeChanged(int col, int row, int mode, bool)
{
    // Mode 1 is the start of an edit: the cell still has its old text, which CellChanged puts back
    // if the model refuses a new symbol.
    if (mode == 1) remembered_ = ssHekitaiType_->GetText(col, row);
}

void frmMasterHekitaiType::CellChanged(int col, int row)
{
    const std::string text = ssHekitaiType_->GetText(col, row);
    switch (col) {
    case 1:
        // A refused symbol leaves the model alone, so the old text returns and nothing else needs
        // refreshing. An accepted one can change the rest of the row and what the commands may do,
        // hence the full ShowRow.
        if (!model_.SetSymbol(row, text)) {
            ssHekitaiType_->SetText(col, row, remembered_);
            return;
        }
        ShowRow(row);
        SetMenuEnabled(row);
        break;
    case 2:
        model_.SetName(row, text);
        break;
    case 3:
        model_.SetK(row, Val(text));
        // The cell then shows the number as the model writes it, not as it was typed.
        ssHekitaiType_->SetText(col, row, model_.CellText(row, col));
        break;
    case 4:
        model_.SetSC(row, Val(text));
        ssHekitaiType_->SetText(col, row, model_.CellText(row, col));
        break;
    case 5:
        model_.SetGlassKind(row, ssHekitaiType_->ComboCurSel(col, row));
        break;
    default:
        break;
    }
}

void frmMasterHekitaiType::KeyPressed(int* keyAscii)
{
    const int col = ssHekitaiType_->ActiveCol();
    // Only the number columns are filtered: K for any kind, SC for kind 1.
    if (!(col == 3 || (col == 4 && model_.Kind() == 1))) return;
    TextEditState edit;
    if (ssHekitaiType_->EditMode())
        edit = {ssHekitaiType_->EditText(), ssHekitaiType_->EditSelStart(), ssHekitaiType_->EditSelLength()};
    // The mask allows two digits, a point and three decimals. The longest entry, such as 12.345,
    // has six characters, the same as the edit length of columns 3 and 4. Outside edit mode the
    // state passed is the default one.
    NumericKeyPress(edit, *keyAscii, "##.###", 99.999, 0);
}

// Handles keys while no cell is being edited; during an edit they belong to the editor. Setting
// the code to 0 marks a key as used, so that the grid does not act on it too.
void frmMasterHekitaiType::KeyDowned(int* keyCode, int)
{
    vaSpread* g = ssHekitaiType_;
    if (g->EditMode()) return;
    if (*keyCode == vbKeyReturn) {
        const int col = g->ActiveCol(), row = g->ActiveRow();
        // Return opens the list in the glass column of a row in use. On a filled or locked cell
        // elsewhere the key is left to the grid.
        if (col == 5 && !g->ColHidden(5) && model_.InUse(row)) {
            *keyCode = 0;
            g->OpenComboList();
        } else if (col >= 1 && row >= 1 && !g->LockedAt(col, row) && g->GetText(col, row).empty()) {
            // An empty cell is filled in, not passed over.
            *keyCode = 0;
            g->SetEditMode(true);
        }
        return;
    }
    // Delete and Insert work on whole rows here, not on the text of the cell.
    if (*keyCode == vbKeyDelete && mnuEditDelete_->isEnabled()) {
        *keyCode = 0;
        DeleteHekitai();
    } else if (*keyCode == vbKeyInsert && mnuEditInsert_->isEnabled()) {
        *keyCode = 0;
        InsertHekitai();
    }
}

void frmMasterHekitaiType::DoubleClicked(int col, int row)
{
    // Only a locked cell opens the dialog, since a double click on another one belongs to editing.
    // The dialog works on the active row, for which the action's state was set.
    if (row < 1 || col < 1 || !ssHekitaiType_->LockedAt(col, row)) return;
    if (!mnuEditKousei_->isEnabled()) return;
    OpenKouseiZairyou();
}

void frmMasterHekitaiType::InsertHekitai()
{
    const int row = ssHekitaiType_->ActiveRow();
    const int col = ssHekitaiType_->ActiveCol();
    if (row < 1 || !model_.CanInsert()) return;
    if (ssHekitaiType_->EditMode()) ssHekitaiType_->SetEditMode(false);
    // The working copy is changed first; if that fails, the model and the grid still match it.
    if (!RunOnWorkingCopy(windowTitle(), false, "の保存", [&](dao::Database& db) { model_.InsertRecord(db, row); }))
        return;
    model_.InsertRow(row);
    ssHekitaiType_->SetReDraw(false);
    // Rows above the new one do not move, so redrawing starts at it: an insert at row 3 rewrites
    // row 3 and those below.
    for (int r = row; r <= kHekitaiRows; ++r) ShowRow(r);
    ssHekitaiType_->SetReDraw(true);
    MoveActiveCell(std::max(col, 1), row);
}

void frmMasterHekitaiType::DeleteHekitai()
{
    const int row = ssHekitaiType_->ActiveRow();
    const int col = ssHekitaiType_->ActiveCol();
    if (row < 1) return;
    if (ssHekitaiType_->EditMode()) ssHekitaiType_->SetEditMode(false);
    // Column -1 selects the whole row, so the user sees what the question is about.
    ssHekitaiType_->SelectBlock(-1, row, -1, row);
    // An unused row goes without a question. For one in use the second button, No, is the default,
    // so Return alone deletes nothing.
    bool go = true;
    if (model_.InUse(row))
        go = MasterMsgBox("選択されている行を削除します。", vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2) == vb::vbYes;
    ssHekitaiType_->DeselectBlock();
    if (go && RunOnWorkingCopy(windowTitle(), false, "の保存", [&](dao::Database& db) { model_.DeleteRecord(db, row); })) {
        model_.DeleteRow(row);
        ssHekitaiType_->SetReDraw(false);
        for (int r = row; r <= kHekitaiRows; ++r) ShowRow(r);
        ssHekitaiType_->SetReDraw(true);
    }
    // Runs after a refusal or a failed write too, so the active cell, typing mode and commands are
    // set again in each case.
    MoveActiveCell(std::max(col, 1), row);
}

void frmMasterHekitaiType::OpenKouseiZairyou()
{
    const int row = ssHekitaiType_->ActiveRow();
    if (!model_.CanBuildUp(row)) return;
    frmMasterHekitaiTypeKouseiZairyou dialog(window());
    // Both loads must succeed before the dialog opens, the material list first; a failure goes
    // straight to Unload.
    if (dialog.LoadZairyouList() && dialog.GetKouseiData(model_.Kind(), row, Trim(model_.Row(row).kigou))) {
        dialog.exec();
        if (dialog.ReturnValue()) {
            // K is taken over only if the dialog reports a result. It changes the model and the
            // cell; the record gets it at the next save.
            model_.SetK(row, dialog.HekitaiK());
            ssHekitaiType_->SetText(3, row, model_.CellText(row, 3));
        }
    }
    dialog.Unload();
    ssHekitaiType_->setFocus();
}

}  // namespace vrkm
