/*
 * Edits the weather regions in a grid with a fixed number of rows, where the row number is also
 * the region's number, and opens a dialog for the active region's months. Load fills the model and
 * the grid, the grid's handlers pass edits to the model, and Save writes them back. A newly named
 * region and the months from the dialog are stored earlier, as soon as they are entered. If that
 * fails, unstoredRegions_ or pendingMonths_ remembers the region, and Save tries again.
 */
#include "master/base/frmMasterKisyouchiku.h"

#include "base/ByteLength.h"
#include "core/modUtilitiesSettings.h"
#include "master/base/frmMasterKisyouchikuMeisai.h"
#include "platform/KeyCodes.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/DropDownList.h"
#include "platform/qt/vaSpread.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace vrkm {

using dialogunits::Q;

namespace {

using K = KisyouchikuModel;

constexpr int kRowHeaderTwips = 468;
// Indexed by grid column, with the row header as 0. The heading panels and the grid share these
// widths, which keeps them lined up.
constexpr int kColTwips[K::kCols + 1] = {kRowHeaderTwips, 768, 828, 828, 828, 828, 828, 828, 828, 828, 828, 828};
constexpr int kLeft = 60;
constexpr int kHeadTop = 60;
constexpr int kGroupTwips = 240;
constexpr int kTitleTwips = 420;

// Left edge of a column in twips: column 1 starts at 60 + 468 = 528 and column 2 at 528 + 768 =
// 1296. kCols + 1 is allowed and gives the grid's right edge, which the last heading group needs.
int ColLeft(int col)
{
    int x = kLeft;
    for (int c = 0; c < col; ++c) x += kColTwips[c];
    return x;
}

// A region's twelve months as stored, the missing ones added. Not through the
// dialog, which may still hold another region's unstored months.
void StoreMonths(dao::Database& copy, int region)
{
    KisyouchikuMeisaiModel months;
    months.Load(copy, region);
    months.SaveAll(copy, region);
}

}  // namespace

