#include "calc/capacity/frmKikiYouryou.h"

#include "base/FileErrorText.h"
#include "base/FileIO.h"
#include "base/VrkError.h"
#include "calc/capacity/ChosenModels.h"
#include "core/StageSteps.h"
#include "core/modUtilitiesSettings.h"
#include "platform/KeyCodes.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/GridFit.h"
#include "platform/qt/vaSpread.h"

#include <QLabel>
#include <QScrollBar>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;

const QColor kLockColor(255, 255, 225);
// A heating capacity below its heating load (its cells are locked, so the text is marked).
const QColor kShortColor(204, 0, 0);
constexpr int kGridTop = 1200, kNoteHeight = 240;
const int kColTwips[kYouryouLastCol + 1] = {780, 780, 2400, 1560, 1200, 840, 1320, 1320, 1320, 1320, 1200};

}  // namespace

frmKikiYouryou::frmKikiYouryou(const KikiYouryouConfig& config, QWidget* parent)
    : frmResultFrame(config.Frame, parent), config_(config), page_(EmptyYouryouPage(config.Kind))
{
    BuildContent();
    resize(Px(12000), Py(8400));
    try {
        basis_ = ReadCapacityBasis();
        // A region the master no longer holds: the pages show the units on
        // their storeys, no capacity corrected for another climate, and take no pick.
        if (!basis_.ClimateRefusal.empty()) MsgBox(basis_.ClimateRefusal, vb::vbCritical, Caption());
    } catch (const VrkError& e) {
        // The pages open with the design temperatures at 0 (factors at 0 °C).
        MsgBox(e.what(), vb::vbCritical, Caption());
    }
    OpenFrame();
}

void frmKikiYouryou::BuildContent()
{
    QWidget* client = Content();
    grid_ = new vaSpread(client);
    vaSpread* g = grid_;
    g->setObjectName(QString::fromLatin1(config_.GridName));
    g->SetMaxCols(kYouryouLastCol);
    g->SetMaxRows(0);
    g->SetLockBackColor(kLockColor);
    g->SetEditModeReplace(true);
    for (int c = 0; c <= kYouryouLastCol; ++c) g->SetColWidth(c, kColTwips[c]);
    g->SetColHidden(kYouryouLastCol, true);
    g->SetRowHeight(-1, 300);
    g->SetRowHeight(0, 720);
    for (int c = 0; c <= kYouryouLastCol; ++c) g->SetText(c, 0, page_.Heading[std::size_t(c)]);
    g->move(Px(120), Py(kGridTop));
    note_ = new QLabel(Q(config_.NoteText), client);
    note_->setObjectName(QString::fromLatin1(config_.NoteName));
    note_->setVisible(false);
    notice_ = new QLabel(client);
    notice_->setObjectName(QStringLiteral("lblNotice"));
    notice_->setVisible(false);
    leftOut_ = new QLabel(Q(kLeftOutNote), client);
    leftOut_->setObjectName(QStringLiteral("lblLeftOut"));
    leftOut_->setStyleSheet(QStringLiteral("color: rgb(204, 0, 0);"));
    leftOut_->setVisible(false);

    connect(g, &vaSpread::Change, this, &frmKikiYouryou::OnChange);
    connect(g, &vaSpread::KeyDown, this, &frmKikiYouryou::OnKeyDown);
    connect(g, &vaSpread::KeyPress, this, &frmKikiYouryou::OnKeyPress);
    connect(g, &vaSpread::LeaveCell, this, &frmKikiYouryou::OnLeaveCell);
    connect(g, &vaSpread::GotFocus, this, [this] {
        namesFirst_ = false;
        grid_->SetOperationMode(spread::OperationModeNormal);
        if (grid_->LockedAt(grid_->ActiveCol(), grid_->ActiveRow()) && page_.RowCount() > 0)
            grid_->SetActiveCell(3, std::clamp(grid_->ActiveRow(), 1, page_.RowCount()));
        enterText_ = grid_->GetText(grid_->ActiveCol(), grid_->ActiveRow());
    });
    connect(g, &vaSpread::LostFocus, this, [this] {
        grid_->SetOperationMode(spread::OperationModeRead);
        if (page_.RowCount() > 0) grid_->SetActiveCell(3, std::clamp(grid_->ActiveRow(), 1, page_.RowCount()));
    });
    // Read-only until the grid has the focus.
    g->SetOperationMode(spread::OperationModeRead);
    // Whatever scrolls a page just filled (its start cell brought into view
    // while the window was being laid out) leaves the names in view; the
    // user's own scrolling ends that.
    QScrollBar* across = g->horizontalScrollBar();
    connect(across, &QScrollBar::valueChanged, this, [this, across](int value) {
        if (namesFirst_ && value != 0) across->setValue(0);
    });
    connect(across, &QScrollBar::actionTriggered, this, [this] { namesFirst_ = false; });
}

