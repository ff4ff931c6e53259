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

}  // namespace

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
    }
    for (vaSpread* g : window->findChildren<vaSpread*>()) {
        if (!g->isVisibleTo(window) || !g->isEnabled()) continue;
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
                    if (!DropDownCellAndClose(g, col, row, how)) continue;
                    met.insert(where);
                    EXPECT_EQ(CellShown(g, col, row), shown);
                    EXPECT_FALSE(g->EditMode());
                }
            }
    }
    return met;
}
