#include "base/ByteLength.h"
#include "core/modUtilities.h"
#include "core/modUtilitiesSettings.h"
#include "platform/KeyCodes.h"
#include "platform/ScriptedMessages.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

using namespace spread;

namespace {

std::string S(int n)
{
    return std::to_string(n);
}

// A window with a 4 x 6 grid and a text box to take the focus away.
class Grid : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        grid = new vaSpread(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->SetMaxCols(4);
        grid->SetMaxRows(6);
        window->resize(500, 300);
        ShowWindow(window.get());
        grid->setFocus();
        ProcessEvents();
    }

    // Records the events as short texts, in their order.
    void Record()
    {
        QObject::connect(grid, &vaSpread::LeaveCell, [this](int c, int r, int nc, int nr, bool*) {
            log.push_back("leave " + S(c) + "," + S(r) + "->" + S(nc) + "," + S(nr));
        });
        QObject::connect(grid, &vaSpread::Change, [this](int c, int r) { log.push_back("change " + S(c) + "," + S(r)); });
        QObject::connect(grid, &vaSpread::EditModeChanged, [this](int c, int r, int mode, bool changed) {
            log.push_back("edit " + S(c) + "," + S(r) + " " + S(mode) + (changed ? " changed" : ""));
        });
        QObject::connect(grid, &vaSpread::KeyDown, [this](int* key, int shift) { log.push_back("down " + S(*key)); });
        QObject::connect(grid, &vaSpread::KeyPress, [this](int* key) { log.push_back("press " + S(*key)); });
        QObject::connect(grid, &vaSpread::GotFocus, [this] { log.push_back("got focus"); });
        QObject::connect(grid, &vaSpread::LostFocus, [this] { log.push_back("lost focus"); });
    }

    std::unique_ptr<QWidget> window;
    vaSpread* grid = nullptr;
    QLineEdit* other = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

// The mean lightness of a scroll bar's track along its middle, over the
// quarter of the track at its start (false) or its end (true).
double TrackQuarter(QScrollBar* bar, bool end)
{
    const QImage image = bar->grab().toImage();
    const bool across = bar->orientation() == Qt::Horizontal;
    const int length = across ? image.width() : image.height();
    const int arrow = across ? image.height() : image.width();  // the arrows are square
    const int track = length - 2 * arrow;
    double sum = 0;
    int n = 0;
    for (int i = 0; i < track / 4; ++i) {
        const int at = arrow + (end ? track - 1 - i : i);
        const QColor c = across ? image.pixelColor(at, image.height() / 2) : image.pixelColor(image.width() / 2, at);
        sum += c.lightnessF();
        ++n;
    }
    return sum / n;
}

// A scroll bar whose thumb reads as the thumb: darker than its groove, at the
// start while the first columns and rows show and at the end after the last,
// so that the bar never seems to run backwards.
TEST(GridScrollBars, TheThumbIsDarkerThanItsGrooveAndStandsWhereTheViewIs)
{
    vaSpread grid;
    grid.SetMaxCols(19);
    grid.SetMaxRows(100);
    for (int col = 1; col <= 19; ++col) grid.SetColWidth(col, 1200);
    grid.resize(700, 300);
    ShowWindow(&grid);
    for (QScrollBar* bar : {grid.horizontalScrollBar(), grid.verticalScrollBar()}) {
        SCOPED_TRACE(bar->orientation() == Qt::Horizontal ? "horizontal" : "vertical");
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(0);
        ProcessEvents();
        EXPECT_LT(TrackQuarter(bar, false), TrackQuarter(bar, true));
        bar->setValue(bar->maximum());
        ProcessEvents();
        EXPECT_GT(TrackQuarter(bar, false), TrackQuarter(bar, true));
    }
}

TEST_F(Grid, TypingAndEnterRaiseTheEventsInOrder)
{
    Record();
    TypeIntoCell(grid, 2, 1, "12");
    EXPECT_TRUE(grid->EditMode());
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetText(2, 1), "12");
    EXPECT_EQ(log, (Log{"leave 1,1->2,1", "down 49", "edit 2,1 1", "press 49", "down 50", "press 50", "down 13",
                        "edit 2,1 0 changed", "change 2,1", "leave 2,1->2,2"}));
    EXPECT_EQ(grid->ActiveRow(), 2);
    EXPECT_FALSE(grid->EditMode());
}

TEST_F(Grid, TextsSetByTheProgramOrEditsUndoneRaiseNoChange)
{
    Record();
    grid->SetText(1, 1, "北");
    grid->SetCol(2);
    grid->SetRow(3);
    grid->SetText("南");
    EXPECT_EQ(grid->GetText(2, 3), "南");
    TypeIntoCell(grid, 1, 1, "x");
    PressKey(grid, Qt::Key_Escape);
    EXPECT_EQ(grid->GetText(1, 1), "北");
    // A click on the active cell edits at the end until replace mode is set.
    TypeIntoCell(grid, 1, 1, "x");
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetText(1, 1), "北x");
    grid->SetEditModeReplace(true);
    TypeIntoCell(grid, 1, 1, "y");
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetText(1, 1), "y");
    EXPECT_EQ(std::count(log.begin(), log.end(), "change 1,1"), 2);
}

