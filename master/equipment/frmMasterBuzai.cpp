/*
 * Shows the equipment kinds in a grid, one row per kind, and keeps grid and model in step. Load
 * fills the model from the working copy and the grid from the model; an edit goes to the model
 * first, and the cell then shows what the model made of it. Position sets change through a dialog
 * instead of typing. OpenKikaku opens or redirects the specification editor, which shares the
 * session, and when that editor closes it calls back through the session to activate the row of
 * its kind here.
 */
#include "master/equipment/frmMasterBuzai.h"

#include "master/base/frmMain.h"
#include "master/equipment/frmMasterBuzaiKikaku.h"
#include "master/equipment/frmMasterBuzaiSecchiIchiDlg.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/modWindowPlacement.h"
#include "platform/qt/DropDownList.h"
#include "platform/qt/vaSpread.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace vrkm {

namespace {
struct ColumnLook {
    const char* heading;
    int width;  // twips
};
// The index is the grid column, and entry 0 describes the row header, hence one entry more than
// kCols.
const ColumnLook kColumns[BuzaiModel::kCols + 1] = {
    {"No", 495},
    {"部材名称", 3690},
    {"数量単位", 525},
    {"更新年数", 525},
    {"ﾒｲﾝ ｴﾈﾙｷﾞｰ", 855},
    {"能力特性", 2955},
    {"設置可能位置", 3255},
    {"単価掛率 [％]", 810},
};
// Sets the heading row in the constructor and is subtracted again in FitGrid, so both must use
// this value.
constexpr int kHeadingHeight = 540;  // twips
constexpr int kMargin = 120;

// Joins the entries with tabs, the form the grid's combo cells take: A, B and C give "A\tB\tC".
// The order matters, because OnChange passes the chosen index back to the model.
std::string TabList(const GridEntries& list)
{
    std::string out;
    for (const std::string& entry : list.entries) out += (out.empty() ? "" : "\t") + entry;
    return out;
}
}  // namespace

