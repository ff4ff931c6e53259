/*
 * Edits the specifications of one equipment kind at a time in a grid with a fixed number of rows.
 * The combo box, the arrow buttons and the kind window all change the kind through ChooseKind,
 * which stores the kind held, loads the next one and then tells the session. prevListIndex_ names
 * the kind the grid holds, -1 for none, and decides what Save writes. Cell edits and inserted rows
 * wait in the model until a save, whereas deleting a stored row writes to the working copy at
 * once. PublishRow hands the texts of the active row to the session.
 */
#include "master/equipment/frmMasterBuzaiKikaku.h"

#include "master/base/frmMain.h"
#include "master/equipment/BuzaiKikakuRenumber.h"
#include "master/equipment/frmMasterBuzaiRendou.h"
#include "master/equipment/frmMasterBuzaiShiyouFormat.h"
#include "platform/MessageService.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/vaSpread.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vrkm {

namespace {
// Also subtracted in FitGrid, so the heading row and the computed grid height must share this
// value.
constexpr int kHeadingHeight = 900;  // twips: three lines
constexpr int kMargin = 120;
constexpr int kRowHeaderWidth = 495;

// A long fixed heading is shown on up to three lines, broken before its
// bracketed parts, so that the narrow number columns show it whole.
std::string ShownHeading(const std::string& heading)
{
    std::string out;
    for (size_t i = 0; i < heading.size(); ++i) {
        // The blank itself gives way to the line break: "A (b) [c]" becomes the three lines "A",
        // "(b)" and "[c]". A blank at the very end has no character after it and is kept. Going
        // byte by byte works in UTF-8, where these characters do not occur inside a longer one.
        if (heading[i] == ' ' && i + 1 < heading.size() && (heading[i + 1] == '(' || heading[i + 1] == '[')) {
            out += "\r\n";
            continue;
        }
        out += heading[i];
    }
    return out;
}

// Widths in twips. A column that is neither text nor price takes the last value.
int ColumnWidth(int col)
{
    if (BuzaiKikakuModel::IsText(col)) return 1200;
    if (BuzaiKikakuModel::IsPrice(col)) return 1260;
    return 1020;
}
}  // namespace