TEST_F(Grid, CancelledLeaveCellKeepsTheActiveCellAndItsText)
{
    grid->SetText(1, 2, "3.5");
    grid->SetActiveCell(1, 2);
    bool refuse = true;
    QObject::connect(grid, &vaSpread::LeaveCell, [&](int, int, int, int newRow, bool* cancel) {
        if (refuse && newRow == 3) *cancel = true;
    });
    PressKey(grid, Qt::Key_Down);
    ClickCell(grid, 3, 3);
    EXPECT_EQ(grid->ActiveCol(), 1);
    EXPECT_EQ(grid->ActiveRow(), 2);
    // An edit ends before the move is asked for; a refused move keeps what was typed.
    TypeIntoCell(grid, 1, 2, "0");
    PressKey(grid, Qt::Key_Down);
    EXPECT_EQ(grid->GetText(1, 2), "3.50");
    EXPECT_EQ(grid->ActiveRow(), 2);
    refuse = false;
    PressKey(grid, Qt::Key_Down);
    EXPECT_EQ(grid->ActiveRow(), 3);
}

TEST_F(Grid, LeaveCellHandlerMayMoveTheActiveCellElsewhere)
{
    // As in a table whose empty rows can only be entered in column 1.
    QObject::connect(grid, &vaSpread::LeaveCell, [&](int, int, int newCol, int newRow, bool* cancel) {
        if (newCol > 1 && grid->GetRowItemData(newRow) == 0) {
            *cancel = true;
            grid->SetActiveCell(1, newRow);
        }
    });
    grid->SetRowItemData(1, 7);
    grid->SetActiveCell(1, 1);
    ClickCell(grid, 4, 1);
    EXPECT_EQ(grid->ActiveCol(), 4);
    ClickCell(grid, 3, 4);
    EXPECT_EQ(grid->ActiveCol(), 1);
    EXPECT_EQ(grid->ActiveRow(), 4);
}

TEST_F(Grid, InsertAndDeleteRowsMoveTextsSettingsAndRowValues)
{
    grid->SetMaxRows(4);
    for (int r = 1; r <= 4; ++r) {
        grid->SetText(1, r, "行" + S(r));
        grid->SetRowItemData(r, r * 10);
    }
    grid->SetLock(2, 2, true);
    grid->InsertRow(2);
    EXPECT_EQ(grid->MaxRows(), 4);
    EXPECT_EQ(grid->GetText(1, 2), "");
    EXPECT_EQ(grid->GetRowItemData(2), 0);
    EXPECT_FALSE(grid->LockedAt(2, 2));
    EXPECT_EQ(grid->GetText(1, 3), "行2");
    EXPECT_EQ(grid->GetRowItemData(3), 20);
    EXPECT_TRUE(grid->LockedAt(2, 3));
    EXPECT_EQ(grid->GetText(1, 4), "行3");  // the last row was pushed out
    grid->DeleteRow(1);
    EXPECT_EQ(grid->MaxRows(), 4);
    EXPECT_EQ(grid->GetText(1, 2), "行2");
    EXPECT_EQ(grid->GetRowItemData(2), 20);
    EXPECT_TRUE(grid->LockedAt(2, 2));
    EXPECT_EQ(grid->GetText(1, 4), "");  // a blank row comes in at the end
    EXPECT_EQ(grid->GetRowItemData(4), 0);
}

TEST_F(Grid, ComboCodeSurvivesTheRoundTrip)
{
    grid->SetCol(2);
    grid->SetRow(-1);
    grid->SetCellType(CellType::ComboBox);
    grid->SetTypeComboBoxList(MakeComboEntry("平日型", "1") + "\t" + MakeComboEntry("土曜閉館", "12") + "\t" +
                              MakeComboEntry("名前がとても長い休日パターンでも五十バイトで切れる", "3"));
    Record();
    PickComboEntry(grid, 2, 2, 1);
    EXPECT_EQ(GetComboCode(grid->GetText(2, 2)), "12");
    EXPECT_EQ(grid->ComboCurSel(2, 2), 1);
    EXPECT_EQ(RTrim(LeftB(grid->GetText(2, 2), 50)), "土曜閉館");
    EXPECT_NE(std::find(log.begin(), log.end(), "change 2,2"), log.end());
    PickComboEntry(grid, 2, 3, 2);
    EXPECT_EQ(GetComboCode(grid->GetText(2, 3)), "3");
    // A program-set selection reads back the same way, and a text selects its entry.
    grid->SetComboCurSel(2, 4, 0);
    EXPECT_EQ(GetComboCode(grid->GetText(2, 4)), "1");
    grid->SetText(2, 5, MakeComboEntry("土曜閉館", "12"));
    EXPECT_EQ(grid->ComboCurSel(2, 5), 1);
    grid->SetCol(2);
    grid->SetRow(6);
    EXPECT_EQ(grid->TypeComboBoxCurSel(), -1);
    EXPECT_EQ(grid->TypeComboBoxCount(), 3);
}

TEST_F(Grid, KeyFilterDropsAndReplacesKeys)
{
    // Digits only, and "," typed becomes ".".
    QObject::connect(grid, &vaSpread::KeyPress, [&](int* key) {
        if (!grid->EditMode()) return;
        if (*key == ',') *key = '.';
        else if ((*key < '0' || *key > '9') && *key != '.' && *key != 8) *key = 0;
    });
    TypeIntoCell(grid, 1, 1, "12,5-");
    EXPECT_EQ(grid->EditText(), "12.5");
    // A key typed on after a refused one is refused with it, never joined to
    // what came before; a key that edits ends the refusal.
    TypeInto(grid, "a7");
    EXPECT_EQ(grid->EditText(), "12.5");
    PressKey(grid, Qt::Key_Backspace);
    TypeInto(grid, "5");
    EXPECT_EQ(grid->EditText(), "12.5");
    PressKey(grid, Qt::Key_Backspace);
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetText(1, 1), "12.");
    // The first key of an edit is filtered too.
    TypeIntoCell(grid, 1, 3, "x");
    EXPECT_EQ(grid->EditText(), "");
}