// The model keeps working on the session passed to it here, so session_ must stay declared before
// model_ in the class: members are built in the order of declaration.
frmMasterBuzai::frmMasterBuzai(QWidget* parent)
    : MasterEditor(QStringLiteral("部材"), parent), session_(std::make_shared<EquipmentSession>()), model_(*session_)
{
    setObjectName(QStringLiteral("frmMasterBuzai"));
    mnuEdit_ = new QMenu(QStringLiteral("編集(&E)"), this);
    mnuEdit_->setObjectName(QStringLiteral("mnuEdit"));
    QAction* kikaku = mnuEdit_->addAction(QStringLiteral("規格設定(&K)..."));
    kikaku->setObjectName(QStringLiteral("mnuEditKikaku"));
    connect(kikaku, &QAction::triggered, this, &frmMasterBuzai::OpenKikaku);
    SetChildMenus(this, {FileMenu(), mnuEdit_});

    cmdKikaku_ = new QPushButton(QStringLiteral("規格設定..."), ToolPanel());
    cmdKikaku_->setObjectName(QStringLiteral("cmdKikaku"));
    // Inserted before the layout's last item, which therefore stays last.
    if (auto* tools = qobject_cast<QHBoxLayout*>(ToolPanel()->layout())) tools->insertWidget(tools->count() - 1, cmdKikaku_);
    connect(cmdKikaku_, &QPushButton::clicked, this, &frmMasterBuzai::OpenKikaku);

    ssBuzai = new vaSpread(Body());
    ssBuzai->setObjectName(QStringLiteral("ssBuzai"));
    vaSpread* g = ssBuzai;
    g->SetMaxCols(BuzaiModel::kCols);
    g->SetMaxRows(0);
    g->SetLockBackColor(QColor(255, 255, 225));
    g->SetRowHeight(0, kHeadingHeight);
    g->SetColWidth(0, kColumns[0].width);
    g->SetText(0, 0, kColumns[0].heading);
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(9);
    g->setFont(font);
    for (int col = 1; col <= BuzaiModel::kCols; ++col) {
        g->SetText(col, 0, kColumns[col].heading);
        g->SetColWidth(col, kColumns[col].width);
        // Row -1 addresses the whole column, so the settings below hold for rows added later by
        // Load.
        g->SetCol(col), g->SetRow(-1), g->SetBlockMode(false);
        if (BuzaiModel::IsList(col)) {
            g->SetCellType(spread::CellType::ComboBox);
            continue;
        }
        g->SetTypeHAlign(BuzaiModel::IsNumber(col) ? spread::HAlign::Right : spread::HAlign::Left);
        // A length of 0 means that the model gives no limit, and the grid's own setting stays.
        if (const int len = BuzaiModel::MaxEditLen(col)) g->SetTypeMaxEditLen(len);
    }
    g->SetSelectBlockOptions(0);
    g->move(dialogunits::Px(kMargin), dialogunits::Py(kMargin));
    connect(g, &vaSpread::Change, this, &frmMasterBuzai::OnChange);
    connect(g, &vaSpread::EditModeChanged, this, &frmMasterBuzai::OnEditMode);
    connect(g, &vaSpread::LeaveCell, this, &frmMasterBuzai::OnLeaveCell);
    connect(g, &vaSpread::KeyDown, this, &frmMasterBuzai::OnKeyDown);
    connect(g, &vaSpread::KeyPress, this, &frmMasterBuzai::OnKeyPress);
    // The row check keeps out the heading row, which is row 0.
    connect(g, &vaSpread::DblClick, this, [this](int col, int row) {
        if (col == BuzaiModel::ColSecchi && row >= 1 && row <= model_.Rows()) ShowSecchiIchiDlg(row);
    });
    connect(g, &vaSpread::MouseUp, this, [this](int button, int, QPoint globalPos) {
        if (button == 2) mnuEdit_->popup(globalPos);
    });
    connect(g, &vaSpread::GotFocus, this, [g] {
        g->SetOperationMode(spread::OperationModeNormal);
        g->SetSelectBlockOptions(0);
    });
    connect(g, &vaSpread::LostFocus, this, [g] { g->SetOperationMode(spread::OperationModeRead); });
    FitGrid();
}

frmMasterBuzai::~frmMasterBuzai()
{
    // The specification editor holds the session too and can keep it alive after this window, so
    // the callback into this window is withdrawn.
    session_->SetKindRowActivator(nullptr);
}

frmMasterBuzaiKikaku* frmMasterBuzai::KikakuEditor() const
{
    // Defined here because the header merely forward-declares the editor: QPointer casts from
    // QObject and needs the complete type.
    return kikaku_;
}

void frmMasterBuzai::Load(dao::Database& copy)
{
    model_.Load(copy);
    vaSpread* g = ssBuzai;
    g->SetReDraw(false);
    g->SetMaxRows(model_.Rows());
    // The lists go in before the rows, since ShowRow shows a selection out of them.
    for (int col : {int(BuzaiModel::ColEnergy), int(BuzaiModel::ColTokusei)}) {
        g->SetCol(col), g->SetRow(-1), g->SetBlockMode(false);
        g->SetTypeComboBoxList(TabList(model_.List(col)));
    }
    for (int row = 1; row <= model_.Rows(); ++row) ShowRow(row);
    g->SetReDraw(true);
    if (model_.Rows() > 0) g->SetActiveCell(1, 1);
    // The session stores this callback, so it holds a QPointer, which turns null once the window
    // is destroyed, instead of a bare this.
    QPointer<frmMasterBuzai> self(this);
    session_->SetKindRowActivator([self](int row) {
        if (self) self->ActivateRow(row);
    });
}

void frmMasterBuzai::ShowRow(int row)
{
    for (int col = 1; col <= BuzaiModel::kCols; ++col) {
        if (BuzaiModel::IsList(col))
            ShowCellEntryOrKept(*ssBuzai, col, row, model_.Selected(row, col), KeptValueText(model_.KeptCode(row, col)));
        else
            ssBuzai->SetText(col, row, model_.Text(row, col));
    }
}