frmMasterBuzaiKikaku::frmMasterBuzaiKikaku(std::shared_ptr<EquipmentSession> session, QWidget* parent)
    : MasterEditor(QStringLiteral("部材規格"), parent), session_(std::move(session))
{
    setObjectName(QStringLiteral("frmMasterBuzaiKikaku"));
    if (frmMain* main = MainForm()) setWindowIcon(main->windowIcon());
    mnuEdit_ = new QMenu(QStringLiteral("編集(&E)"), this);
    mnuEdit_->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditDelete_ = mnuEdit_->addAction(QStringLiteral("行削除(&D)"));
    mnuEditDelete_->setObjectName(QStringLiteral("mnuEditDelete"));
    mnuEditInsert_ = mnuEdit_->addAction(QStringLiteral("行挿入(&I)"));
    mnuEditInsert_->setObjectName(QStringLiteral("mnuEditInsert"));
    connect(mnuEditDelete_, &QAction::triggered, this, &frmMasterBuzaiKikaku::DeleteRow);
    connect(mnuEditInsert_, &QAction::triggered, this, &frmMasterBuzaiKikaku::InsertRow);
    mnuEdit_->addSeparator()->setObjectName(QStringLiteral("mnuEditLine"));
    mnuEditShiyouFormat_ = mnuEdit_->addAction(QStringLiteral("仕様設定(&F)..."));
    mnuEditShiyouFormat_->setObjectName(QStringLiteral("mnuEditShiyouFormat"));
    connect(mnuEditShiyouFormat_, &QAction::triggered, this, &frmMasterBuzaiKikaku::ShowShiyouFormat);
    mnuEditShizai_ = mnuEdit_->addAction(QStringLiteral("資材設定(&B)..."));
    mnuEditShizai_->setObjectName(QStringLiteral("mnuEditShizai"));
    connect(mnuEditShizai_, &QAction::triggered, this, &frmMasterBuzaiKikaku::ShowShizai);
    SetChildMenus(this, {FileMenu(), mnuEdit_});

    cmdDelete_ = new QPushButton(QStringLiteral("行削除"), ToolPanel());
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    cmdInsert_ = new QPushButton(QStringLiteral("行挿入"), ToolPanel());
    cmdInsert_->setObjectName(QStringLiteral("cmdInsert"));
    cmdShiyouFormat_ = new QPushButton(QStringLiteral("仕様設定..."), ToolPanel());
    cmdShiyouFormat_->setObjectName(QStringLiteral("cmdShiyouFormat"));
    cmdShizai_ = new QPushButton(QStringLiteral("資材設定..."), ToolPanel());
    cmdShizai_->setObjectName(QStringLiteral("cmdShizai"));
    // Each button goes in before the layout's last item, so the four appear in the order of these
    // calls.
    if (auto* tools = qobject_cast<QHBoxLayout*>(ToolPanel()->layout())) {
        tools->insertWidget(tools->count() - 1, cmdDelete_);
        tools->insertWidget(tools->count() - 1, cmdInsert_);
        tools->insertWidget(tools->count() - 1, cmdShiyouFormat_);
        tools->insertWidget(tools->count() - 1, cmdShizai_);
    }
    connect(cmdShiyouFormat_, &QPushButton::clicked, this, &frmMasterBuzaiKikaku::ShowShiyouFormat);
    connect(cmdShizai_, &QPushButton::clicked, this, &frmMasterBuzaiKikaku::ShowShizai);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmMasterBuzaiKikaku::DeleteRow);
    connect(cmdInsert_, &QPushButton::clicked, this, &frmMasterBuzaiKikaku::InsertRow);

    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(dialogunits::Px(kMargin), dialogunits::Py(kMargin) / 2, 0, 0);
    auto* kinds = new QHBoxLayout;
    cmbBuzai = new QComboBox(Body());
    cmbBuzai->setObjectName(QStringLiteral("cmbBuzai"));
    QFont gothic(QStringLiteral("ＭＳ ゴシック"));
    gothic.setPointSize(9);
    cmbBuzai->setFont(gothic);
    cmbBuzai->setMaxVisibleItems(20);
    cmbBuzai->setMinimumContentsLength(30);
    cmdArrowPrev_ = new QToolButton(Body());
    cmdArrowPrev_->setObjectName(QStringLiteral("cmdArrow0"));
    cmdArrowNext_ = new QToolButton(Body());
    cmdArrowNext_->setObjectName(QStringLiteral("cmdArrow1"));
    kinds->addWidget(cmbBuzai);
    kinds->addWidget(cmdArrowPrev_);
    kinds->addWidget(cmdArrowNext_);
    kinds->addStretch(1);
    body->addLayout(kinds);
    // A kind that cannot be loaded closes the window without a save.
    connect(cmbBuzai, &QComboBox::activated, this, [this](int index) {
        // The activated signal comes from a choice by the user and not from setCurrentIndex, so
        // code that moves the selection does not end up here.
        if (!ChooseKind(index)) CloseEditor();
    });
    connect(cmdArrowPrev_, &QToolButton::clicked, this, [this] {
        // At the first kind the button merely returns the focus to the grid. After a failed load
        // the focus is left alone, because the window is closing.
        if (cmbBuzai->currentIndex() > 0 && !ChooseKind(cmbBuzai->currentIndex() - 1)) return CloseEditor();
        ssBuzaiKikaku->setFocus();
    });
    connect(cmdArrowNext_, &QToolButton::clicked, this, [this] {
        const int index = cmbBuzai->currentIndex();
        if (index >= 0 && index < cmbBuzai->count() - 1 && !ChooseKind(index + 1)) return CloseEditor();
        ssBuzaiKikaku->setFocus();
    });

    ssBuzaiKikaku = new vaSpread(Body());
    ssBuzaiKikaku->setObjectName(QStringLiteral("ssBuzaiKikaku"));
    vaSpread* g = ssBuzaiKikaku;
    g->SetMaxCols(BuzaiKikakuModel::kCols);
    g->SetMaxRows(BuzaiKikakuModel::kRows);
    g->SetLockBackColor(QColor(255, 255, 225));
    g->SetText(0, 0, "No");
    g->SetRowHeight(0, kHeadingHeight);
    g->SetColWidth(0, kRowHeaderWidth);
    for (int col = 1; col <= BuzaiKikakuModel::kCols; ++col) {
        g->SetColWidth(col, ColumnWidth(col));
        g->SetCol(col), g->SetRow(-1), g->SetBlockMode(false);
        g->SetTypeHAlign(BuzaiKikakuModel::IsText(col) ? spread::HAlign::Left : spread::HAlign::Right);
        // Prices and rates have the same limit for all kinds. The limits of the text columns
        // depend on the kind and are set in ShowGrid.
        if (BuzaiKikakuModel::IsPrice(col)) g->SetTypeMaxEditLen(11);
        if (BuzaiKikakuModel::IsRate(col)) g->SetTypeMaxEditLen(6);
    }
    g->SetSelectBlockOptions(0);
    // The specification texts are values a run selects by (a capacity of
    // "60"): a click on the active cell takes them whole, like the numbers.
    g->SetEditModeReplace(true);
    g->setVisible(false);  // until the first layout
    body->addWidget(g, 0, Qt::AlignLeft | Qt::AlignTop);
    body->addStretch(1);
    connect(g, &vaSpread::Change, this, &frmMasterBuzaiKikaku::OnChange);
    connect(g, &vaSpread::LeaveCell, this, &frmMasterBuzaiKikaku::OnLeaveCell);
    connect(g, &vaSpread::KeyDown, this, &frmMasterBuzaiKikaku::OnKeyDown);
    connect(g, &vaSpread::KeyPress, this, &frmMasterBuzaiKikaku::OnKeyPress);
    connect(g, &vaSpread::MouseUp, this, [this](int button, int, QPoint globalPos) {
        if (button == 2) mnuEdit_->popup(globalPos);
    });
    // The buttons are refreshed here too, since the grid may have changed while the focus was
    // elsewhere.
    connect(g, &vaSpread::GotFocus, this, [this, g] {
        g->SetOperationMode(spread::OperationModeNormal);
        g->SetSelectBlockOptions(0);
        SetEditButtons();
    });
    connect(g, &vaSpread::LostFocus, this, [g] { g->SetOperationMode(spread::OperationModeRead); });
    SetArrowButtons();
}

