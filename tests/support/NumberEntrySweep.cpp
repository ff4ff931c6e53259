#include "tests/support/NumberEntrySweep.h"

#include "platform/KeyRefusal.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <functional>
#include <QLineEdit>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

constexpr const char* kSentinel = "(sweep)";
constexpr int kRows = 30;      // rows looked at in each column
constexpr int kMostDigits = 16;  // nines typed before a box must have refused one

bool InGrid(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const vaSpread*>(p)) return true;
    return false;
}

// A two-ended range reaching below 0 ("-90 から 60"): its box takes "-".
bool BelowZero(const std::string& word) { return word.find(" から -") != std::string::npos || word.find("には -") != std::string::npos; }

// Types `first` and then nines until one is refused (a word is told); the
// word, or empty when none was. firstRefused: the first key was.
std::string TypeUntilRefused(QWidget* target, const QString& first, bool& firstRefused)
{
    firstRefused = false;
    TellInputRefused(kSentinel);
    TypeInto(target, first);
    if (LastInputRefusedWord() != kSentinel) {
        firstRefused = true;
        return LastInputRefusedWord();
    }
    for (int i = 0; i < kMostDigits; ++i) {
        TypeInto(target, QStringLiteral("9"));
        if (LastInputRefusedWord() != kSentinel) return LastInputRefusedWord();
    }
    return {};
}

// After a refused digit, Enter or Tab: the cell keeps what it showed, says
// the word again and stays. `whole`: both keys and both signs; else Enter
// after a number past the top (a later row of a column already met whole).
void SweepCell(vaSpread* g, int col, int row, const std::string& name, bool whole, std::vector<NumberEntryMet>& met)
{
    const std::string before = g->GetText(col, row);
    std::string word;
    for (const char* prefix : {"1", "-1"}) {
        if (std::string(prefix) == "-1" && (!whole || !BelowZero(word))) break;
        for (Qt::Key end : {Qt::Key_Return, Qt::Key_Tab}) {
            if (end == Qt::Key_Tab && !whole) break;
            SCOPED_TRACE(std::string(prefix) + "99… then " + (end == Qt::Key_Return ? "Enter" : "Tab"));
            ClickCell(g, col, row);
            if (g->EditMode()) g->SetEditMode(false);
            bool firstRefused = false;
            const std::string said = TypeUntilRefused(g, QString::fromLatin1(prefix), firstRefused);
            if (said.empty() || said == kSentinel) {
                ADD_FAILURE() << name << ": no digit refused";
                g->SetEditMode(false);
                return;
            }
            if (word.empty()) word = said;
            if (firstRefused) break;  // nothing entered: the cell is as it was
            TellInputRefused(kSentinel);
            PressKey(g, end);
            ProcessEvents();
            EXPECT_FALSE(g->EditMode()) << name;
            EXPECT_EQ(g->GetText(col, row), before) << name << ": the digits before the refused one were entered";
            EXPECT_EQ(std::make_pair(g->ActiveCol(), g->ActiveRow()), std::make_pair(col, row)) << name << ": moved on";
            EXPECT_EQ(LastInputRefusedWord(), said) << name << ": the word not said again";
        }
    }
    met.push_back({name, word});
}

// True when the cell was a number cell and swept.
bool SweepGridCell(vaSpread* g, const std::string& grid, int col, int row, bool whole, std::vector<NumberEntryMet>& met)
{
    {
        g->setFocus(Qt::TabFocusReason);
        // Brought into view, as the user scrolls to it.
        const QModelIndex index = g->model()->index(row - 1, col - 1);
        g->scrollTo(index);
        if (g->visualRect(index).isEmpty()) return false;
        ClickCell(g, col, row);
        ProcessEvents();
        if (g->ActiveCol() != col || g->ActiveRow() != row) return false;  // a cell the window moves away from
        // A number cell: its filter notes a number box for any key it judges.
        if (!g->EditMode()) g->SetEditMode(true);
        if (!g->EditMode()) return false;
        ForgetNumberBoxNote();
        int key = 8;
        emit g->KeyPress(&key);
        const bool number = NumberBoxNoted() != kNoNumberBox;
        g->SetEditMode(false);
        if (!number) return false;
        const std::string name = grid + " (" + std::to_string(col) + ", " + std::to_string(row) + ")";
        SCOPED_TRACE(name);
        SweepCell(g, col, row, name, whole, met);
        return true;
    }
}

