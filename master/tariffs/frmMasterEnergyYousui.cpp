/*
 * Shows the water tariff as two grids side by side, base charges on the left and usage brackets on
 * the right, under headings built from separate panels. Both grids share the handlers made in
 * Connect, which tell the model which grid is meant. The model supplies the text when an edit
 * begins, takes the changed text when it ends, and decides where the cursor may go. Load fills the
 * grids from the model and Save ends open edits before storing; closing is refused while the model
 * objects to the brackets.
 */
#include "master/tariffs/frmMasterEnergyYousui.h"

#include "master/base/frmMasterKisyouchikuMeisai.h"
#include "master/base/modVrkMasterControlsQt.h"
#include "master/base/modVrkMasterUtility.h"
#include "master/tariffs/TariffGridsQt.h"
#include "platform/KeyCodes.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/vaSpread.h"

#include <QCloseEvent>
#include <QLabel>

namespace vrkm {

namespace {
constexpr int kLeft = 120;
constexpr int kPanelTop = 120;
constexpr int kPanelHeight = 300;  // each of the two heading lines
// Used for the "No" panels and for column 0 of the grids, which keeps the two aligned.
constexpr int kNoTwips = 450;
constexpr int kNameTwips = 2000;
constexpr int kChargeTwips = 1100;
constexpr int kGap = 240;
using dialogunits::Q;
}  // namespace

frmMasterEnergyYousui::frmMasterEnergyYousui(QWidget* parent) : MasterEditor(QStringLiteral("用水料金"), parent)
{
    setObjectName(QStringLiteral("frmMasterEnergyYousui"));
    QWidget* body = Body();
    // The grids start right below the two heading lines: 120 + 2 * 300 = 720 twips.
    const int gridTop = kPanelTop + 2 * kPanelHeight;
    struct Heading {
        const char* no;
        const char* first;
        const char* charges;
        const char* panels[5];  // "No", column 1, columns 2 and 3, column 2, column 3
    };
    const Heading headings[2] = {
        {"No", "基本料金種別", "基本料金[円/月]", {"SSPanel1_0", "SSPanel2", "SSPanel5", "SSPanel3", "SSPanel4"}},
        {"No", " 使用水量   [m3/月]", "従量料金[円/m3･月]", {"SSPanel1_1", "SSPanel6", "SSPanel9", "SSPanel7", "SSPanel8"}},
    };
    // Moves on by the width of each grid and a gap: the first starts at 120, the second at 120 +
    // 450 + 2000 + 2200 + 240 = 5010.
    int left = kLeft;
    for (int i = 0; i < 2; ++i) {
        const auto grid = YousuiModel::Grid(i);
        const Heading& h = headings[i];
        // The first column is wider in the left grid, where it holds names, than in the right one,
        // where it holds the usage bound.
        const int first = i == 0 ? kNameTwips : 1300;
        MakeHeadingPanel(body, h.panels[0], Q(h.no), QRect(left, kPanelTop, kNoTwips, 2 * kPanelHeight));
        MakeHeadingPanel(body, h.panels[1], Q(h.first), QRect(left + kNoTwips, kPanelTop, first, 2 * kPanelHeight))
            ->setWordWrap(true);
        const int charges = left + kNoTwips + first;
        MakeHeadingPanel(body, h.panels[2], Q(h.charges), QRect(charges, kPanelTop, 2 * kChargeTwips, kPanelHeight));
        MakeHeadingPanel(body, h.panels[3], Q("上水道"),
                         QRect(charges, kPanelTop + kPanelHeight, kChargeTwips, kPanelHeight));
        MakeHeadingPanel(body, h.panels[4], Q("下水道"),
                         QRect(charges + kChargeTwips, kPanelTop + kPanelHeight, kChargeTwips, kPanelHeight));
        // The column headings stay empty because the panels above carry the text. Names are
        // limited by kNameBytes, the other columns by the length in the model's rule.
        vaSpread* g = grids_[i] =
            MakeTariffGrid(body, i == 0 ? "ssKihon" : "ssJyuuryou", YousuiModel::kRows,
                           {{"", first, i != 0, i == 0 ? YousuiModel::kNameBytes : YousuiModel::Rule(grid, 1).maxChars},
                            {"", kChargeTwips, true, YousuiModel::Rule(grid, 2).maxChars},
                            {"", kChargeTwips, true, YousuiModel::Rule(grid, 3).maxChars}});
        g->SetColWidth(0, kNoTwips);
        PlaceTariffGrid(g, left, gridTop, 0);
        FollowFocus(g, false);
        if (grid == YousuiModel::Kihon) ReplaceNumbersFrom(g, 2);
        // Needs grids_[i] to be set, since Connect takes the grid from there.
        Connect(grid);
        left += kNoTwips + first + 2 * kChargeTwips + kGap;
    }
}

// The handlers look up the other grid only when a key is pressed; while the first grid is being
// connected, the second is not built yet.
void frmMasterEnergyYousui::Connect(YousuiModel::Grid grid)
{
    vaSpread* g = grids_[grid];
    connect(g, &vaSpread::EditModeChanged, this, [this, g, grid](int col, int row, int mode, bool changeMade) {
        if (col < 1 || row < 1) return;
        if (mode == 1) {
            const std::string text = model_.BeginEdit(grid, col, row);
            // An editor that opened empty is left empty; otherwise the model's text for editing
            // replaces the displayed one.
            if (!g->EditText().empty()) g->SetText(col, row, text);
            return;
        }
        // Only a real change reaches the model. The cell is rewritten in either case, because the
        // text put in at the start of the edit may differ from the one for display.
        if (changeMade) model_.EndEdit(grid, col, row, g->GetText(col, row));
        g->SetText(col, row, model_.Text(grid, col, row));
    });
    connect(g, &vaSpread::LeaveCell, this, [this, g, grid](int, int, int newCol, int newRow, bool* cancel) {
        int col = newCol, row = newRow;
        // The model can refuse the move or redirect it through col and row. For a redirected move
        // the grid's own step is cancelled and the cursor is set to the model's cell.
        if (!model_.MoveTarget(grid, col, row)) {
            *cancel = true;
        } else if (col != newCol || row != newRow) {
            *cancel = true;
            g->SetActiveCell(col, row);
        }
    });
    connect(g, &vaSpread::KeyPress, this, [g, grid](int* keyAscii) {
        const int col = g->ActiveCol();
        // The names in column 1 of the left grid take any key; elsewhere the column's rule
        // decides, and only during an edit.
        if (!g->EditMode() || (grid == YousuiModel::Kihon && col < 2) || col < 1) return;
        FilterGridKey(YousuiModel::Rule(grid, col), {g->EditText(), g->EditSelStart(), g->EditSelLength()},
                      *keyAscii);
    });
    connect(g, &vaSpread::KeyDown, this, [this, g, grid](int* keyCode, int) {
        if (*keyCode != vbKeyReturn || !YousuiModel::EnterPasses(g->ActiveCol(), g->ActiveRow())) return;
        *keyCode = 0;
        // The edit ends before the focus goes over, so its text has reached the model. 1 - grid is
        // the other grid: 0 leads to 1 and 1 to 0.
        if (g->EditMode()) g->SetEditMode(false);
        vaSpread* to = grids_[1 - grid];
        ActivateSpreadCell(to, 1, 1);
        to->setFocus();
    });
}

void frmMasterEnergyYousui::Load(dao::Database& copy)
{
    model_.Load(copy);
    for (int i = 0; i < 2; ++i)
        for (int row = 1; row <= YousuiModel::kRows; ++row)
            for (int col = 1; col <= 3; ++col)
                grids_[i]->SetText(col, row, model_.Text(YousuiModel::Grid(i), col, row));
    // Comes last, since a LeaveCell raised here asks the model for its target and the model must
    // be loaded by then.
    for (vaSpread* g : grids_) g->SetActiveCell(1, 1);
}

void frmMasterEnergyYousui::Save(dao::Database& copy)
{
    // Ending an edit passes its text to the model through EditModeChanged, so this has to come
    // before the store.
    for (vaSpread* g : grids_)
        if (g->EditMode()) g->SetEditMode(false);
    model_.Save(copy);
}

// Open edits end first, so the bracket check includes the last value typed. A window that was not
// loaded skips the check; a refusal puts the focus on the bracket grid and keeps the window open.
void frmMasterEnergyYousui::closeEvent(QCloseEvent* event)
{
    for (vaSpread* g : grids_)
        if (g->EditMode()) g->SetEditMode(false);
    // Brackets stored out of the order they are shown in would come back in another.
    if (const std::string word = IsLoaded() ? model_.BracketRefusal() : std::string(); !word.empty()) {
        MasterMsgBox(word, vb::vbExclamation);
        grids_[YousuiModel::Jyuuryou]->setFocus();
        event->ignore();
        return;
    }
    MasterEditor::closeEvent(event);
}

void frmMasterEnergyYousui::resizeEvent(QResizeEvent* event)
{
    MasterEditor::resizeEvent(event);
    // The size of a minimised window is not used, so the grids keep the rows they had.
    if (window()->isMinimized()) return;
    for (vaSpread* g : grids_) FitTariffRows(g, Body());
}

}  // namespace vrkm
