#pragma once
// What the initial-cost breakdown editor asks of the initial-cost view (F22)
// that opened it: the plan list with the entry chosen, the cell that names
// the construction type (row) and the system (column 2 main, 3 sub), and the
// hand-back when the editor closes. F22 implements it; tests use a fake.
#include "calc/frame/ResultFrame.h"

#include <vector>

class InitialCostViewHost {
public:
    virtual ~InitialCostViewHost() = default;
    virtual std::vector<ResultPlanEntry> PlanEntries() const = 0;
    // The chosen entry of PlanEntries, -1 for none.
    virtual int SelectedEntry() const = 0;
    virtual int ActiveRow() const = 0;
    virtual int ActiveCol() const = 0;
    // The editor closes on this plan entry and cell: the view shows that plan
    // afresh with the cell active, and shows itself again.
    virtual void ReturnSelection(int entry, int row, int col) = 0;
    // The editor is gone; the next opening makes a new one.
    virtual void TerminateChild() = 0;
};