frmMasterKisyouchiku::frmMasterKisyouchiku(QWidget* parent) : MasterEditor(Q("気象地区"), parent)
{
    setObjectName(QStringLiteral("frmMasterKisyouchiku"));

    // 地区明細: a button beside "閉じる" and the edit menu's item do the same.
    cmdChikuMeisai = new QPushButton(Q("地区明細..."), ToolPanel());
    cmdChikuMeisai->setObjectName(QStringLiteral("cmdChikuMeisai"));
    if (auto* tools = qobject_cast<QBoxLayout*>(ToolPanel()->layout())) tools->insertWidget(1, cmdChikuMeisai);
    connect(cmdChikuMeisai, &QPushButton::clicked, this, &frmMasterKisyouchiku::ChikuMeisai);
    auto* editMenu = new QMenu(Q("編集(&E)"), this);
    editMenu->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditChikuMeisai = editMenu->addAction(Q("地区明細(&D)..."));
    mnuEditChikuMeisai->setObjectName(QStringLiteral("mnuEditChikuMeisai"));
    connect(mnuEditChikuMeisai, &QAction::triggered, this, &frmMasterKisyouchiku::ChikuMeisai);
    SetChildMenus(this, {FileMenu(), editMenu});

    // Two-level headings above the grid, whose own heading row is hidden.
    QWidget* body = Body();
    // Worked out before any panel is made, because the second heading level and the grid's top are
    // both placed by these heights.
    const int groupTwips = HeadingTwips(body, 1, kGroupTwips), titleTwips = HeadingTwips(body, 2, kTitleTwips);
    const int fullHeight = groupTwips + titleTwips;
    MakeHeadingPanel(body, "sspnlTitle0", Q("No"), QRect(kLeft, kHeadTop, kRowHeaderTwips, fullHeight));
    MakeHeadingPanel(body, "sspnlTitle1", Q("地区名"), QRect(ColLeft(1), kHeadTop, kColTwips[1], fullHeight));
    // first and last are grid columns. A group reaches from the left edge of first to the left
    // edge of last + 1, so "位置" over columns 2 and 3 is 828 + 828 = 1656 twips wide.
    struct Group {
        const char* text;
        int first, last;
    } groups[] = {{"位置", 2, 3}, {"夏期設計温度", 4, 6}, {"冬期設計温度", 7, 9}, {"無次元日変動率", 10, 11}};
    // Runs on through both loops so that the object names stay distinct: the four groups get 2 to
    // 5 and the ten column titles 6 to 15.
    int panel = 2;
    for (const Group& g : groups) {
        const std::string name = "sspnlTitle" + std::to_string(panel++);
        MakeHeadingPanel(body, name.c_str(), Q(g.text),
                         QRect(ColLeft(g.first), kHeadTop, ColLeft(g.last + 1) - ColLeft(g.first), groupTwips));
    }
    const char* titles[] = {"緯度\n[ﾟ]", "経度\n[ﾟ]", "日最低\n[℃]", "日最高\n[℃]", "絶対湿度\n[g/kg]",
                            "日最低\n[℃]", "日最高\n[℃]", "絶対湿度\n[g/kg]", "冷房", "暖房"};
    for (int col = 2; col <= K::kCols; ++col) {
        const std::string name = "sspnlTitle" + std::to_string(panel++);
        MakeHeadingPanel(body, name.c_str(), Q(titles[col - 2]),
                         QRect(ColLeft(col), kHeadTop + groupTwips, kColTwips[col], titleTwips));
    }

    vaSpread* g = ssKisyouchiku = new vaSpread(body);
    g->setObjectName(QStringLiteral("ssKisyouchiku"));
    g->SetMaxCols(K::kCols);
    g->SetMaxRows(K::kRows);
    g->SetRowHeight(0, 0);
    for (int col = 0; col <= K::kCols; ++col) g->SetColWidth(col, kColTwips[col]);
    for (int row = 1; row <= K::kRows; ++row) g->SetText(0, row, std::to_string(row));
    // Row -1 stays set for the calls below, so each SetCol there formats a whole column.
    g->SetRow(-1);
    g->SetCol(K::ColName);
    g->SetTypeMaxEditLen(K::kNameBytes);
    g->SetTypeHAlign(spread::HAlign::Left);
    for (int col = 2; col <= K::kCols; ++col) {
        g->SetCol(col);
        if (K::IsList(col)) {
            g->SetCellType(spread::CellType::ComboBox);
        } else {
            g->SetTypeMaxEditLen(K::Rule(col).maxChars);
            g->SetTypeHAlign(spread::HAlign::Right);
        }
    }
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->SetAutoSize(true);
    g->move(dialogunits::Px(kLeft), dialogunits::Py(kHeadTop + fullHeight));
    g->SetVisibleRows(K::kRows);

    connect(g, &vaSpread::LeaveCell, this, &frmMasterKisyouchiku::GridLeaveCell);
    connect(g, &vaSpread::KeyDown, this, &frmMasterKisyouchiku::GridKeyDown);
    connect(g, &vaSpread::KeyPress, this, &frmMasterKisyouchiku::GridKeyPress);
    connect(g, &vaSpread::EditModeChanged, this, &frmMasterKisyouchiku::GridEditModeChanged);
    connect(g, &vaSpread::Change, this, &frmMasterKisyouchiku::GridChange);

    // The monthly dialog is loaded, hidden, with this window.
    meisai_ = new frmMasterKisyouchikuMeisai(this);
    // The grid has no names yet, so this disables both ways into the dialog until Load has run.
    EnableChikuMeisai(1);
}

frmMasterKisyouchiku::~frmMasterKisyouchiku() = default;

void frmMasterKisyouchiku::Load(dao::Database& copy)
{
    model_.Load(copy);
    vaSpread* g = ssKisyouchiku;
    g->SetReDraw(false);
    // The list entries go in before the rows, because ShowRow selects among them.
    for (int col : {int(K::ColCooling), int(K::ColHeating)}) {
        g->SetCol(col);
        g->SetRow(-1);
        g->SetTypeComboBoxList(model_.List(col).Joined());
    }
    for (int row = 1; row <= K::kRows; ++row) ShowRow(row);
    g->SetReDraw(true);
    g->SetActiveCell(1, 1);
    // Set by hand for row 1, as the state otherwise follows the user's moves in GridLeaveCell.
    EnableChikuMeisai(1);
}