std::vector<std::string> frmKikiYouryou::ListEntries()
{
    entries_ = config_.Kind == YouryouKind::Netuyou ? MakeNetugenList(Frame().SelectedPlan(), Frame().SelectedNetugen())
                                                    : MakeKuuchoukiList(Frame().SelectedPlan(), Frame().SelectedNetugen());
    TellUnreadable(UnreadableYouryouFile(config_.Kind, Frame().SelectedPlan()));
    std::vector<std::string> texts;
    for (const YouryouListEntry& e : entries_) texts.push_back(YouryouListName(e));
    if (entries_.empty()) {
        page_ = config_.Kind == YouryouKind::Netuyou ? EmptyNetugenPage(Frame().SelectedPlan(), Frame().SelectedNetugen())
                                                     : EmptyYouryouPage(config_.Kind);
        ShowGrid();
    }
    return texts;
}

void frmKikiYouryou::FillPage()
{
    const int index = ListIndex();
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    // A record of the chosen models not whole: no page is sized from the
    // positions it guards. Said once; each page says why it is empty.
    if (const std::string record = UnreadableChosenModels(Frame().SelectedPlan()); !record.empty()) {
        const std::string text = ChosenModelsNotWholeText(record);
        Tell(record, text);
        page_ = EmptyYouryouPage(config_.Kind);
        page_.Notice = fileio::NameOf(record) + ": " + text.substr(text.rfind('\n') + 1);
        ShowGrid();
        return;
    }
    const YouryouListEntry& entry = entries_[std::size_t(index)];
    page_ = config_.Kind == YouryouKind::Netuyou
                ? ShowNetuyou(Frame().SelectedPlan(), Frame().SelectedNetugen(), entry, basis_)
                : ShowKuuyou(Frame().SelectedPlan(), Frame().SelectedNetugen(), entry, basis_);
    if (!basis_.ClimateRefusal.empty()) WithoutClimate(page_);
    TellUnreadable(page_.Unreadable);
    ShowGrid();
}

void frmKikiYouryou::TellUnreadable(const std::string& path)
{
    if (path.empty()) return;
    // The heat loads a page beside a tank shows its cut from: named with the
    // run that makes them again.
    if (fileio::NameOf(path).rfind("MAXFUKA", 0) == 0) {
        Tell(path, NotWholeResultFileText(path, ResultFileStage("MAXFUKA2.WK")) +
                       "\r\n\r\nこの画面で変更した内容は保存しません。");
        return;
    }
    // A folder or FIFO in the file's place is named with its folder: no run remakes it.
    // The capacity run makes the file again once the thing is moved away.
    if (!fileio::IsRegularOrMissing(path))
        Tell(path, NotWholeResultFileText(path, ResultFileStage("NETUYOU.WK")) +
                       "\r\n\r\nこの画面で変更した内容は保存しません。");
    // The capacities of a run that no longer stands are stale, not damaged.
    else if (!IsStageStanding(ResultFileStage("NETUYOU.WK")))
        Tell(path, NotDoneStageText(ResultFileStage("NETUYOU.WK")) + "\r\n\r\nこの画面で変更した内容は保存しません。");
    else
        Tell(path, path + "\r\n\r\n" + (fileio::Exists(path) ? kYouryouUnreadable : kYouryouMissing));
}