void frmMasterBuzai::Save(dao::Database& copy)
{
    // Ending an open edit first lets the text being typed reach the model through OnChange before
    // the model is stored.
    if (ssBuzai->EditMode()) ssBuzai->SetEditMode(false);
    model_.Save(copy);
}

void frmMasterBuzai::closeEvent(QCloseEvent* event)
{
    // The specification editor stores its kind first, with the position
    // sets this window still holds.
    if (kikaku_) {
        kikaku_->CloseEditor();
        // Tested again because CloseEditor may have destroyed the editor, which sets the QPointer
        // to null. An editor that is still visible has not closed, so this window stays open as
        // well.
        if (kikaku_ && kikaku_->isVisible()) {
            event->ignore();
            return;
        }
    }
    MasterEditor::closeEvent(event);
}

void frmMasterBuzai::ActivateRow(int row)
{
    // The row comes from the other editor by way of the session and is checked against the rows
    // held here.
    if (row < 1 || row > model_.Rows()) return;
    ssBuzai->SetActiveCell(1, row);
    ssBuzai->setFocus();
}

// Sizes the grid to whole rows, so that no row is cut off at the lower edge. With room for 500
// pixels and rows of 21, 23 rows fit; with 10 kinds the grid stops at 10.
void frmMasterBuzai::FitGrid()
{
    vaSpread* g = ssBuzai;
    const int px = 1;
    int width = 0;
    for (int col = 0; col <= BuzaiModel::kCols; ++col) width += g->TwipsToPixelsX(g->ColWidth(col)) + px;
    width += g->verticalScrollBar()->sizeHint().width();
    width = std::min(width, Body()->width() - g->x() - dialogunits::Px(kMargin));
    const int rowHeight = g->TwipsToPixelsY(g->RowHeight(1 <= g->MaxRows() ? 1 : -1)) + px;
    const int fixed = g->TwipsToPixelsY(kHeadingHeight) + px + g->horizontalScrollBar()->sizeHint().height();
    const int room = Body()->height() - g->y() - dialogunits::Py(kMargin) - fixed;
    // std::clamp needs a lower bound not above the upper one, so an empty grid counts as one row.
    // The same bound gives one row when room is negative.
    const int rows = std::clamp(room / std::max(1, rowHeight), 1, std::max(1, g->MaxRows()));
    g->resize(std::max(width, dialogunits::Px(1500)), fixed + rows * rowHeight);
}

void frmMasterBuzai::resizeEvent(QResizeEvent* event)
{
    MasterEditor::resizeEvent(event);
    // Applies the pending layout at once, because FitGrid measures Body() and would otherwise see
    // its former size.
    if (layout()) layout()->activate();
    if (auto* main = MainForm(); main && main->isMinimized()) return;
    FitGrid();
}

void frmMasterBuzai::OnEditMode(int col, int row, int mode, bool)
{
    // The positions change through their dialog only.
    if (mode != 0 && row >= 1 && col == BuzaiModel::ColSecchi) ssBuzai->SetEditMode(false);
}

void frmMasterBuzai::OnChange(int col, int row)
{
    if (row < 1 || row > model_.Rows()) return;
    vaSpread* g = ssBuzai;
    if (BuzaiModel::IsList(col)) {
        const int index = g->ComboCurSel(col, row);
        // An index below 0 means that no entry is selected, and the model keeps its value.
        if (index >= 0) model_.Select(row, col, index);
        return;
    }
    // The text of this column is set by ShowSecchiIchiDlg after the model has been updated, so
    // there is nothing to take over.
    if (col == BuzaiModel::ColSecchi) return;
    model_.EndEdit(row, col, g->GetText(col, row));
    g->SetText(col, row, model_.Text(row, col));
}

void frmMasterBuzai::OnLeaveCell(int, int, int newCol, int newRow, bool* cancel)
{
    if (newCol < 0 || newRow < 0) {
        *cancel = true;
        return;
    }
    // Chosen for the cell being entered, before its edit begins: typing replaces a number whole,
    // while a text stays open for correction.
    ssBuzai->SetEditModeReplace(BuzaiModel::IsNumber(newCol));
}