void frmMasterBuzaiKikaku::ShowShiyouFormat()
{
    if (prevListIndex_ < 0) return;
    // Ending the edit runs OnChange, which also publishes the row's texts, so the session passed
    // on below holds the latest entry.
    if (ssBuzaiKikaku->EditMode()) ssBuzaiKikaku->SetEditMode(false);
    frmMasterBuzaiShiyouFormat::ShowFor(this, session_);
}

void frmMasterBuzaiKikaku::ShowShizai()
{
    if (prevListIndex_ < 0) return;
    // The other window receives a function for saving instead of a finished save, so it decides
    // when the rows are stored. An open edit needs no handling here, because Save ends it.
    frmMasterBuzaiRendou::ShowFor(this, session_->Kind(prevListIndex_ + 1).BuzaiIDL, [this] { return SaveEditor(); });
}

bool frmMasterBuzaiKikaku::ShowKinds(int index)
{
    {
        // Refilled at each call, since names can have changed in the kind window. clear() drops
        // the selection, so the former index is put back and ChooseKind decides about the move.
        // The signals are blocked for the length of this block.
        const QSignalBlocker quiet(cmbBuzai);
        const int shown = cmbBuzai->currentIndex();
        cmbBuzai->clear();
        for (const EquipmentKind& kind : session_->Kinds())
            cmbBuzai->addItem(QString::fromStdString(kind.name), QVariant(int(kind.BuzaiIDL)));
        cmbBuzai->setCurrentIndex(shown);
    }
    return ChooseKind(index);
}