TEST_F(Grid, TypedTextStopsAtTheByteLimit)
{
    grid->SetCol(1);
    grid->SetRow(-1);
    grid->SetTypeMaxEditLen(4);
    TypeIntoCell(grid, 1, 1, "abcde");
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetText(1, 1), "abcd");
    TypeIntoCell(grid, 1, 2, "あいう");
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetText(1, 2), "あい");
    TypeIntoCell(grid, 1, 3, "1");
    CommitInput(grid, "あい");
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetText(1, 3), "1あ");  // 5 bytes would not fit
    TypeIntoCell(grid, 1, 4, "ｱｲｳｴｵ");     // half-width katakana is one byte each
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetText(1, 4), "ｱｲｳｴ");
    // A stored text longer than the cell takes is edited whole: only what is typed meets the limit.
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        grid->SetText(1, 5, "abcdef");
        ClickCell(grid, 1, 5);
        if (how == 0) PressKey(grid, Qt::Key_F2);
        if (how == 1) DoubleClickCell(grid, 1, 5);
        if (how == 2) grid->SetEditMode(true);
        EXPECT_EQ(grid->EditText(), "abcdef");
        PressKey(grid, Qt::Key_Return);
        EXPECT_EQ(grid->GetText(1, 5), "abcdef");
    }
}

TEST_F(Grid, AnEditableComboTakesTypedTextAndATextOfItsListSelectsTheEntry)
{
    Record();
    for (int col : {2, 3}) {
        grid->SetCol(col);
        grid->SetRow(-1);
        grid->SetCellType(CellType::ComboBox);
        grid->SetTypeComboBoxList("安価\t標準的");
    }
    grid->SetCol(2);
    grid->SetTypeComboBoxEditable(true);
    grid->SetTypeMaxEditLen(6);
    EXPECT_TRUE(grid->ComboEditableAt(2, 4));
    EXPECT_FALSE(grid->ComboEditableAt(3, 4));

    grid->SetActiveCell(2, 1);
    TypeInto(grid, "free text");
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetText(2, 1), "free t");
    EXPECT_EQ(grid->ComboCurSel(2, 1), -1);
    Log events;
    std::copy_if(log.begin(), log.end(), std::back_inserter(events),
                 [](const std::string& e) { return e.rfind("down", 0) != 0 && e.rfind("press", 0) != 0; });
    EXPECT_EQ(events, (Log{"edit 2,1 1", "edit 2,1 0 changed", "change 2,1", "leave 2,1->2,2"}));
    grid->SetActiveCell(2, 3);
    CommitInput(grid, "標準的");
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->ComboCurSel(2, 3), 1);
    PickComboEntry(grid, 2, 5, 0);
    EXPECT_EQ(grid->GetText(2, 5), "安価");

    // A plain combo cell takes no typing.
    grid->SetActiveCell(3, 1);
    TypeInto(grid, "x");
    EXPECT_FALSE(grid->EditMode());
    EXPECT_EQ(grid->GetText(3, 1), "");
}

TEST_F(Grid, LockedStaticAndReadOnlyCellsAreNotEdited)
{
    grid->SetLock(1, 1, true);
    grid->SetCellType(2, 1, CellType::StaticText);
    grid->SetText(1, 1, "固定");
    TypeIntoCell(grid, 1, 1, "x");
    EXPECT_FALSE(grid->EditMode());
    TypeIntoCell(grid, 2, 1, "x");
    EXPECT_FALSE(grid->EditMode());
    grid->SetSelectBlockOptions(0);
    grid->SetOperationMode(OperationModeRead);
    EXPECT_NE(grid->SelectBlockOptions(), 0);  // the mode puts the options back
    TypeIntoCell(grid, 3, 1, "x");
    EXPECT_FALSE(grid->EditMode());
    EXPECT_EQ(grid->GetText(1, 1), "固定");
    EXPECT_EQ(grid->GetText(3, 1), "");
}

TEST_F(Grid, LeavingTheGridReportsNoCellAndLosesTheFocus)
{
    Record();
    TypeIntoCell(grid, 2, 2, "5");
    log.clear();
    other->setFocus();
    EXPECT_EQ(log, (Log{"edit 2,2 0 changed", "change 2,2", "leave 2,2->-1,-1", "lost focus"}));
    log.clear();
    grid->setFocus();
    EXPECT_EQ(log, (Log{"got focus"}));
}

TEST_F(Grid, ConsumedKeyDownStopsTheGridsOwnHandling)
{
    std::vector<int> shifts;
    QObject::connect(grid, &vaSpread::KeyDown, [&](int* key, int shift) {
        shifts.push_back(shift);
        if (*key == vbKeyReturn || (*key == vbKeySpace && shift)) *key = 0;
    });
    grid->SetActiveCell(1, 1);
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->ActiveRow(), 1);
    PressKey(grid, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_FALSE(grid->EditMode());
    EXPECT_EQ(shifts.back(), vbShiftMask);
    PressKey(grid, Qt::Key_Down);
    EXPECT_EQ(grid->ActiveRow(), 2);
}