void frmMasterKisyouchiku::Save(dao::Database& copy)
{
    // Months still held by the dialog are written before the loop below. StoreMonths reads the
    // stored months back first, so it keeps these if the same region is also in unstoredRegions_.
    if (pendingMonths_ > 0) meisai_->Months().Save(copy, pendingMonths_);
    model_.Save(copy);
    // Their twelve months, unless the dialog has stored them since.
    for (int region : unstoredRegions_) StoreMonths(copy, region);
    // Cleared only after everything is written: if a step above throws, both notes remain and the
    // next save tries again.
    pendingMonths_ = 0;
    unstoredRegions_.clear();
}

// Rewrites one row from the model. List cells get both the selected entry and the text of the kept
// code, so the helper can choose between them.
void frmMasterKisyouchiku::ShowRow(int row)
{
    vaSpread* g = ssKisyouchiku;
    g->ClearText(1, row, K::kCols, row);
    for (int col = 1; col <= K::kCols; ++col) {
        if (K::IsList(col)) {
            ShowCellEntryOrKept(*g, col, row, model_.Selected(row, col), KeptValueText(model_.KeptCode(row, col)));
        } else {
            g->SetText(col, row, model_.Text(row, col));
        }
    }
}

void frmMasterKisyouchiku::EnableChikuMeisai(int row)
{
    // The range is tested first so that the grid is not asked for a row it does not have. A name
    // of blanks counts as none.
    const bool named = row >= 1 && row <= K::kRows && !Trim(ssKisyouchiku->GetText(K::ColName, row)).empty();
    cmdChikuMeisai->setEnabled(named);
    mnuEditChikuMeisai->setEnabled(named);
}

// Writes the months the dialog still holds. True means nothing is left to store; after a failure
// pendingMonths_ stays set, so the dialog's months must not be replaced.
bool frmMasterKisyouchiku::StorePendingMonths()
{
    if (pendingMonths_ == 0) return true;
    const int region = pendingMonths_;
    if (!RunOnCopy(false, "の保存", [&](dao::Database& copy) { meisai_->Months().Save(copy, region); })) return false;
    pendingMonths_ = 0;
    return true;
}

void frmMasterKisyouchiku::ChikuMeisai()
{
    vaSpread* g = ssKisyouchiku;
    g->setFocus();
    // Ending the edit first lets GridEditModeChanged take a name still being typed, so a region
    // named just now already counts in the test below.
    g->SetEditMode(false);
    const int row = g->ActiveRow();
    if (model_.Name(row).empty()) return;
    // Months that could not be stored stay in the dialog: shown again for
    // their own region, stored first before another region's are loaded.
    if (pendingMonths_ != row) {
        // With region 3 pending and row 5 active, 3 is stored before 5 is loaded. If storing 3
        // fails, the method stops and 3 stays pending.
        if (!StorePendingMonths()) return;
        if (!RunOnCopy(true, "の読込", [&](dao::Database& copy) { meisai_->Months().Load(copy, row); })) return;
    }
    meisai_->SetRegionName(g->GetText(K::ColName, row));
    // Marked before the dialog is shown, so its months count as unstored until StorePendingMonths
    // succeeds.
    pendingMonths_ = row;
    meisai_->ShowMonths();
    g->setFocus();
    // The result can be ignored: a failure leaves the region pending for the next opening or for
    // Save.
    StorePendingMonths();
}

void frmMasterKisyouchiku::resizeEvent(QResizeEvent* event)
{
    MasterEditor::resizeEvent(event);
    FitRows();
}

void frmMasterKisyouchiku::FitRows()
{
    // A minimized window has no useful height, and fitting to it would lose the row count.
    if (window()->isMinimized()) return;
    // As many whole rows as fit above a 120-twip margin.
    vaSpread* g = ssKisyouchiku;
    // Capped at kRows, so a tall window does not ask for more rows than there are regions.
    g->SetVisibleRows(std::min(g->RowsThatFit(Body()->height() - g->y() - dialogunits::Py(120)), int(K::kRows)));
}

