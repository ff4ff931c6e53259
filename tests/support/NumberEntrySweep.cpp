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
constexpr int kRows = 40;      // rows looked at for a cell that can be entered
constexpr int kMostDigits = 16;  // nines typed before a box must have refused one

bool InGrid(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const vaSpread*>(p)) return true;
    return false;
}

// A two-ended range reaching below 0 ("-90 から 60"): its box takes "-".
bool BelowZero(const std::string& word) { return word.find(" から -") != std::string::npos || word.find("には -") != std::string::npos; }

// Types `first` and then nines until one is refused; the word, or empty when
// the first key was refused or nothing was.
std::string TypeUntilRefused(QWidget* target, const std::function<QString()>& text, const QString& first,
                             bool& firstRefused)
{
    firstRefused = false;
    TellInputRefused(kSentinel);
    const QString before = text();
    TypeInto(target, first);
    if (text() == before) {
        firstRefused = true;
        return LastInputRefusedWord();
    }
    for (int i = 0; i < kMostDigits; ++i) {
        const QString was = text();
        TellInputRefused(kSentinel);
        TypeInto(target, QStringLiteral("9"));
        if (text() == was) return LastInputRefusedWord();
    }
    return {};
}

// After a refused digit, Enter or Tab: the cell keeps what it showed, says the word again and stays.
void SweepCell(vaSpread* g, int col, int row, const std::string& name, std::vector<NumberEntryMet>& met)
{
    const std::string before = g->GetText(col, row);
    std::string word;
    for (const char* prefix : {"1", "-1"}) {
        if (std::string(prefix) == "-1" && !BelowZero(word)) break;
        for (Qt::Key end : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::string(prefix) + "99… then " + (end == Qt::Key_Return ? "Enter" : "Tab"));
            ClickCell(g, col, row);
            if (g->EditMode()) g->SetEditMode(false);
            bool firstRefused = false;
            const std::string said = TypeUntilRefused(
                g, [g, col, row] { return QString::fromStdString(g->EditMode() ? g->EditText() : g->GetText(col, row)); },
                QString::fromLatin1(prefix), firstRefused);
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

void SweepGrid(vaSpread* g, std::vector<NumberEntryMet>& met)
{
    const std::string grid = g->objectName().toStdString();
    for (int col = 1; col <= g->MaxCols(); ++col) {
        if (g->ColHidden(col) || g->OperationMode() != spread::OperationModeNormal) continue;
        int row = 1;
        for (; row <= std::min(g->MaxRows(), kRows); ++row)
            if (!g->RowHidden(row) && g->CellTypeAt(col, row) == spread::CellType::Edit && !g->LockedAt(col, row))
                break;
        if (row > std::min(g->MaxRows(), kRows)) continue;
        g->setFocus(Qt::TabFocusReason);
        // Brought into view, as the user scrolls to it.
        const QModelIndex index = g->model()->index(row - 1, col - 1);
        g->scrollTo(index);
        if (g->visualRect(index).isEmpty()) continue;
        ClickCell(g, col, row);
        ProcessEvents();
        if (g->ActiveCol() != col || g->ActiveRow() != row) continue;  // a cell the window moves away from
        // A number cell: its filter notes a number box for any key it judges.
        if (!g->EditMode()) g->SetEditMode(true);
        if (!g->EditMode()) continue;
        ForgetNumberBoxNote();
        int key = 8;
        emit g->KeyPress(&key);
        const bool number = NumberBoxNoted() != kNoNumberBox;
        g->SetEditMode(false);
        if (!number) continue;
        const std::string name = grid + " (" + std::to_string(col) + ", " + std::to_string(row) + ")";
        SCOPED_TRACE(name);
        SweepCell(g, col, row, name, met);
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
            const std::string said =
                TypeUntilRefused(box, [box] { return box->text(); }, QString::fromLatin1(prefix), firstRefused);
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