TEST_F(Grid, ButtonsChecksAndClicks)
{
    grid->SetCellType(3, 1, CellType::Button);
    grid->SetCol(3);
    grid->SetRow(1);
    grid->SetTypeButtonText("選択");
    grid->SetCellType(4, 1, CellType::CheckBox);
    std::vector<std::string> events;
    QObject::connect(grid, &vaSpread::ButtonClicked, [&](int c, int r, int down) {
        events.push_back("button " + S(c) + "," + S(r) + " " + S(down));
    });
    QObject::connect(grid, &vaSpread::DblClick, [&](int c, int r) { events.push_back("dbl " + S(c) + "," + S(r)); });
    QObject::connect(grid, &vaSpread::RightClick, [&](int c, int r, QPoint) {
        events.push_back("right " + S(c) + "," + S(r));
    });
    ClickCell(grid, 3, 1);
    ClickCell(grid, 4, 1);
    EXPECT_EQ(grid->GetText(4, 1), "1");
    PressKey(grid, Qt::Key_Space);
    EXPECT_EQ(grid->GetText(4, 1), "0");
    DoubleClickCell(grid, 2, 3);
    ClickCell(grid, 1, 5, Qt::RightButton);
    EXPECT_EQ(events, (Log{"button 3,1 0", "button 4,1 1", "button 4,1 0", "dbl 2,3", "right 1,5"}));
    EXPECT_EQ(grid->ActiveRow(), 3);  // a right click does not move the active cell
}

TEST_F(Grid, HiddenRowsAreSkippedAndHeadersHoldTheirTexts)
{
    grid->SetRowHidden(2, true);
    grid->SetColHidden(2, true);
    grid->SetActiveCell(1, 1);
    PressKey(grid, Qt::Key_Down);
    EXPECT_EQ(grid->ActiveRow(), 3);
    PressKey(grid, Qt::Key_Right);
    EXPECT_EQ(grid->ActiveCol(), 3);
    grid->SetText(1, 0, "天井高\r\n[m]");
    grid->SetText(0, 3, "[ 301]");
    grid->SetText(0, 0, "No");
    EXPECT_EQ(grid->GetText(0, 0), "No");
    EXPECT_EQ(grid->GetText(1, 0), "天井高\r\n[m]");
    EXPECT_EQ(grid->GetText(0, 3), "[ 301]");
    grid->SetColWidth(1, 945);
    grid->SetRowHeight(-1, 225);
    EXPECT_EQ(grid->ColWidth(1), 945);
    EXPECT_EQ(grid->RowHeight(4), 225);
    EXPECT_EQ(grid->columnWidth(0), 63);
}

TEST_F(Grid, SortCopyAndClearWorkOnBlocks)
{
    const char* names[] = {"事務室", "会議室", "倉庫", "応接室"};
    for (int r = 1; r <= 4; ++r) {
        grid->SetText(1, r, names[r - 1]);
        grid->SetText(2, r, S(r));
        grid->SetRowItemData(r, 500 + r);
    }
    grid->SortRows(1, 4, 1);
    // Shift-JIS order: 応 899E < 会 89EF < 事 8E96 < 倉 9171.
    EXPECT_EQ(grid->GetText(1, 1), "応接室");
    EXPECT_EQ(grid->GetText(2, 1), "4");
    EXPECT_EQ(grid->GetRowItemData(1), 504);
    EXPECT_EQ(grid->GetText(1, 4), "倉庫");
    EXPECT_EQ(grid->GetRowItemData(4), 503);
    grid->CopyRange(1, 1, 2, 1, 1, 6);
    EXPECT_EQ(grid->GetText(1, 6), "応接室");
    EXPECT_EQ(grid->GetText(2, 6), "4");
    EXPECT_EQ(grid->GetRowItemData(6), 0);
    // Whole rows: every column of row 4 over row 5.
    grid->SetText(4, 4, "x");
    grid->CopyRange(-1, 4, -1, 4, -1, 5);
    EXPECT_EQ(grid->GetText(1, 5), "倉庫");
    EXPECT_EQ(grid->GetText(4, 5), "x");
    grid->ClearText(1, 1, 2, 2);
    EXPECT_EQ(grid->GetText(1, 2), "");
    EXPECT_EQ(grid->GetText(1, 3), "事務室");
    grid->SelectBlock(-1, 3, -1, 3);
    EXPECT_EQ(grid->SelBlockCol(), 1);
    EXPECT_EQ(grid->SelBlockCol2(), 4);
    EXPECT_EQ(grid->SelBlockRow(), 3);
    grid->DeselectBlock();
    EXPECT_FALSE(grid->IsBlockSelected());
}

TEST(GridShape, SizedByItsHeadersAlreadyBeforeItIsShown)
{
    QWidget window;
    auto* g = new vaSpread(&window);
    g->SetMaxCols(2);
    g->SetMaxRows(6);
    g->SetRowHeight(0, 360);
    g->SetRowHeight(-1, 225);
    g->SetColWidth(0, 1050);
    g->SetColWidth(1, 705);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->SetAutoSize(true);
    g->SetVisibleRows(4);
    const QSize before = g->size();
    const QRect cellBefore = g->CellRect(2, 3);
    // Frame, row-header column 70 px, two columns; header row 24 px and four rows
    // of 15, or of the font's line and a pixel of air a side when that is more.
    const int row = std::max(15, QFontMetrics(g->font()).lineSpacing() + 2);
    EXPECT_EQ(row, g->rowHeight(0));
    EXPECT_EQ(before, QSize(2 * g->frameWidth() + 70 + 47 + 64, 2 * g->frameWidth() + 24 + 4 * row));
    ShowWindow(&window);
    EXPECT_EQ(g->size(), before);
    EXPECT_EQ(g->CellRect(2, 3), cellBefore);
}

