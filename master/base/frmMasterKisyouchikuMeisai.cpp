/*
 * Builds and runs the modal grid of one region's twelve months, with typed number columns and
 * chosen list columns. ShowMonths fills the grid from months_, arms first_ and blocks in exec()
 * until done() hides the dialog. Input comes back through grid events: a finished number edit goes
 * through GridEditModeChanged and a list choice through GridChange, and both land in months_. The
 * grid addresses a cell as column, row while the model takes month, column, so the arguments swap
 * between the two.
 */
#include "master/base/frmMasterKisyouchikuMeisai.h"

#include "platform/KeyCodes.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/modWindowPlacement.h"
#include "platform/qt/DropDownList.h"
#include "platform/qt/vaSpread.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace vrkm {

using dialogunits::Q;

namespace {

using M = KisyouchikuMeisaiModel;

constexpr int kRowHeaderTwips = 465;
// Index 0 is the row header, so a model column, counted from 1, indexes its own width. The sum is
// 465 + 4 * 1065 + 2 * 1068 = 6861 twips, and the headings above the grid span the same width.
constexpr int kColTwips[M::kCols + 1] = {kRowHeaderTwips, 1065, 1065, 1065, 1065, 1068, 1068};
constexpr int kRowTwips = 225;
constexpr int kLeft = 60;
constexpr int kHeadTop = 480;
constexpr int kGroupTwips = 240;
constexpr int kTitleTwips = 390;

}  // namespace

