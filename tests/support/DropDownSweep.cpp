/*
 * Drops down each usable list of a window, combo boxes first and then combo cells of grids, closes
 * it without a choice in each of the listed ways, and expects the shown value to stay as it was.
 * The value is taken as text before the first closing and compared after each one. A box whose
 * current index is -1 also goes through the move keys, with its list open and closed. Failures are
 * reported through the test framework while the sweep goes on, and the names of the lists met are
 * returned.
 */
#include "tests/support/DropDownSweep.h"

#include "platform/qt/vaSpread.h"
#include "tests/support/WindowDriver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Its entry, or the words standing for a stored value the list lacks.
std::string Shown(QComboBox* c)
{
    // The index goes in with the text, so a move between two entries of the same wording still
    // shows as a change: "0 A" against "1 A".
    return std::to_string(c->currentIndex()) + " " +
           (c->currentIndex() >= 0 ? c->currentText() : c->placeholderText()).toStdString();
}

// A grid's own cell editor is met through its cell.
bool InGrid(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const vaSpread*>(p)) return true;
    return false;
}

std::string CellShown(vaSpread* g, int col, int row)
{
    return g->GetText(col, row) + " " + std::to_string(g->ComboCurSel(col, row));
}

// The first and last rows a key can reach.
int FirstRow(QComboBox* c)
{
    // Disabled entries are passed over, as keys skip them; -1 means that no entry is enabled.
    for (int r = 0; r < c->count(); ++r)
        if (c->model()->flags(c->model()->index(r, c->modelColumn())) & Qt::ItemIsEnabled) return r;
    return -1;
}
int LastRow(QComboBox* c)
{
    for (int r = c->count() - 1; r >= 0; --r)
        if (c->model()->flags(c->model()->index(r, c->modelColumn())) & Qt::ItemIsEnabled) return r;
    return -1;
}

}  // namespace

// Needs a box whose current index is -1, and leaves it so with its list closed.
void MoveKeysOverAKeptValue(QComboBox* c)
{
    const struct {
        Qt::Key key;
        const char* name;
    } keys[] = {{Qt::Key_Up, "Up"},     {Qt::Key_PageUp, "PageUp"},     {Qt::Key_Down, "Down"},
                {Qt::Key_Home, "Home"}, {Qt::Key_PageDown, "PageDown"}, {Qt::Key_End, "End"}};
    for (bool open : {true, false}) {
        for (const auto& k : keys) {
            SCOPED_TRACE(std::string(open ? "open list, " : "closed box, ") + k.name);
            c->setFocus(Qt::TabFocusReason);
            ProcessEvents();
            if (open) {
                c->showPopup();
                ProcessEvents();
                PressKey(c->view(), k.key);
            } else {
                PressKey(c, k.key);
            }
            ProcessEvents();
            const bool up = k.key == Qt::Key_Up || k.key == Qt::Key_PageUp;
            // A list that is not showing counts as row -1. On a closed box Up and PageUp may thus
            // leave it closed, while Down, Home, PageDown and End must open it to reach an enabled
            // row.
            const int row = c->view()->isVisible() ? c->view()->currentIndex().row() : -1;
            EXPECT_EQ(c->currentIndex(), -1) << "a move stores nothing";
            if (up) {
                EXPECT_EQ(row, -1) << "nothing above the top";
            } else if (k.key == Qt::Key_End) {
                EXPECT_EQ(row, LastRow(c));
            } else if (k.key == Qt::Key_PageDown) {
                // Only the lower bound is checked, since how far a page goes depends on the height
                // of the list.
                EXPECT_GE(row, FirstRow(c));
            } else {
                EXPECT_EQ(row, FirstRow(c));
            }
            if (c->view()->isVisible()) PressKey(c->view(), Qt::Key_Escape);
            ProcessEvents();
            // The next key must start from a closed list, even where Escape did not close this
            // one.
            if (c->view()->isVisible()) c->hidePopup();
            EXPECT_EQ(c->currentIndex(), -1) << "Escape after a move stores nothing";
        }
    }
}

std::set<std::string> DropEveryListAndClose(QWidget* window)
{
    constexpr int kRows = 24;
    std::set<std::string> met;
    // A list closed without a choice opens nothing: a dialog that does is named and closed, never waited on.
    QWidget* const modalBefore = QApplication::activeModalWidget();
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [modalBefore] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == modalBefore) return;
        ADD_FAILURE() << "a list closed without a choice opened " << modal->metaObject()->className() << " "
                      << modal->windowTitle().toStdString();
        modal->close();
    });
    // With interval 0 the timer fires whenever events are processed, so also inside the event loop
    // of a dialog that blocks the sweep; closing the dialog there lets the sweep go on.
    guard.start(0);
    for (QComboBox* c : window->findChildren<QComboBox*>()) {
        if (InGrid(c) || !c->isVisibleTo(window) || !c->isEnabled() || c->count() == 0) continue;
        SCOPED_TRACE(c->objectName().toStdString());
        met.insert(c->objectName().toStdString());
        const std::string shown = Shown(c);
        for (CloseList how : kEveryCloseList) {
            SCOPED_TRACE(CloseListName(how));
            DropDownAndClose(c, how);
            EXPECT_EQ(Shown(c), shown);
        }
        // Over a value the list lacks, a move key moves from above the first
        // entry (Up nowhere, End to the last), open or closed, and Escape
        // after it still stores nothing.
        if (c->currentIndex() < 0) MoveKeysOverAKeptValue(c);
        // Catches a changed placeholder text too, which the index checks of the move keys would
        // miss.
        EXPECT_EQ(Shown(c), shown);
    }
    for (vaSpread* g : window->findChildren<vaSpread*>()) {
        if (!g->isVisibleTo(window) || !g->isEnabled()) continue;
        // Columns and rows count from 1. Of a grid with 100 rows the first 24 are tried, of one
        // with 10 all 10.
        for (int col = 1; col <= g->MaxCols(); ++col)
            for (int row = 1; row <= std::min(g->MaxRows(), kRows); ++row) {
                if (g->ColHidden(col) || g->RowHidden(row) || g->CellTypeAt(col, row) != spread::CellType::ComboBox ||
                    g->LockedAt(col, row) || g->ComboItems(col, row).empty())
                    continue;
                const std::string where =
                    g->objectName().toStdString() + " (" + std::to_string(col) + ", " + std::to_string(row) + ")";
                SCOPED_TRACE(where);
                const std::string shown = CellShown(g, col, row);
                for (CloseList how : kEveryCloseList) {
                    SCOPED_TRACE(CloseListName(how));
                    // A cell enters the result only if at least one way of closing reports
                    // success.
                    if (!DropDownCellAndClose(g, col, row, how)) continue;
                    met.insert(where);
                    EXPECT_EQ(CellShown(g, col, row), shown);
                    EXPECT_FALSE(g->EditMode());
                }
            }
    }
    return met;
}