// Returns false only when loading failed, and the caller must then close the window. An index
// outside the list changes nothing, -1 stores the kind held and selects none, and the index
// already held just returns to the first cell. Going from index 2 to 3 saves Kind(3), loads
// Kind(4) and then sets prevListIndex_ to 3. A failed save also gives true, because the window
// stays usable with the kind it had.
bool frmMasterBuzaiKikaku::ChooseKind(int index)
{
    if (index < -1 || index >= cmbBuzai->count()) return true;
    if (index != prevListIndex_) {
        if (prevListIndex_ != -1 && !SaveEditor()) {
            // Not stored: the grid stays with its kind and its edits.
            const QSignalBlocker quiet(cmbBuzai);
            cmbBuzai->setCurrentIndex(prevListIndex_);
            return true;
        }
        if (index >= 0) {
            // Load reads its target from loading_, because prevListIndex_ must go on naming the
            // old kind until the new one is in the grid.
            loading_ = index;
            if (!LoadEditor()) {
                // The model may no longer match the former kind. With -1 Save writes nothing, so
                // the close that follows cannot store these rows under it.
                prevListIndex_ = -1;
                return false;
            }
            ShowGrid();
        }
    }
    {
        const QSignalBlocker quiet(cmbBuzai);
        cmbBuzai->setCurrentIndex(index);
    }
    // Told to the session after the load has succeeded; DeleteRow later takes the kind's ID from
    // this selection.
    session_->SetSelectedIndex(index);
    prevListIndex_ = index;
    ssBuzaiKikaku->SetActiveCell(1, 1);
    PublishRow(1);
    SetArrowButtons();
    return true;
}

void frmMasterBuzaiKikaku::Load(dao::Database& copy)
{
    // Combo indices count from 0 and the session's rows from 1, so index 0 loads Kind(1). The
    // position set comes from the session, not from the copy being read.
    const EquipmentKind& kind = session_->Kind(loading_ + 1);
    model_.Load(copy, kind.BuzaiIDL, session_->GetBuzaiSecchiIchiFlg(loading_ + 1));
}

void frmMasterBuzaiKikaku::Save(dao::Database& copy)
{
    if (ssBuzaiKikaku->EditMode()) ssBuzaiKikaku->SetEditMode(false);
    // The kind is taken from prevListIndex_ and not from the combo box, which already shows the
    // new choice while the old kind is being saved. Using the combo box would put one kind's rows
    // under another kind's ID.
    if (prevListIndex_ < 0) return;
    model_.Save(copy, session_->Kind(prevListIndex_ + 1).BuzaiIDL);
}

void frmMasterBuzaiKikaku::closeEvent(QCloseEvent* event)
{
    MasterEditor::closeEvent(event);
    // The base class handles the close first and can refuse it. The kind window is called when the
    // close goes through, and not after a failed load, where no kind is held.
    if (event->isAccepted() && prevListIndex_ >= 0) session_->ActivateKindRow(prevListIndex_ + 1);
}

void frmMasterBuzaiKikaku::ShowGrid()
{
    vaSpread* g = ssBuzaiKikaku;
    g->SetReDraw(false);
    for (int col = 1; col <= BuzaiKikakuModel::kCols; ++col) {
        g->SetText(col, 0, ShownHeading(model_.Header(col)));
        g->SetCol(col), g->SetRow(-1), g->SetBlockMode(false);
        // Headings, locks and text lengths differ from kind to kind, so they are set again with
        // each load, before the rows are shown.
        g->SetLock(model_.Locked(col));
        if (BuzaiKikakuModel::IsText(col)) g->SetTypeMaxEditLen(model_.MaxEditLen(col));
    }
    for (int row = 1; row <= BuzaiKikakuModel::kRows; ++row) ShowRow(row);
    g->SetReDraw(true);
}

void frmMasterBuzaiKikaku::ShowRow(int row)
{
    for (int col = 1; col <= BuzaiKikakuModel::kCols; ++col) ssBuzaiKikaku->SetText(col, row, model_.Text(row, col));
    // The tag goes with the row, so the grid's item data must be renewed whenever rows shift.
    ssBuzaiKikaku->SetRowItemData(row, model_.Tag(row));
}

void frmMasterBuzaiKikaku::PublishRow(int row)
{
    // Row 0 is the heading and has no texts to publish.
    if (row >= 1 && row <= BuzaiKikakuModel::kRows) session_->SetActiveRowTexts(model_.RowTexts(row));
}