namespace {

// Number columns of each kind the editors have, right-aligned (number cells)
// in a grid left in append mode, each with its key filter; an edit starts
// from the ungrouped text, as the editors rewrite it.
struct NumberColumn {
    const char* keyTemplate;
    double maximum;
    double minimum;
    const char* stored;
};

const NumberColumn kNumberColumns[] = {
    {"##.##", 90, 0, "35.69"},            // a latitude: decimals, no sign
    {"#.#", 1, 0, "0.6"},                 // an efficiency: a maximum below 9
    {"##", 24, 0, "8"},                   // an hour: whole numbers
    {"#,###,###", 9999999, 0, "1,234"},   // a price: grouped when shown
    {"-#.####", 1, -1, "-0.0005"},        // a coefficient with a sign
};
constexpr int kNumberCols = int(std::size(kNumberColumns));

class NumberGrid : public Grid {
protected:
    void SetUp() override
    {
        Grid::SetUp();
        grid->SetMaxCols(kNumberCols);
        for (int col = 1; col <= kNumberCols; ++col) {
            grid->SetCol(col);
            grid->SetRow(-1);
            grid->SetTypeHAlign(HAlign::Right);
        }
        QObject::connect(grid, &vaSpread::KeyPress, [this](int* key) {
            if (!grid->EditMode()) return;
            const NumberColumn& c = kNumberColumns[grid->ActiveCol() - 1];
            NumericKeyPress({grid->EditText(), grid->EditSelStart(), grid->EditSelLength()}, *key, c.keyTemplate,
                            c.maximum, c.minimum);
        });
        QObject::connect(grid, &vaSpread::EditModeChanged, [this](int col, int row, int mode, bool) {
            if (mode != 1 || grid->EditText().empty()) return;
            std::string text = grid->EditText();
            text.erase(std::remove(text.begin(), text.end(), ','), text.end());
            grid->SetText(col, row, text);
        });
        QObject::connect(grid, &vaSpread::Change, [this](int c, int r) { changes.push_back(S(c) + "," + S(r)); });
    }

    void Fill()
    {
        for (int col = 1; col <= kNumberCols; ++col)
            for (int row = 1; row <= grid->MaxRows(); ++row) grid->SetText(col, row, kNumberColumns[col - 1].stored);
    }

    std::vector<std::string> changes;
};

}  // namespace

// A key the filter refuses as the first of an edit changes nothing, however
// the cell is left afterwards.
TEST_F(NumberGrid, ARefusedFirstKeyKeepsTheStoredValue)
{
    struct Case {
        int col;
        const char* keys;  // each refused in that column
    };
    const Case cases[] = {{1, "-a"}, {2, "-x"}, {3, "-.q"}, {4, "-.k"}, {5, "a,"}};
    enum Leave { ByEnter, ByArrow, ByClick };
    for (bool replaceMode : {false, true}) {
        grid->SetEditModeReplace(replaceMode);
        for (const Case& c : cases)
            for (const char* k = c.keys; *k; ++k)
                for (Leave leave : {ByEnter, ByArrow, ByClick}) {
                    SCOPED_TRACE(std::string("column ") + S(c.col) + " key " + *k + " leave " + S(leave) +
                                 (replaceMode ? " replace" : ""));
                    Fill();
                    changes.clear();
                    grid->SetActiveCell(c.col, 2);
                    TypeInto(grid, QString(QChar(*k)));
                    EXPECT_FALSE(grid->EditMode());
                    if (leave == ByEnter) PressKey(grid, Qt::Key_Return);
                    if (leave == ByArrow) PressKey(grid, Qt::Key_Down);
                    if (leave == ByClick) ClickCell(grid, c.col == 1 ? 2 : 1, 4);
                    EXPECT_EQ(grid->GetText(c.col, 2), kNumberColumns[c.col - 1].stored);
                    EXPECT_TRUE(changes.empty());
                }
    }
}