void frmMasterKisyouchiku::GridLeaveCell(int col, int row, int newCol, int newRow, bool* cancel)
{
    // The focus is leaving the grid's cells, so there is no target to redirect.
    if (newCol < 1 || newRow < 1) return;
    int toCol = newCol, toRow = newRow;
    // The model may change the target through both references. If it does, the grid's own move is
    // cancelled and the active cell set here; the lines below then go by the corrected target.
    model_.Redirect(toCol, toRow);
    if (toCol != newCol || toRow != newRow) {
        *cancel = true;
        ssKisyouchiku->SetActiveCell(toCol, toRow);
    }
    // Number cells are typed over; the name and the lists are edited.
    ssKisyouchiku->SetEditModeReplace(K::IsNumber(toCol));
    EnableChikuMeisai(toRow);
}

void frmMasterKisyouchiku::GridKeyDown(int* keyCode, int shift)
{
    vaSpread* g = ssKisyouchiku;
    if (CancelShiftSpace(*keyCode, shift)) return;
    const int col = g->ActiveCol();
    const int row = g->ActiveRow();
    // Set again before the key acts, for a cell that became active without passing through
    // GridLeaveCell.
    g->SetEditModeReplace(K::IsNumber(col));
    if (*keyCode != vbKeyReturn || g->EditMode()) return;
    // Enter on a nameless row starts typing the name, and on a list cell it opens the list. The
    // key is zeroed so that the grid does not act on it as well; in other cells Enter is left to
    // the grid.
    if (col == K::ColName && model_.Name(row).empty()) {
        *keyCode = 0;
        g->SetEditMode(true);
    } else if (K::IsList(col)) {
        *keyCode = 0;
        g->OpenComboList();
    }
}

void frmMasterKisyouchiku::GridKeyPress(int* keyAscii)
{
    vaSpread* g = ssKisyouchiku;
    const int col = g->ActiveCol();
    // Only a number cell in edit mode is filtered. The filter gets the selection too, because a
    // key replaces the selected text.
    if (!g->EditMode() || !K::IsNumber(col)) return;
    FilterGridKey(K::Rule(col), {g->EditText(), g->EditSelStart(), g->EditSelLength()}, *keyAscii);
}

void frmMasterKisyouchiku::GridEditModeChanged(int col, int row, int mode, bool changeMade)
{
    // Mode 0 is the end of an edit. List cells are taken over in GridChange instead.
    if (mode != 0 || !changeMade || K::IsList(col)) return;
    vaSpread* g = ssKisyouchiku;
    const std::string text = g->GetText(col, row);
    if (col != K::ColName) {
        // The text is read back from the model, so the cell shows the value as the model holds it
        // and not as typed.
        model_.EndEdit(row, col, text);
        g->SetText(col, row, model_.Text(row, col));
        return;
    }
    // A name has three outcomes: the model keeps the old one and the cell goes back to it, an
    // existing region is renamed, or a nameless row becomes a new region.
    switch (model_.EndNameEdit(row, text)) {
    case K::NameEdit::Restored:
        g->SetText(col, row, model_.Text(row, col));
        break;
    case K::NameEdit::Renamed:
        break;
    case K::NameEdit::Created:
        ShowRow(row);
        // The region and its twelve months are stored at once, or at the close.
        if (!RunOnCopy(false, "の保存", [&](dao::Database& copy) {
                // The region and its months go in one run. If it fails, the row is noted, and Save
                // later writes the region with the model and then its months.
                model_.AddChiku(copy, row);
                StoreMonths(copy, row);
            }))
            unstoredRegions_.push_back(row);
        break;
    }
    // Goes by the active row, not the edited one, since the active cell may have moved on when the
    // edit ended.
    EnableChikuMeisai(g->ActiveRow());
}

void frmMasterKisyouchiku::GridChange(int col, int row)
{
    if (!K::IsList(col)) return;
    const int selected = ssKisyouchiku->ComboCurSel(col, row);
    // A negative index means that no entry is selected; the model then keeps what it has.
    if (selected >= 0) model_.Select(row, col, selected);
}

}  // namespace vrkm