void frmMasterBuzaiKikaku::SetArrowButtons()
{
    // The icons are made at the first call and kept afterwards.
    if (cmdArrowPrev_->icon().isNull()) {
        cmdArrowPrev_->setIcon(PlanArrowIcon(false));
        cmdArrowNext_->setIcon(PlanArrowIcon(true));
    }
    const int index = cmbBuzai->currentIndex();
    // With three kinds and index 2 the back arrow is enabled and the forward arrow is not; with no
    // selection, index -1, both are disabled.
    cmdArrowPrev_->setEnabled(index > 0);
    cmdArrowNext_->setEnabled(index >= 0 && index < cmbBuzai->count() - 1);
}

void frmMasterBuzaiKikaku::SetEditButtons()
{
    cmdInsert_->setEnabled(model_.CanInsert());
    cmdDelete_->setEnabled(true);
    // OnKeyDown asks the menu entries whether a key is allowed, so they must follow the buttons.
    mnuEditInsert_->setEnabled(cmdInsert_->isEnabled());
    mnuEditDelete_->setEnabled(true);
}

// Sizes the grid to whole rows between one and kRows. With room for 400 pixels and rows of 21 it
// shows 19; when the room is smaller than one row, or negative, it still shows one. The fixed size
// keeps the layout from stretching it.
void frmMasterBuzaiKikaku::FitGrid()
{
    vaSpread* g = ssBuzaiKikaku;
    const int px = 1;
    int width = 0;
    for (int col = 0; col <= BuzaiKikakuModel::kCols; ++col) width += g->TwipsToPixelsX(g->ColWidth(col)) + px;
    width += g->verticalScrollBar()->sizeHint().width();
    width = std::min(width, Body()->width() - dialogunits::Px(2 * kMargin));
    const int rowHeight = g->TwipsToPixelsY(g->RowHeight(1)) + px;
    const int fixed = g->TwipsToPixelsY(kHeadingHeight) + px + g->horizontalScrollBar()->sizeHint().height();
    const int room = Body()->height() - cmbBuzai->height() - dialogunits::Py(2 * kMargin) - fixed;
    const int rows = std::clamp(room / std::max(1, rowHeight), 1, BuzaiKikakuModel::kRows);
    g->setFixedSize(std::max(width, dialogunits::Px(1500)), fixed + rows * rowHeight);
    // The constructor hides the grid, and it first appears here, once it has a proper size.
    g->setVisible(true);
}

void frmMasterBuzaiKikaku::resizeEvent(QResizeEvent* event)
{
    MasterEditor::resizeEvent(event);
    if (auto* main = MainForm(); main && main->isMinimized()) return;
    FitGrid();
}

void frmMasterBuzaiKikaku::OnChange(int col, int row)
{
    if (row < 1 || row > BuzaiKikakuModel::kRows || prevListIndex_ < 0) return;
    vaSpread* g = ssBuzaiKikaku;
    // A figure far out of line with the rows beside it is asked about before
    // it is taken: entered anyway, or the cell keeps what it held.
    const std::string question = model_.OutOfLineQuestion(row, col, g->GetText(col, row));
    // The second button, No, is the default, so pressing return keeps the old value. The cell is
    // then reset from the model, which has not taken the new text yet.
    if (!question.empty() &&
        Messages().MsgBox(question, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, windowTitle().toStdString()) !=
            vb::vbYes) {
        g->SetText(col, row, model_.Text(row, col));
        return;
    }
    const bool started = model_.EndEdit(row, col, g->GetText(col, row));
    // When EndEdit reports a started row, further cells and the tag can have changed, so the whole
    // row is shown again; otherwise the edited cell is enough.
    if (started) {
        g->SetReDraw(false);
        ShowRow(row);
        g->SetReDraw(true);
    } else {
        g->SetText(col, row, model_.Text(row, col));
    }
    PublishRow(row);
}

void frmMasterBuzaiKikaku::OnLeaveCell(int, int, int newCol, int newRow, bool* cancel)
{
    if (newCol < 0 || newRow < 0) return;  // the grid loses the focus
    vaSpread* g = ssBuzaiKikaku;
    // The headings cannot be entered, so the move is cancelled and the active cell stays.
    if (newCol < 1 || newRow < 1) {
        *cancel = true;
        return;
    }
    // The model names the column where this row must be entered. If it is another one, the grid's
    // own move is cancelled and the cell set by hand; without the cancel the grid would go on to
    // the cell first asked for.
    const int col = model_.EnterColumn(newRow, newCol);
    if (col != newCol) {
        // A new row begins with its name.
        *cancel = true;
        g->SetLeftCol(1);
        g->SetActiveCell(col, newRow);
    }
    PublishRow(newRow);
    // Refreshed after the move, as the state of the model decides whether a row may be inserted.
    SetEditButtons();
}