// The keys typed on after a refused first key are refused with it, as in a
// text box: ".5", "-3" or "a5" never store 5 or 3. A digit is never refused
// as typed (a number past the maximum is refused whole as the edit ends),
// and a move ends a run. In a column shown grouped,
// commas typed in their places are the number shown; one left out of place
// refuses the edit with a word.
TEST_F(NumberGrid, KeysTypedOnAfterARefusedFirstKeyAreRefusedWithIt)
{
    struct Case {
        int col;
        const char* typed;
        const char* expected;
        const char* word;  // part of the last word on the status line; empty: none
    };
    const Case cases[] = {
        {3, ".5", "8", "整数で入力"},
        {3, "-3", "8", "マイナス (-) は入力できません"},
        {3, "a5", "8", "数字だけ"},
        {1, "a2", "35.69", "小数点 (.) だけ"},
        {2, "51", "0.6", "1 までの数"},  // 51 is over the maximum: refused whole, never the 1 after the 5
        {4, "1,000", "1,000", ""},
        {4, "1,698", "1,698", ""},
        {4, "1,00", "1,234", "3桁ごと"},
        {4, "10,0000", "1,234", "3桁ごと"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("column ") + S(c.col) + " typed " + c.typed);
        Fill();
        changes.clear();
        ScriptedMessages messages([](const std::string&) {});
        grid->SetActiveCell(c.col, 2);
        TypeInto(grid, QString::fromUtf8(c.typed));
        PressKey(grid, Qt::Key_Return);
        EXPECT_EQ(grid->GetText(c.col, 2), c.expected);
        EXPECT_EQ(changes.size(), std::string(c.expected) == kNumberColumns[c.col - 1].stored ? 0u : 1u);
        if (*c.word) {
            ASSERT_FALSE(messages.StatusMessages().empty());
            EXPECT_NE(messages.StatusMessages().back().text.find(c.word), std::string::npos)
                << messages.StatusMessages().back().text;
        }
    }
    // A key that would move on right after the refused key stays and says
    // it again: the digit typed next goes into the same cell, never the next.
    for (Qt::Key move : {Qt::Key_Down, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Right}) {
        SCOPED_TRACE(move);
        Fill();
        ScriptedMessages messages([](const std::string&) {});
        grid->SetActiveCell(3, 2);
        TypeInto(grid, ".");
        PressKey(grid, move);
        EXPECT_EQ(std::make_pair(grid->ActiveCol(), grid->ActiveRow()), std::make_pair(3, 2));
        ASSERT_FALSE(messages.StatusMessages().empty());
        EXPECT_NE(messages.StatusMessages().back().text.find("整数で入力"), std::string::npos);
        TypeInto(grid, "5");
        PressKey(grid, Qt::Key_Return);
        EXPECT_EQ(grid->GetText(3, 2), "5");
        EXPECT_EQ(grid->GetText(3, 3), kNumberColumns[2].stored);
    }
    // Once said, the next move goes on.
    Fill();
    grid->SetActiveCell(3, 2);
    TypeInto(grid, ".");
    PressKey(grid, Qt::Key_Down);
    PressKey(grid, Qt::Key_Down);
    EXPECT_EQ(std::make_pair(grid->ActiveCol(), grid->ActiveRow()), std::make_pair(3, 3));
}

// A number past the range or the decimals the cell holds, or with a key
// refused in it, is refused whole as the edit ends: the keys around the one
// that took it past the range never make another number, however the edit
// ends. A key that ends it from the keyboard keeps the cell's value, says the
// range and stays; a click elsewhere keeps the value and goes. Once the text
// is edited back into range, what it then holds is entered.
TEST_F(NumberGrid, AnEditWithARefusedDigitIsNeverEntered)
{
    struct Case {
        int col;
        const char* typed;
        Qt::Key end;  // 0: a click on another cell
        const char* word;
    };
    const Case cases[] = {
        {3, "25", Qt::Key_Return, "24 までの数"},         // 2, then 5 past 24: never 2
        {3, "999", Qt::Key_Tab, "24 までの数"},
        {5, "-2", Qt::Key_Return, "-1 から 1 までの数"},  // below -1: never "-"
        {5, "-0.5", Qt::Key_Return, ""},                   // in range: entered (the control row)
        {1, "35.691", Qt::Key_Tab, "小数点以下 2 桁"},    // a third decimal rounded away
        {2, "0.65", Qt::Key_Down, "小数点以下 1 桁"},
        {1, "1.2.3", Qt::Key_Return, "一つだけ"},          // the 3 after the refused point
        {3, "25", Qt::Key_Up, "24 までの数"},
        {3, "25", Qt::Key(0), "24 までの数"},
        {4, "99999999", Qt::Key_PageDown, "までの数"},
        // Typed on after the key that took it past the range: ".", digits, "-".
        {1, "193.5", Qt::Key_Return, "90 までの数"},        // never 19.5
        {1, "1423.7", Qt::Key_Tab, "90 までの数"},          // never 14.70
        {3, "25.5", Qt::Key_Return, "24 までの数"},         // the point refused, and the 5 after it
        {5, "-500.5", Qt::Key_Tab, "-1 から 1 までの数"},  // never -0.5
        {5, "5-5", Qt::Key_Return, "-1 から 1 までの数"},  // the minus refused, and the 5 after it
        {2, "15.5", Qt::Key(0), "1 までの数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("column ") + S(c.col) + " typed " + c.typed + " end " + S(c.end));
        Fill();
        changes.clear();
        ScriptedMessages messages([](const std::string&) {});
        grid->setFocus();
        grid->SetActiveCell(c.col, 2);
        TypeInto(grid, QString::fromUtf8(c.typed));
        const std::size_t said = messages.StatusMessages().size();
        if (c.end) PressKey(grid, c.end);
        else ClickCell(grid, c.col == 1 ? 2 : 1, 4);
        if (!*c.word) {
            EXPECT_EQ(grid->GetText(c.col, 2), c.typed);
            continue;
        }
        EXPECT_FALSE(grid->EditMode());
        EXPECT_EQ(grid->GetText(c.col, 2), kNumberColumns[c.col - 1].stored);
        EXPECT_TRUE(changes.empty());
        ASSERT_GT(messages.StatusMessages().size(), said) << "the word said again";
        EXPECT_NE(messages.StatusMessages().back().text.find(c.word), std::string::npos)
            << messages.StatusMessages().back().text;
        if (c.end) {
            EXPECT_EQ(std::make_pair(grid->ActiveCol(), grid->ActiveRow()), std::make_pair(c.col, 2)) << "stays";
            // A number in range typed after it is entered, and Enter moves on again.
            TypeInto(grid, QStringLiteral("1"));
            PressKey(grid, Qt::Key_Return);
            EXPECT_EQ(grid->GetText(c.col, 2), "1");
            EXPECT_EQ(grid->ActiveRow(), 3);
        }
    }
    // Edited back into range, the text is what the user now has in front of them.
    Fill();
    grid->SetActiveCell(3, 2);
    TypeInto(grid, QStringLiteral("25"));
    PressKey(grid, Qt::Key_Backspace);
    TypeInto(grid, QStringLiteral("3"));
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetText(3, 2), "23");
}