void frmMasterBuzai::OnKeyDown(int* keyCode, int)
{
    vaSpread* g = ssBuzai;
    // During an edit the return key is left to the grid, which ends the edit with it.
    if (*keyCode != vbKeyReturn || g->EditMode()) return;
    const int col = g->ActiveCol(), row = g->ActiveRow();
    if (BuzaiModel::IsList(col)) {
        *keyCode = 0;
        g->OpenComboList();
    } else if (col == BuzaiModel::ColSecchi && row >= 1) {
        *keyCode = 0;
        ShowSecchiIchiDlg(row);
    }
}

void frmMasterBuzai::OnKeyPress(int* keyAscii)
{
    vaSpread* g = ssBuzai;
    const int col = g->ActiveCol();
    if (!BuzaiModel::IsNumber(col)) return;
    // The filter gets the selection as well as the text, since a typed character replaces the
    // selected part.
    FilterGridKey(BuzaiModel::Rule(col), {g->EditText(), g->EditSelStart(), g->EditSelLength()}, *keyAscii);
}

void frmMasterBuzai::ShowSecchiIchiDlg(int row)
{
    if (row < 1 || row > model_.Rows()) return;
    QWidget* owner = MainForm() ? static_cast<QWidget*>(MainForm()) : this;
    frmMasterBuzaiSecchiIchiDlg dialog(owner);
    // Set before the dialog runs, so that closing it without a confirmation counts as no change; 1
    // marks a confirmed choice.
    dialog.ReturnValue = 0;
    dialog.Start(session_->GetBuzaiSecchiIchiFlg(row));
    // The final size must be known before the dialog can be centred.
    dialog.adjustSize();
    CenterForm(&dialog, owner);
    FitFormToWorkArea(&dialog);
    dialog.exec();
    if (dialog.ReturnValue == 1) {
        model_.SetSecchiIchi(row, dialog.SecchiIchiBit());
        ssBuzai->SetText(BuzaiModel::ColSecchi, row, model_.Text(row, BuzaiModel::ColSecchi));
    }
    ssBuzai->setFocus();
}

void frmMasterBuzai::OpenKikaku()
{
    ssBuzai->setFocus();
    if (ssBuzai->EditMode()) ssBuzai->SetEditMode(false);
    const int row = ssBuzai->ActiveRow();
    // Grid rows count from 1 and the editor's list from 0, so row 3 is passed as index 2.
    if (model_.Rows() < 1 || row < 1 || row > model_.Rows()) return;
    if (kikaku_) {
        // Already open: it shows the active row's kind (storing the one it held).
        if (!kikaku_->ShowKinds(row - 1)) {
            // ShowKinds failed to load the kind and no longer holds one, so this close writes no
            // specifications.
            kikaku_->CloseEditor();
            return;
        }
        if (auto* frame = qobject_cast<QMdiSubWindow*>(kikaku_->parentWidget())) {
            frame->mdiArea()->setActiveSubWindow(frame);
            frame->raise();
        } else {
            kikaku_->raise();
            kikaku_->activateWindow();
        }
        return;
    }
    // Created without a parent: until a frame or WA_DeleteOnClose takes care of it, this method
    // must delete it.
    auto* editor = new frmMasterBuzaiKikaku(session_);
    if (!editor->ShowKinds(row - 1)) {
        delete editor;  // a failed load: the window goes without writing
        return;
    }
    // Stored after a successful load, so KikakuEditor() does not hand out an editor that failed to
    // open.
    kikaku_ = editor;
    if (frmMain* main = MainForm()) {
        // A child of the main window like this one, maximised, without control box.
        QMdiSubWindow* frame =
            main->MdiArea()->addSubWindow(editor, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->setObjectName(QStringLiteral("frmMasterBuzaiKikaku"));
        frame->installEventFilter(main);
        frame->showMaximized();
        main->MdiArea()->setActiveSubWindow(frame);
    } else {
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->resize(size());
        editor->show();
    }
}

}  // namespace vrkm
