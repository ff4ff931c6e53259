/*
 * Shows the room uses in one grid and passes edits to model_, which decides what is accepted and
 * how it reads. Load fills the model, then the choice lists, then the rows. While the user works,
 * OnLeaveCell guards which rows can be entered, OnKeyPress filters number keys, and OnChange hands
 * over the finished value and writes the model's text back into the cell. Save closes an open edit
 * before it stores the model.
 */
#include "master/base/frmMasterShituyouto.h"

#include "master/base/modVrkMasterUtility.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/DropDownList.h"
#include "platform/qt/vaSpread.h"

#include <QLayout>
#include <QResizeEvent>
#include <QScrollBar>

namespace vrkm {

namespace {
// Heading and width of one grid column. The table's entry 0 is a placeholder, so that the model's
// column numbers, which start at 1, index it directly.
struct ColumnLook {
    const char* heading;
    int width;  // twips
};
const ColumnLook kColumns[ShituyoutoModel::kCols + 1] = {
    {"", 0},
    {"室用途名", 1890},
    {"空調運転開始時間", 885},
    {"空調運転終了時間", 885},
    {"夏季室内温度[℃]", 885},
    {"夏季室内湿度[％]", 885},
    {"冬季室内温度[℃]", 885},
    {"冬季室内湿度[％]", 885},
    {"人員密度 [人/㎡]", 885},
    {"作業状態", 2580},
    {"照明発熱 [Ｗ/㎡]", 885},
    {"機器発熱 [Ｗ/㎡]", 885},
    {"外気量 [m3/人]", 885},
    {"負荷パターン", 1485},
};
constexpr int kHeadingHeight = 540;  // twips
constexpr int kMargin = 120;
}  // namespace

frmMasterShituyouto::frmMasterShituyouto(QWidget* parent) : MasterEditor(QStringLiteral("室用途"), parent)
{
    setObjectName(QStringLiteral("frmMasterShituyouto"));
    ssShituyouto = new vaSpread(Body());
    ssShituyouto->setObjectName(QStringLiteral("ssShituyouto"));
    vaSpread* g = ssShituyouto;
    g->SetMaxCols(ShituyoutoModel::kCols);
    g->SetMaxRows(ShituyoutoModel::kRows);
    g->SetRowHeight(0, kHeadingHeight);
    for (int col = 1; col <= ShituyoutoModel::kCols; ++col) {
        g->SetText(col, 0, kColumns[col].heading);
        g->SetColWidth(col, kColumns[col].width);
        // Selects the whole column as the target of the type, alignment and length settings that
        // follow, so it has to come before them.
        g->SetCol(col), g->SetRow(-1), g->SetBlockMode(false);
        if (ShituyoutoModel::IsList(col)) {
            g->SetCellType(spread::CellType::ComboBox);
        } else if (col == ShituyoutoModel::ColName) {
            g->SetTypeHAlign(spread::HAlign::Left);
            g->SetTypeMaxEditLen(ShituyoutoModel::kNameBytes);
        } else {
            g->SetTypeHAlign(spread::HAlign::Right);
            g->SetTypeMaxEditLen(ShituyoutoModel::Rule(col).maxChars);
        }
    }
    g->SetEditEnterAction(spread::EnterNext);
    g->move(dialogunits::Px(kMargin), dialogunits::Py(kMargin));
    connect(g, &vaSpread::Change, this, &frmMasterShituyouto::OnChange);
    connect(g, &vaSpread::LeaveCell, this, &frmMasterShituyouto::OnLeaveCell);
    connect(g, &vaSpread::KeyDown, this, &frmMasterShituyouto::OnKeyDown);
    connect(g, &vaSpread::KeyPress, this, &frmMasterShituyouto::OnKeyPress);
    // Gives the grid a first size; resizeEvent repeats this whenever the window changes.
    FitGrid();
}

void frmMasterShituyouto::Load(dao::Database& copy)
{
    model_.Load(copy);
    vaSpread* g = ssShituyouto;
    g->SetReDraw(false);
    // The lists come from the loaded data, so they are set after model_.Load and before ShowRow,
    // which shows list cells by their index in them.
    for (int col : {int(ShituyoutoModel::ColActivity), int(ShituyoutoModel::ColPattern)}) {
        g->SetCol(col), g->SetRow(-1), g->SetBlockMode(false);
        g->SetTypeComboBoxList(model_.List(col).Joined());
    }
    for (int row = 1; row <= ShituyoutoModel::kRows; ++row) ShowRow(row);
    g->SetReDraw(true);
    g->SetActiveCell(1, 1);
}

void frmMasterShituyouto::ShowRow(int row)
{
    vaSpread* g = ssShituyouto;
    for (int col = 1; col <= ShituyoutoModel::kCols; ++col) {
        if (ShituyoutoModel::IsList(col))
            ShowCellEntryOrKept(*g, col, row, model_.Selected(row, col), KeptValueText(model_.KeptCode(row, col)));
        else
            g->SetText(col, row, model_.Text(row, col));
    }
}

void frmMasterShituyouto::Save(dao::Database& copy)
{
    // Typed text reaches the model only through OnChange, so an edit still open is closed before
    // the store.
    if (ssShituyouto->EditMode()) ssShituyouto->SetEditMode(false);
    model_.Save(copy);
}

// Sizes the grid to whole rows within the body. At 15 twips a pixel the 13 columns take 987 pixels
// plus one for each grid line, 1000 in all, before the row header and scroll bar are added.
void frmMasterShituyouto::FitGrid()
{
    vaSpread* g = ssShituyouto;
    const int px = 1;
    int width = g->TwipsToPixelsX(g->ColWidth(0)) + px;
    for (int col = 1; col <= ShituyoutoModel::kCols; ++col) width += g->TwipsToPixelsX(g->ColWidth(col)) + px;
    width += g->verticalScrollBar()->sizeHint().width();
    width = std::min(width, Body()->width() - g->x() - dialogunits::Px(kMargin));
    const int rowHeight = g->TwipsToPixelsY(g->RowHeight(1)) + px;
    const int fixed = g->TwipsToPixelsY(kHeadingHeight) + px + g->horizontalScrollBar()->sizeHint().height();
    const int room = Body()->height() - g->y() - dialogunits::Py(kMargin) - fixed;
    // Integer division drops a partly visible row: with 330 pixels of room and rows of 16, 20 rows
    // are shown. At least one row remains in a very low window, and never more than the model has.
    const int rows = std::clamp(room / std::max(1, rowHeight), 1, ShituyoutoModel::kRows);
    // The minimum width is applied last and so wins over the limit set by the body.
    g->resize(std::max(width, dialogunits::Px(1500)), fixed + rows * rowHeight);
}

void frmMasterShituyouto::resizeEvent(QResizeEvent* event)
{
    MasterEditor::resizeEvent(event);
    // The body takes its new size first.
    if (layout()) layout()->activate();
    // A minimized window has no useful body size, so the grid keeps the one it had.
    if (window()->isMinimized()) return;
    FitGrid();
}

void frmMasterShituyouto::OnChange(int col, int row)
{
    if (row < 1 || row > ShituyoutoModel::kRows) return;
    vaSpread* g = ssShituyouto;
    if (ShituyoutoModel::IsList(col)) {
        const int index = g->ComboCurSel(col, row);
        // A negative index is no selection and leaves the model's value as it is.
        if (index >= 0) model_.Select(row, col, index);
        return;
    }
    if (col == ShituyoutoModel::ColName) {
        // The name edit has outcomes of its own. A refused one shows a message, and a created one
        // redraws the whole row, since the other cells now have values to show. In either case the
        // last line of this method puts the model's name back into the cell.
        const auto result = model_.EndNameEdit(row, g->GetText(col, row));
        if (result == ShituyoutoModel::NameEdit::Refused) MasterMsgBox(ShituyoutoModel::NewRowRefusedText(), vb::vbExclamation);
        if (result == ShituyoutoModel::NameEdit::Created) {
            g->SetReDraw(false);
            ShowRow(row);
            g->SetReDraw(true);
        }
    } else {
        model_.EndEdit(row, col, g->GetText(col, row));
    }
    g->SetText(col, row, model_.Text(row, col));
}

void frmMasterShituyouto::OnLeaveCell(int, int, int newCol, int newRow, bool* cancel)
{
    // Negative targets must pass uncancelled, or the user could not leave the grid for another
    // control.
    if (newCol < 0 || newRow < 0) return;  // the grid loses the focus
    if (newCol < 1 || !model_.CanEnter(newRow))
        *cancel = true;
    else
        ssShituyouto->SetEditModeReplace(newCol != ShituyoutoModel::ColName);
}

void frmMasterShituyouto::OnKeyDown(int* keyCode, int)
{
    vaSpread* g = ssShituyouto;
    // During an edit Enter is left to the grid, which ends the edit and goes to the next cell.
    if (*keyCode != vbKeyReturn || g->EditMode()) return;
    const int col = g->ActiveCol(), row = g->ActiveRow();
    // On an empty name Enter starts typing, and on a list cell it opens the list. Elsewhere the
    // key stays untouched and moves on as usual.
    if (col == ShituyoutoModel::ColName && model_.Text(row, col).empty()) {
        *keyCode = 0;
        g->SetEditMode(true);
    } else if (ShituyoutoModel::IsList(col)) {
        *keyCode = 0;
        g->OpenComboList();
    }
}

void frmMasterShituyouto::OnKeyPress(int* keyAscii)
{
    vaSpread* g = ssShituyouto;
    const int col = g->ActiveCol();
    // Names and list cells take keys unfiltered; number columns are checked against their rule,
    // given the text being edited and its selection.
    if (!ShituyoutoModel::IsNumber(col)) return;
    FilterGridKey(ShituyoutoModel::Rule(col), {g->EditText(), g->EditSelStart(), g->EditSelLength()}, *keyAscii);
}

}  // namespace vrkm