// A refusal word belongs to the window it was told in: it leaves the status
// line when that window closes, a dialog of its own or a work window in the
// main window's work area (the main window staying open).
TEST(NumberGridWord, LeavesTheStatusLineWithItsWindow)
{
    for (bool workArea : {false, true}) {
        SCOPED_TRACE(workArea ? "work window" : "window of its own");
        ScriptedMessages messages([](const std::string&) {});
        QMainWindow main;
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(window);
        auto* grid = new vaSpread(window);
        layout->addWidget(grid);
        grid->SetMaxCols(1);
        grid->SetMaxRows(2);
        grid->SetText(1, 1, "8");
        QObject::connect(grid, &vaSpread::KeyPress, [grid](int* key) {
            if (grid->EditMode())
                NumericKeyPress({grid->EditText(), grid->EditSelStart(), grid->EditSelLength()}, *key, "##", 24, 0);
        });
        QWidget* closing = window;
        if (workArea) {
            closing = area->addSubWindow(window);
            closing->setAttribute(Qt::WA_DeleteOnClose);
            ShowWindow(&main);
            closing->show();
        } else {
            ShowWindow(window);
        }
        grid->setFocus();
        grid->SetActiveCell(1, 1);
        ProcessEvents();
        TypeInto(grid, "a");
        ASSERT_NE(messages.StatusText().find("数字だけ"), std::string::npos) << messages.StatusText();
        closing->close();
        ProcessEvents();
        EXPECT_EQ(messages.StatusText(), "");
    }
}

// Typed on a number cell the key replaces the value however the cell was
// entered (moved to, or clicked when already active); F2 or a double click
// edits the existing text; a paste on the cell goes through the filter.
TEST_F(NumberGrid, TypingReplacesEditingAppendsAndPastesAreFiltered)
{
    struct Case {
        const char* what;
        int col;
        std::function<void(int col)> enter;  // on row 3, active after a move there
        const char* typed;
        const char* expected;
    };
    const auto moved = [](int) {};
    const auto clicked = [this](int col) { ClickCell(grid, col, 3); };
    const auto f2 = [this](int) { PressKey(grid, Qt::Key_F2); };
    const auto doubleClicked = [this](int col) { DoubleClickCell(grid, col, 3); };
    const Case cases[] = {
        {"typed on the cell", 1, moved, "35", "35"},
        {"typed on the cell", 4, moved, "7500000", "7500000"},
        {"typed on the cell", 5, moved, "-0.001", "-0.001"},
        {"clicked when active, then typed", 1, clicked, "35", "35"},
        {"clicked when active, then typed", 2, clicked, "1", "1"},
        {"clicked when active, then typed", 5, clicked, "-1", "-1"},
        {"F2, then typed", 4, f2, "5", "12345"},
        {"F2, then typed", 3, f2, "1", "8"},  // 81 is over the maximum
        {"double click, then typed", 4, doubleClicked, "5", "12345"},
        // A third decimal the cell does not hold is refused, and the edit with it.
        {"double click, then typed", 1, doubleClicked, "1", "35.69"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " column " + S(c.col));
        Fill();
        grid->SetActiveCell(c.col, 2);
        PressKey(grid, Qt::Key_Down);
        c.enter(c.col);
        TypeInto(grid, QString::fromUtf8(c.typed));
        PressKey(grid, Qt::Key_Return);
        EXPECT_EQ(grid->GetText(c.col, 3), c.expected);
    }

    // Ctrl+V on a cell not being edited: a text the filter allows whole goes
    // in, in place of the value; one character refused leaves the value, so
    // that what stands around it never joins into another number.
    struct Paste {
        int col;
        const char* clipboard;
        const char* expected;
    };
    for (const Paste& p : {Paste{1, "-12.5x\r\n", "35.69"}, Paste{1, "12.5\r\n", "12.5"},
                           Paste{4, "1,234,567", "1,234,567"}, Paste{4, "12,34,567", "1,234"},
                           Paste{4, "１２３４５６７", "1234567"},
                           Paste{2, "abc", "0.6"}, Paste{5, "-0.25", "-0.25"}}) {
        SCOPED_TRACE(std::string("paste ") + p.clipboard);
        Fill();
        changes.clear();
        QApplication::clipboard()->setText(QString::fromUtf8(p.clipboard));
        grid->SetActiveCell(p.col, 3);
        PressKey(grid, Qt::Key_V, Qt::ControlModifier);
        PressKey(grid, Qt::Key_Return);
        EXPECT_EQ(grid->GetText(p.col, 3), p.expected);
        EXPECT_EQ(changes.size(), std::string(p.expected) == kNumberColumns[p.col - 1].stored ? 0u : 1u);
    }
}

