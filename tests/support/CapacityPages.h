#pragma once
// The capacity windows (F15, F16) as a user goes through them: a plan chosen
// in the plan list, then each group of the group list in turn.
#include "calc/capacity/frmKikiYouryou.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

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

// F16 (`airSide`) or F15 opened on plan `plan`, `act` on the first page
// whose group's name holds `group`, the window closed (which saves an edit).
// False when no page's group holds it. What the window asks is the caller's
// to answer.
inline bool OnCapacityPage(bool airSide, int plan, const std::string& group,
                           const std::function<void(frmKikiYouryou&)>& act)
{
    std::unique_ptr<frmKikiYouryou> window;
    if (airSide)
        window = std::make_unique<frmKuuchoukiNouryokuSettei>();
    else
        window = std::make_unique<frmNetugenYouryouSettei>();
    bool found = false;
    WalkCapacityPages(*window, plan, [&](int e) {
        if (YouryouListName(window->Entries().at(std::size_t(e))).find(group) == std::string::npos) return true;
        found = true;
        act(*window);
        return false;
    });
    EXPECT_TRUE(CloseWindow(window.get()));
    return found;
}

}  // namespace vrktest