void frmKikiYouryou::Tell(const std::string& path, const std::string& text)
{
    // Told once per file while the window is open.
    if (!toldUnreadable_.insert(path).second) return;
    MsgBox(text, vb::vbExclamation, Caption());
}

void frmKikiYouryou::SavePage(int plan, int netugen, int index)
{
    if (index < 0 || index >= static_cast<int>(entries_.size()) || !page_.HasGrid) return;
    if (config_.Kind == YouryouKind::Netuyou)
        SaveNetuyou(plan, netugen, entries_[std::size_t(index)], page_);
    else
        SaveKuuyou(plan, netugen, entries_[std::size_t(index)], page_);
}

QWidget* frmKikiYouryou::FocusTarget()
{
    return page_.RowCount() > 0 ? static_cast<QWidget*>(grid_) : frmResultFrame::FocusTarget();
}

void frmKikiYouryou::ShowGrid()
{
    vaSpread* g = grid_;
    g->SetReDraw(false);
    const int rows = page_.HasGrid ? page_.RowCount() + 1 : 0;
    g->SetMaxRows(0);
    g->SetMaxRows(rows);
    g->SetColHidden(1, page_.Col1Hidden());
    for (int c = 0; c <= kYouryouLastCol; ++c) g->SetText(c, 0, page_.Heading[std::size_t(c)]);
    for (int r = 1; r <= page_.RowCount(); ++r) ShowRow(r);
    if (page_.HasGrid) ShowTotal();
    // The column rules and the rule over the total row.
    for (int c : {2, 3, 6, 8})
        for (int r = 0; r <= rows; ++r) {
            g->SetCol(c);
            g->SetRow(r);
            g->SetCellBorder(spread::BorderLeft, spread::BorderStyle::Solid);
        }
    if (rows > 0)
        for (int c = 1; c <= kYouryouLastCol; ++c) {
            g->SetCol(c);
            g->SetRow(rows);
            g->SetCellBorder(spread::BorderTop, spread::BorderStyle::Solid);
        }
    // The design widths, widened to the page's texts (a model cell's entries whole).
    for (int c = 0; c < kYouryouLastCol; ++c) g->SetColWidth(c, kColTwips[c]);
    gridfit::WidenToText(*g, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    note_->setVisible(page_.HasGrid && page_.NoteVisible);
    ShowLeftOut();
    notice_->setText(Q(page_.Notice));
    notice_->setVisible(!page_.Notice.empty());
    if (page_.RowCount() > 0) g->SetActiveCell(3, 1);
    namesFirst_ = true;
    Layout();
    g->SetReDraw(true);
}

void frmKikiYouryou::ShowRow(int r)
{
    vaSpread* g = grid_;
    const YouryouRow& row = page_.Rows[std::size_t(r - 1)];
    for (int c = 0; c <= kYouryouLastCol; ++c) {
        g->SetCol(c);
        g->SetRow(r);
        if (c == 3) {
            g->SetCellType(spread::CellType::ComboBox);
            g->ClearComboList();
            for (const std::string& m : row.Models) g->AddComboItem(m);
            // A stored model the catalogue no longer lists shows as such, past the models.
            if (row.NotListed) g->AddComboItem(row.Text[3]);
            // Then the way back to the capacity run's own choice.
            if (row.FromLoadsEntry() >= 0) g->AddComboItem(kFromLoads);
            g->SetComboCurSel(3, r,
                              row.NotListed   ? static_cast<int>(row.Models.size())
                              : row.FromLoads ? row.FromLoadsEntry()
                                              : row.Model);
        } else {
            g->SetText(c, r, row.Text[std::size_t(c)]);
            if (c >= 4) g->SetTypeHAlign(spread::HAlign::Right);
        }
        g->SetLock(!page_.Unlocked(r, c) || !basis_.ClimateRefusal.empty());
        if (c == 8) MarkShort(row.HeatingShort);
        // A unit left out of the costs is marked where it is chosen.
        if (c == 3) MarkShort(row.LeftOut);
        if (c == 5) MarkShort(row.LeftOut || row.CountShort);
    }
    g->SetRowItemData(r, row.Bunkatsu);
}

void frmKikiYouryou::MarkShort(bool shortfall)
{
    grid_->SetForeColor(shortfall ? kShortColor : QColor());
    grid_->SetFontBold(shortfall);
}

void frmKikiYouryou::ShowTotal()
{
    vaSpread* g = grid_;
    const int r = page_.RowCount() + 1;
    for (int c = 0; c <= kYouryouLastCol; ++c) {
        g->SetCol(c);
        g->SetRow(r);
        if (c == 3) g->SetCellType(spread::CellType::Edit);
        g->SetText(c, r, page_.Total[std::size_t(c)]);
        g->SetTypeHAlign(c == 2 ? spread::HAlign::Center : c >= 3 ? spread::HAlign::Right : spread::HAlign::Left);
        g->SetLock(true);
        if (c == 8) MarkShort(page_.TotalHeatingShort);
    }
}

void frmKikiYouryou::OnChange(int col, int row)
{
    if (page_.RowCount() == 0 || row < 1 || row > page_.RowCount()) return;
    if (col == 3) {
        const int entry = grid_->ComboCurSel(3, row);
        const YouryouRow& shown = page_.Rows[std::size_t(row - 1)];
        if (shown.NotListed && entry == static_cast<int>(shown.Models.size())) return;
        if (entry >= 0 && entry == shown.FromLoadsEntry()) {
            if (shown.FromLoads) return;
            TakeFromLoads(page_, row);
            // A central unit's spare rows go back with it.
            for (int r = row + 1; r <= page_.RowCount() && page_.Rows[std::size_t(r - 1)].Spare(); ++r) ShowRow(r);
        } else {
            const std::string refused = ChangeModel(page_, row, entry);
            if (!refused.empty()) MsgBox(refused, vb::vbExclamation, Caption());
        }
    } else if (col == 5) {
        ChangeQuantity(page_, row, grid_->GetText(5, row), enterText_, [this](const std::string& question) {
            const bool yes = MsgBox(question, vb::vbYesNo | vb::vbExclamation, Caption()) == vb::vbYes;
            grid_->setFocus();
            return yes;
        });
    } else {
        return;
    }
    ShowRow(row);
    // Beside a tank a pick can change every row's load and the note; a
    // central unit's spare row picked or cleared marks the row above it.
    for (int r = 1; r <= page_.RowCount(); ++r) {
        const YouryouRow& shown = page_.Rows[std::size_t(r - 1)];
        for (int c : {7, 9}) grid_->SetText(c, r, shown.Text[std::size_t(c)]);
        for (int c : {3, 5}) {
            grid_->SetCol(c);
            grid_->SetRow(r);
            MarkShort(shown.LeftOut || (c == 5 && shown.CountShort));
        }
    }
    note_->setVisible(page_.HasGrid && page_.NoteVisible);
    ShowLeftOut();
    ShowTotal();
}

void frmKikiYouryou::ShowLeftOut()
{
    std::string text;
    if (page_.HasGrid && page_.LeftOut) text = kLeftOutNote;
    if (page_.HasGrid && page_.FromLoads) text += (text.empty() ? "" : "\n") + std::string(kFromLoadsNote);
    if (page_.HasGrid && page_.CountShort) text += (text.empty() ? "" : "\n") + std::string(kCountShortNote);
    const bool shown = !text.empty();
    if (shown == leftOut_->isVisible() && leftOut_->text() == Q(text)) return;
    leftOut_->setText(Q(text));
    leftOut_->setVisible(shown);
    Layout();
}

void frmKikiYouryou::OnKeyDown(int* keyCode, int shift)
{
    if (CancelShiftSpace(*keyCode, shift)) return;
    if (*keyCode != vbKeyReturn || page_.RowCount() == 0) return;
    const int row = grid_->ActiveRow();
    // A dropped key moves nothing, so no cell change is to be passed over:
    // a flag left standing would swallow the next click.
    if (grid_->ActiveCol() == 3 && !grid_->EditMode()) {
        *keyCode = 0;
        grid_->OpenComboList();
    } else if (grid_->ActiveCol() == 5) {
        *keyCode = 0;
        if (grid_->EditMode()) grid_->SetEditMode(false);
        if (row + 1 <= page_.RowCount()) grid_->SetActiveCell(3, row + 1);
        enterText_ = grid_->GetText(grid_->ActiveCol(), grid_->ActiveRow());
    }
}

void frmKikiYouryou::OnKeyPress(int* keyAscii)
{
    if (!grid_->EditMode() || grid_->ActiveCol() != 5) return;
    const TextEditState edit{grid_->EditText(), grid_->EditSelStart(), grid_->EditSelLength()};
    // A count takes grouping commas in their places ("1,000"), as its total shows them.
    NumericKeyPress(edit, *keyAscii, "##,###", 99999, 0);
}

void frmKikiYouryou::OnLeaveCell(int col, int row, int newCol, int newRow, bool* cancel)
{
    if (newCol < 0 || newRow < 0) skipLeaveCell_ = true;
    if (skipLeaveCell_) {
        skipLeaveCell_ = false;
        *cancel = true;
        return;
    }
    if (!page_.Unlocked(newRow, newCol)) {
        int r = row, c = col;
        FindUnlockedCell(page_, row, col, newRow, newCol, r, c);
        *cancel = true;
        if (r != row || c != col) grid_->SetActiveCell(c, r);
        enterText_ = grid_->GetText(c, r);
        return;
    }
    enterText_ = grid_->GetText(newCol, newRow);
}

void frmKikiYouryou::Layout()
{
    QWidget* client = Content();
    int noteTop = client->height() - Py(kNoteHeight) - Py(120);
    note_->setGeometry(Px(120), noteTop, client->width() - Px(240), Py(kNoteHeight));
    // Above the tank's note, the grid ending over it.
    if (leftOut_->isVisibleTo(client)) {
        // A line for each note it holds.
        const int height = Py(kNoteHeight) * (leftOut_->text().count(QLatin1Char('\n')) + 1);
        noteTop -= height;
        leftOut_->setGeometry(Px(120), noteTop, client->width() - Px(240), height);
    }
    int width = 0;
    for (int c = 0; c <= kYouryouLastCol; ++c)
        if (!(c == 1 && page_.Col1Hidden()) && c != kYouryouLastCol) width += grid_->TwipsToPixelsX(grid_->ColWidth(c));
    grid_->resize(std::min(width + 24, client->width() - Px(240)), std::max(Py(1200), noteTop - Py(kGridTop) - Py(60)));
    // Under the heading row, over the grid's empty body.
    const int noticeLeft = grid_->TwipsToPixelsX(grid_->ColWidth(0)) + Px(120);
    notice_->setGeometry(grid_->x() + noticeLeft, grid_->y() + grid_->TwipsToPixelsY(grid_->RowHeight(0)) + Py(180),
                         std::max(Px(240), grid_->width() - noticeLeft - Px(120)), Py(kNoteHeight));
    notice_->raise();
    if (namesFirst_) grid_->horizontalScrollBar()->setValue(0);
}

void frmKikiYouryou::resizeEvent(QResizeEvent* event)
{
    frmResultFrame::resizeEvent(event);
    if (grid_) Layout();
}