// An edit cancelled or ended unchanged stores nothing and shows the cell as
// it was, in every number format, also where the editor got the number
// without its separators.
TEST_F(NumberGrid, ACancelledOrUnchangedEditLeavesTheCellAsItWas)
{
    const auto type = [this](const char* text) { TypeInto(grid, QString::fromUtf8(text)); };
    struct Path {
        const char* what;
        std::function<void(int col)> keys;  // on row 3, active
    };
    const Path paths[] = {
        {"typed, Escape", [&](int) { type("5"); PressKey(grid, Qt::Key_Escape); }},
        {"clicked when active, Escape", [&](int col) { ClickCell(grid, col, 3); PressKey(grid, Qt::Key_Escape); }},
        {"clicked when active, typed, Escape",
         [&](int col) { ClickCell(grid, col, 3); type("5"); PressKey(grid, Qt::Key_Escape); }},
        {"clicked when active, Enter", [&](int col) { ClickCell(grid, col, 3); PressKey(grid, Qt::Key_Return); }},
        {"F2, Escape", [&](int) { PressKey(grid, Qt::Key_F2); PressKey(grid, Qt::Key_Escape); }},
        {"F2, typed, Escape", [&](int) { PressKey(grid, Qt::Key_F2); type("5"); PressKey(grid, Qt::Key_Escape); }},
        {"F2, Enter", [&](int) { PressKey(grid, Qt::Key_F2); PressKey(grid, Qt::Key_Return); }},
        {"F2, an arrow", [&](int) { PressKey(grid, Qt::Key_F2); PressKey(grid, Qt::Key_Up); }},
        {"double click, Escape", [&](int col) { DoubleClickCell(grid, col, 3); PressKey(grid, Qt::Key_Escape); }},
    };
    for (const Path& p : paths)
        for (int col = 1; col <= kNumberCols; ++col) {
            SCOPED_TRACE(std::string(p.what) + " column " + S(col));
            Fill();
            changes.clear();
            grid->SetActiveCell(col, 3);
            p.keys(col);
            EXPECT_FALSE(grid->EditMode());
            EXPECT_EQ(grid->GetText(col, 3), kNumberColumns[col - 1].stored);
            EXPECT_TRUE(changes.empty());
        }
}

// A text cell in append mode is still edited where it stands; replace mode
// replaces it however it was entered.
TEST_F(Grid, ReplaceModeReplacesAfterAClickOnTheActiveCell)
{
    grid->SetText(1, 2, "北側");
    grid->SetActiveCell(1, 2);
    ClickCell(grid, 1, 2);
    TypeInto(grid, "x");
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetText(1, 2), "北側x");
    grid->SetEditModeReplace(true);
    grid->SetActiveCell(1, 2);
    ClickCell(grid, 1, 2);
    TypeInto(grid, "y");
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetText(1, 2), "y");
}

// Every kind of column, in either mode: a key typed on a cell that is not
// being edited replaces its text, however the cell was reached; F2 on the
// active cell, after a click that selected its text too, edits at the end;
// a first key the filter refuses stores nothing.
TEST_F(Grid, TypingReplacesInEveryColumnKindAndF2AddsAtTheEnd)
{
    struct Column {
        const char* kind;
        const char* stored;
    };
    const Column columns[] = {{"number", "1,234"}, {"free text", "60"}, {"list with typing", "標準的"}};
    grid->SetMaxCols(3);
    grid->SetCol(1), grid->SetRow(-1), grid->SetTypeHAlign(HAlign::Right);
    grid->SetCol(3), grid->SetRow(-1), grid->SetCellType(CellType::ComboBox);
    grid->SetTypeComboBoxList("安価\t標準的");
    grid->SetTypeComboBoxEditable(true);
    QObject::connect(grid, &vaSpread::KeyPress, [](int* key) {
        if (*key == '#') *key = 0;
    });
    std::vector<std::string> changes;
    QObject::connect(grid, &vaSpread::Change, [&](int c, int r) { changes.push_back(S(c) + "," + S(r)); });

    enum Entry { Moved, Clicked, ClickedThenF2, F2 };
    struct Case {
        Entry entry;
        const char* typed;
        bool appends;
    };
    const Case cases[] = {{Moved, "65", false}, {Clicked, "65", false}, {ClickedThenF2, "65", true},
                          {F2, "65", true},     {Moved, "#", false},    {Clicked, "#5", false}};
    for (bool replaceMode : {false, true})
        for (int col = 1; col <= 3; ++col)
            for (const Case& c : cases) {
                // A click on a list cell opens its list instead.
                if (col == 3 && (c.entry == Clicked || c.entry == ClickedThenF2)) continue;
                SCOPED_TRACE(std::string(columns[col - 1].kind) + " entry " + S(c.entry) + " typed " + c.typed +
                             (replaceMode ? " replace mode" : ""));
                grid->SetEditModeReplace(replaceMode);
                for (int row = 1; row <= 6; ++row) grid->SetText(col, row, columns[col - 1].stored);
                changes.clear();
                grid->SetActiveCell(col == 1 ? 2 : 1, 2);
                if (c.entry == Moved || c.entry == F2) {
                    grid->SetActiveCell(col, 2);
                    PressKey(grid, Qt::Key_Down);
                } else {
                    ClickCell(grid, col, 3);
                }
                if (c.entry == ClickedThenF2) ClickCell(grid, col, 3);
                if (c.entry == ClickedThenF2 || c.entry == F2) PressKey(grid, Qt::Key_F2);
                ASSERT_EQ(grid->ActiveRow(), 3);
                TypeInto(grid, QString::fromUtf8(c.typed));
                PressKey(grid, Qt::Key_Return);
                // The 5 typed on after a refused first key is refused with it.
                const std::string typed = std::string(c.typed) == "#5" ? "#" : c.typed;
                const std::string expected = typed == "#"  ? columns[col - 1].stored
                                             : c.appends ? columns[col - 1].stored + typed
                                                         : typed;
                EXPECT_EQ(grid->GetText(col, 3), expected);
                EXPECT_EQ(changes.size(), typed == "#" ? 0u : 1u);
            }
}