// The rectangle comes in twips and is converted here, so callers lay out panels in the same unit
// as the grid's columns. The parent owns the label; the returned pointer must not be deleted
// separately while the parent lives.
QLabel* MakeHeadingPanel(QWidget* parent, const char* name, const QString& text, const QRect& twips)
{
    auto* panel = new QLabel(text, parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAlignment(Qt::AlignCenter);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Button);
    panel->setGeometry(dialogunits::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return panel;
}

// Works in pixels first, because the font is measured in pixels, then converts back. With a line
// spacing of 15 pixels, two lines need 2 * 15 + 6 = 36 pixels; at 15 twips a pixel that is 540,
// which wins over a design height of 390.
int HeadingTwips(const QWidget* parent, int lines, int designTwips)
{
    const int framed = lines * QFontMetrics(parent->font()).lineSpacing() + 6;
    return std::max(designTwips, dialogunits::ScreenTwips(parent).TwipsY(framed));
}

frmMasterKisyouchikuMeisai::frmMasterKisyouchikuMeisai(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMasterKisyouchikuMeisai"));
    setWindowTitle(Q("気象地区（明細）"));

    cmdClose = new QPushButton(Q("閉じる"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(dialogunits::TwipsRect(kLeft, 60, 1065, 345));
    // A button in a QDialog is otherwise auto-default and could take Enter, which the grid uses to
    // open lists and to move on.
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, [this] { done(0); });
    MakeHeadingPanel(this, "sspnlChiku", Q("気象地区"), QRect(kLeft + 1200, 60, 1065, 345));
    sspnlChikuMeisyou = MakeHeadingPanel(this, "sspnlChikuMeisyou", QString(), QRect(kLeft + 2265, 60, 2130, 345));
    sspnlChikuMeisyou->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sspnlChikuMeisyou->setBackgroundRole(QPalette::Base);

    // Two-level headings above the grid, whose own heading row is hidden.
    int gridWidth = 0;
    for (int w : kColTwips) gridWidth += w;
    // Both heights also set the grid's top further down, so the headings and the first month stay
    // joined when a larger font makes the panels taller.
    const int groupTwips = HeadingTwips(this, 1, kGroupTwips), titleTwips = HeadingTwips(this, 2, kTitleTwips);
    MakeHeadingPanel(this, "sspnlTitle0", Q("月"), QRect(kLeft, kHeadTop, kRowHeaderTwips, groupTwips + titleTwips));
    MakeHeadingPanel(this, "sspnlTitle1", Q("月別平年値"),
                     QRect(kLeft + kRowHeaderTwips, kHeadTop, gridWidth - kRowHeaderTwips, groupTwips));
    const char* titles[M::kCols] = {"最低気温\n[℃]", "最高気温\n[℃]", "相対湿度\n[％]", "季節", "冷暖房", "日照率\n[％]"};
    int x = kLeft + kRowHeaderTwips;
    // x starts at 60 + 465 = 525 twips and grows by the width just placed, so the second title
    // stands at 1590. The names continue at sspnlTitle2 because 0 and 1 are taken by the month and
    // group headings.
    for (int col = 1; col <= M::kCols; ++col) {
        const std::string name = "sspnlTitle" + std::to_string(col + 1);
        MakeHeadingPanel(this, name.c_str(), Q(titles[col - 1]), QRect(x, kHeadTop + groupTwips, kColTwips[col], titleTwips));
        x += kColTwips[col];
    }

    vaSpread* g = ssKisyouchikuMeisai = new vaSpread(this);
    g->setObjectName(QStringLiteral("ssKisyouchikuMeisai"));
    g->SetMaxCols(M::kCols);
    g->SetMaxRows(M::kMonths);
    g->SetRowHeight(0, 0);
    g->SetRowHeight(-1, kRowTwips);
    for (int col = 0; col <= M::kCols; ++col) g->SetColWidth(col, kColTwips[col]);
    for (int m = 1; m <= M::kMonths; ++m) g->SetText(0, m, std::to_string(m));
    // Row -1 addresses the whole column, so one setting serves all months. It is still in force
    // when the two lists are set after the loop.
    g->SetRow(-1);
    for (int col = 1; col <= M::kCols; ++col) {
        g->SetCol(col);
        if (M::IsList(col)) {
            g->SetCellType(spread::CellType::ComboBox);
        } else {
            g->SetTypeMaxEditLen(M::Rule(col).maxChars);
            g->SetTypeHAlign(spread::HAlign::Right);
        }
    }
    // The lists, the same in every month.
    g->SetCol(M::Season);
    g->SetTypeComboBoxList(months_.Seasons().Joined());
    g->SetCol(M::Kuucyou);
    g->SetTypeComboBoxList(M::KuucyouEntries()[0] + "\t" + M::KuucyouEntries()[1]);
    // A typed key replaces the number shown.
    g->SetEditModeReplace(true);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->SetAutoSize(true);
    g->move(dialogunits::Px(kLeft), dialogunits::Py(kHeadTop + groupTwips + titleTwips));
    g->SetVisibleRows(M::kMonths);

    connect(g, &vaSpread::KeyDown, this, &frmMasterKisyouchikuMeisai::GridKeyDown);
    connect(g, &vaSpread::KeyPress, this, &frmMasterKisyouchikuMeisai::GridKeyPress);
    connect(g, &vaSpread::EditModeChanged, this, &frmMasterKisyouchikuMeisai::GridEditModeChanged);
    connect(g, &vaSpread::Change, this, &frmMasterKisyouchikuMeisai::GridChange);

    // Wide enough for whichever reaches further right, the grid or the heading panels. The size is
    // taken from the grid's final geometry, so this has to follow the sizing and the move.
    setFixedSize(std::max(g->geometry().right(), dialogunits::Px(kLeft + gridWidth)) + dialogunits::Px(kLeft) + 4,
                 g->geometry().bottom() + dialogunits::Py(120));
    ShowGrid();
}

void frmMasterKisyouchikuMeisai::SetRegionName(const std::string& name)
{
    sspnlChikuMeisyou->setText(Q(name));
}

void frmMasterKisyouchikuMeisai::ShowGrid()
{
    vaSpread* g = ssKisyouchikuMeisai;
    // Clearing first keeps texts of the region shown before from remaining in a cell.
    g->ClearText(1, 1, M::kCols, M::kMonths);
    for (int m = 1; m <= M::kMonths; ++m)
        for (int col = 1; col <= M::kCols; ++col) {
            if (M::IsList(col)) {
                ShowCellEntryOrKept(*g, col, m, months_.Selected(m, col), KeptValueText(months_.KeptCode(m, col)));
            } else {
                g->SetText(col, m, months_.Text(m, col));
            }
        }
}

void frmMasterKisyouchikuMeisai::ShowMonths()
{
    ShowGrid();
    // Must be set before exec(), because the show event that reads it arrives inside that call.
    first_ = true;
    // Made with the editor before the editor has its place: centred over the
    // main window each time it is shown, inside the work area.
    CenterForm(this, parentWidget() ? parentWidget()->window() : nullptr);
    FitFormToWorkArea(this);
    exec();
}

void frmMasterKisyouchikuMeisai::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // One showing can bring several show events, for instance after a restore; those after the
    // first leave the user's current cell alone.
    if (!first_) return;
    first_ = false;
    ssKisyouchikuMeisai->SetActiveCell(1, 1);
    ssKisyouchikuMeisai->setFocus();
}

void frmMasterKisyouchikuMeisai::closeEvent(QCloseEvent* event)
{
    // The close box only hides: the editor stores the months and keeps the
    // dialog for the next showing. The editor's own unload deletes it.
    event->ignore();
    // done(0) ends the exec() loop that ShowMonths waits in, just as the close button does.
    if (isVisible()) done(0);
}

void frmMasterKisyouchikuMeisai::GridKeyDown(int* keyCode, int shift)
{
    vaSpread* g = ssKisyouchikuMeisai;
    const int col = g->ActiveCol();
    const int row = g->ActiveRow();
    // Tested before the wrap below, so Enter on a list cell of month 12 opens its list instead of
    // jumping to month 1. Zeroing the key marks it as handled.
    if (*keyCode == vbKeyReturn && !g->EditMode() && M::IsList(col)) {
        *keyCode = 0;
        g->OpenComboList();
        return;
    }
    // A step forward past the grid's edge goes round to month 1.
    const bool down = (*keyCode == vbKeyReturn || *keyCode == vbKeyDown) && shift == 0 && row == M::kMonths;
    const bool tab = *keyCode == vbKeyTab && shift == 0 && row == M::kMonths && col == M::kCols;
    // Enter or Down in month 12 keeps the column, so column 2 goes to column 2 of month 1; from
    // the last column it goes to column 1, as Tab does. The edit is ended before the active cell
    // moves.
    if (down || tab) {
        *keyCode = 0;
        g->SetEditMode(false);
        g->SetActiveCell(col == M::kCols ? 1 : col, 1);
    }
}

void frmMasterKisyouchikuMeisai::GridKeyPress(int* keyAscii)
{
    vaSpread* g = ssKisyouchikuMeisai;
    const int col = g->ActiveCol();
    if (!g->EditMode() || M::IsList(col)) return;
    FilterGridKey(M::Rule(col), {g->EditText(), g->EditSelStart(), g->EditSelLength()}, *keyAscii);
}

void frmMasterKisyouchikuMeisai::GridEditModeChanged(int col, int row, int mode, bool changeMade)
{
    // Mode 0 is the end of an edit. An edit without a change is skipped, so merely opening a cell
    // does not pass its displayed text back to the model.
    if (mode != 0 || !changeMade || M::IsList(col)) return;
    months_.EndEdit(row, col, ssKisyouchikuMeisai->GetText(col, row));
    // The cell is rewritten with the model's own text, so the grid shows what is held rather than
    // what was typed.
    ssKisyouchikuMeisai->SetText(col, row, months_.Text(row, col));
}

void frmMasterKisyouchikuMeisai::GridChange(int col, int row)
{
    if (!M::IsList(col)) return;
    const int selected = ssKisyouchikuMeisai->ComboCurSel(col, row);
    // A negative index means that no entry is selected; the model then keeps what it has.
    if (selected >= 0) months_.Select(row, col, selected);
}

}  // namespace vrkm