void frmMasterBuzaiKikaku::OnKeyDown(int* keyCode, int)
{
    vaSpread* g = ssBuzaiKikaku;
    // During an edit Delete and Insert act on the text in the cell and must not touch rows.
    if (g->EditMode()) return;
    if (*keyCode == vbKeyDelete && mnuEditDelete_->isEnabled()) {
        *keyCode = 0;
        DeleteRow();
    } else if (*keyCode == vbKeyInsert && mnuEditInsert_->isEnabled()) {
        *keyCode = 0;
        InsertRow();
    }
}

void frmMasterBuzaiKikaku::OnKeyPress(int* keyAscii)
{
    vaSpread* g = ssBuzaiKikaku;
    // The selection is passed along because a typed character replaces it, which changes the text
    // to be judged.
    BuzaiKikakuModel::FilterKey(g->ActiveCol(), {g->EditText(), g->EditSelStart(), g->EditSelLength()}, *keyAscii);
}

void frmMasterBuzaiKikaku::InsertRow()
{
    if (!model_.CanInsert() || prevListIndex_ < 0) return;
    vaSpread* g = ssBuzaiKikaku;
    // The edit must end before the rows shift, or its text would be taken for the row that has
    // moved into its place.
    if (g->EditMode()) g->SetEditMode(false);
    const int row = std::max(1, g->ActiveRow());
    model_.Insert(row);
    g->SetReDraw(false);
    // Rows above the inserted one are unchanged; those from it downwards have moved and are shown
    // again with their tags.
    for (int r = row; r <= BuzaiKikakuModel::kRows; ++r) ShowRow(r);
    g->SetReDraw(true);
    g->setFocus();
    PublishRow(row);
    SetEditButtons();
}

// Removes the active row. Tag 0 goes without a question. A tag other than 0 is confirmed first,
// and a positive one is also the ID of a stored record, which is deleted from the working copy
// before the model changes.
void frmMasterBuzaiKikaku::DeleteRow()
{
    if (prevListIndex_ < 0) return;
    vaSpread* g = ssBuzaiKikaku;
    if (g->EditMode()) g->SetEditMode(false);
    const int row = g->ActiveRow();
    if (row < 1 || row > BuzaiKikakuModel::kRows) return;
    // Row mode marks the whole line while the question is shown.
    g->SetOperationMode(spread::OperationModeRow);
    const int tag = model_.Tag(row);
    // Run on each way out after this point, so that the grid does not stay in row mode.
    auto done = [this, g] {
        g->SetOperationMode(spread::OperationModeNormal);
        g->SetSelectBlockOptions(0);
        g->setFocus();
        SetEditButtons();
    };
    if (tag != 0 && Messages().MsgBox("この行を削除してもよろしいですか？",
                                      vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2,
                                      windowTitle().toStdString()) != vb::vbYes) {
        done();
        return;
    }
    bool lowered = false;
    // A negative tag has been confirmed as well but has no record to delete, so lowered stays
    // false.
    if (tag > 0) {
        const int32_t kind = session_->SelectedBuzaiIDL();
        // Written at once; a failure keeps the row.
        if (!RunOnCopy(false, "の保存", [&](dao::Database& copy) { lowered = DeleteBuzaiKikaku(copy, kind, tag); })) {
            done();
            return;
        }
    }
    // Changed after the copy has been written, so that a failed delete leaves model and copy in
    // step. The result of the delete is passed on so the model can follow what happened to the
    // stored records.
    model_.Remove(row, lowered);
    g->SetReDraw(false);
    for (int r = row; r <= BuzaiKikakuModel::kRows; ++r) ShowRow(r);
    g->SetReDraw(true);
    PublishRow(row);
    // Comes last because SetEditButtons asks the model whether a row can be inserted, and the
    // removal may have changed the answer.
    done();
}

}  // namespace vrkm
