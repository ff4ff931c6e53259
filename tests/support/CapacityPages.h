#pragma once
// The capacity windows (F15, F16) as a user goes through them: a plan chosen
// in the plan list, then each group of the group list in turn.
#include "calc/capacity/frmKikiYouryou.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>

#include <functional>

namespace vrktest {

// Shows `window`, chooses plan `plan`, then each group in turn, calling
// `page` with the group's index once its page is shown; a page that returns
// false ends the walk.
inline void WalkCapacityPages(frmKikiYouryou& window, int plan, const std::function<bool(int)>& page)
{
    ShowWindow(&window);
    window.cmbPlan->setCurrentIndex(plan - 1);
    emit window.cmbPlan->activated(plan - 1);
    ProcessEvents();
    for (int e = 0; e < window.cmbList->count(); ++e) {
        window.cmbList->setCurrentIndex(e);
        emit window.cmbList->activated(e);
        ProcessEvents();
        if (!page(e)) return;
    }
}

}  // namespace vrktest