void SweepGrid(vaSpread* g, std::vector<NumberEntryMet>& met)
{
    const std::string grid = g->objectName().toStdString();
    const auto enterable = [g](int col, int row) {
        return !g->RowHidden(row) && g->CellTypeAt(col, row) == spread::CellType::Edit && !g->LockedAt(col, row);
    };
    // A grid some windows open for editing only while it has the focus.
    g->setFocus(Qt::TabFocusReason);
    ProcessEvents();
    // The first row of each column; a grid of a few number columns (the
    // coefficients' lists) holds a range in each row, so each row of it.
    std::vector<int> numberCols;
    for (int col = 1; col <= g->MaxCols(); ++col) {
        if (g->ColHidden(col) || g->OperationMode() != spread::OperationModeNormal) continue;
        for (int row = 1; row <= std::min(g->MaxRows(), kRows); ++row) {
            if (!enterable(col, row)) continue;
            if (SweepGridCell(g, grid, col, row, true, met)) numberCols.push_back(col);
            break;
        }
    }
    if (numberCols.empty() || numberCols.size() > 3) return;
    for (int col : numberCols) {
        bool first = true;
        for (int row = 1; row <= std::min(g->MaxRows(), kRows); ++row) {
            if (!enterable(col, row)) continue;
            if (first) {
                first = false;  // met above
                continue;
            }
            SweepGridCell(g, grid, col, row, false, met);
        }
    }
}

void SweepBox(QLineEdit* box, std::vector<NumberEntryMet>& met)
{
    const std::string name = box->objectName().toStdString();
    box->setFocus(Qt::TabFocusReason);
    ProcessEvents();
    if (QApplication::focusWidget() != box) return;
    box->deselect();
    box->setCursorPosition(0);
    ForgetNumberBoxNote();
    PressKey(box, Qt::Key_Backspace);
    if (NumberBoxNoted() == kNoNumberBox) return;
    SCOPED_TRACE(name);
    const QString before = box->text();
    std::string word;
    for (const char* prefix : {"1", "-1"}) {
        if (std::string(prefix) == "-1" && !BelowZero(word)) break;
        for (Qt::Key end : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::string(prefix) + "99… then " + (end == Qt::Key_Return ? "Enter" : "Tab"));
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            bool firstRefused = false;
            const std::string said = TypeUntilRefused(box, QString::fromLatin1(prefix), firstRefused);
            if (said.empty() || said == kSentinel) {
                ADD_FAILURE() << name << ": no digit refused";
                box->setText(before);
                return;
            }
            if (word.empty()) word = said;
            if (firstRefused) break;
            TellInputRefused(kSentinel);
            PressKey(box, end);
            ProcessEvents();
            EXPECT_EQ(box->text(), before) << name << ": the digits before the refused one were entered";
            EXPECT_EQ(QApplication::focusWidget(), box) << name << ": the focus went on";
            EXPECT_EQ(LastInputRefusedWord(), said) << name << ": the word not said again";
        }
    }
    met.push_back({name, word});
}

}  // namespace

std::vector<NumberEntryMet> TypePastEveryRange(QWidget* window)
{
    std::vector<NumberEntryMet> met;
    // Typed into as the user types: its window the active one.
    ShowWindow(window->window());
    const auto sweep = [&](const std::string& page) {
        const std::size_t from = met.size();
        for (vaSpread* g : window->findChildren<vaSpread*>())
            if (g->isVisibleTo(window) && g->isEnabled()) SweepGrid(g, met);
        for (QLineEdit* box : window->findChildren<QLineEdit*>())
            if (!InGrid(box) && box->isVisibleTo(window) && box->isEnabled() && !box->isReadOnly()) SweepBox(box, met);
        for (std::size_t i = from; i < met.size(); ++i) met[i].name = page + met[i].name;
    };
    // A window of pages shows each page's cells in turn.
    QTabBar* tabs = window->findChild<QTabBar*>();
    if (!tabs || !tabs->isVisibleTo(window)) {
        sweep("");
        return met;
    }
    const int shown = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabEnabled(i)) continue;
        tabs->setCurrentIndex(i);
        ProcessEvents();
        sweep(tabs->tabText(i).toStdString() + ": ");
    }
    tabs->setCurrentIndex(shown);
    ProcessEvents();
    return met;
}

std::string NumberEntryTable(const std::vector<NumberEntryMet>& met)
{
    std::string table;
    for (const NumberEntryMet& m : met) table += m.name + ": " + m.word + "\n";
    return table;
}
