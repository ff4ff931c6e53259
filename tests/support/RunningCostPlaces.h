#pragma once
// Every place that shows, prints or exports the plans' running cost, read
// as a user meets it: F24 plan by plan, its monthly view (each plan's main
// system), F26, every page of 年間経常費, エネルギーコスト合計表 and each
// plan's エネルギーコスト内訳書 (the pages its note goes on to included),
// the comparison page and the three text exports, each place by name with
// its whole text. With `totals`, every place that carries a plan's totals:
// also F22 plan by plan, F26's graph window, every page of イニシャルコスト
// 合計表 and each plan's イニシャルコスト内訳書, and their exports; the
// windows with their marks (a total's caption, a plan's heading, the
// window's own note of an incomplete plan).
#include "cost/compare/frmEnergyHi.h"
#include "cost/compare/frmEnergyMonthly.h"
#include "cost/compare/frmHikakuGraph.h"
#include "cost/compare/frmHikakuhyou.h"
#include "cost/initial/frmInitialCost.h"
#include "platform/qt/vaSpread.h"
#include "reports/pages/clsPrintInitialCost.h"
#include "reports/pages/clsPrintInitialCostTotal.h"
#include "core/ScriptedProgress.h"
#include "core/ProjectFile.h"
#include "reports/pages/clsPrintCostHikakuGraph.h"
#include "reports/pages/clsPrintEnergyCost.h"
#include "reports/pages/clsPrintEnergyCostTotal.h"
#include "reports/pages/clsPrintNenkanKeijyouhi.h"
#include "reports/pages/clsPrintSougouHikakuHyou.h"
#include "reports/text/ReportTextOut.h"
#include "tests/support/NoteItemsWhole.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vrktest {

// The rows of pages, one text, a page after another.
inline std::string JoinedPages(const std::vector<std::vector<std::string>>& pages)
{
    std::string text;
    for (const auto& rows : pages)
        for (const std::string& r : rows) text += r + "\n";
    return text;
}

// What a note label shows, or nothing where it is hidden.
inline std::string ShownNote(const QLabel* label)
{
    return label->isVisible() ? label->text().toStdString() : std::string();
}

// The places, the exports written into `folder`; the comparison page in
// percentages where `percent`.
inline std::vector<std::pair<std::string, std::string>> RunningCostPlaces(const std::string& folder,
                                                                         bool percent = false, bool totals = false)
{
    std::vector<std::pair<std::string, std::string>> shown;
    if (totals) {
        frmInitialCost f22;
        ShowWindow(&f22);
        for (int i = 0; i < f22.cmbPlan->count(); ++i) {
            f22.cmbPlan->setCurrentIndex(i);
            emit f22.cmbPlan->activated(i);
            shown.push_back({"F22 プラン" + std::to_string(i + 1),
                             f22.ssInitialCost->GetText(1, InitialCostView::TotalRow) + "\n" +
                                 ShownNote(f22.lblIncomplete)});
        }
        CloseWindow(&f22);
    }
    {
        frmEnergyHi f24;
        ShowWindow(&f24);
        for (int i = 0; i < f24.cmbPlan->count(); ++i) {
            f24.cmbPlan->setCurrentIndex(i);
            emit f24.cmbPlan->activated(i);
            const std::string marks =
                totals ? f24.pnlTotal->text().toStdString() + "\n" + ShownNote(f24.lblIncomplete) + "\n" : std::string();
            shown.push_back({"F24 プラン" + std::to_string(f24.cmbPlan->itemData(i).toInt()),
                             marks + ShownNote(f24.lblUncharged)});
        }
        bool seen = false;
        WhenModalShown([&](QWidget* dialog) {
            auto* d = qobject_cast<frmEnergyMonthly*>(dialog);
            ASSERT_NE(d, nullptr);
            seen = true;
            ShowWindow(d);
            for (int i = 0; i < d->cmbPlan->count(); ++i) {
                d->cmbPlan->setCurrentIndex(i);
                emit d->cmbPlan->activated(i);
                EXPECT_TRUE(d->optNetugen[0]->isChecked());
                shown.push_back(
                    {"F24 月別 プラン" + std::to_string(d->cmbPlan->itemData(i).toInt()), ShownNote(d->lblUncharged)});
            }
            d->cmdClose->click();
        });
        f24.cmdMonthly->click();
        EXPECT_TRUE(seen);
        CloseWindow(&f24);
    }
    {
        frmHikakuhyou f26;
        ShowWindow(&f26);
        std::string marks;
        if (totals)
            for (int p = 1; p <= 3; ++p) marks += f26.ssSystem->GetText(p, 0) + "\n";
        shown.push_back({"F26", marks + ShownNote(f26.lblUncharged)});
        if (totals) {
            // The graph it opens: the plans' keys are drawn, its word over them read.
            bool seen = false;
            WhenModalShown([&](QWidget* dialog) {
                auto* g = qobject_cast<frmHikakuGraph*>(dialog);
                ASSERT_NE(g, nullptr);
                seen = true;
                ShowWindow(g);
                shown.push_back({"F26 グラフ確認", ShownNote(g->lblIncomplete)});
                g->cmdClose->click();
            });
            f26.cmdGraph->click();
            EXPECT_TRUE(seen);
        }
        CloseWindow(&f26);
    }
    PrintChoices choices;
    choices.Plans[0] = choices.Plans[1] = {1, 1, 1};
    choices.Percent = percent;
    shown.push_back({"年間経常費", JoinedPages(clsPrintNenkanKeijyouhi::Pages(choices))});
    shown.push_back({"エネルギーコスト合計表", JoinedPages(clsPrintEnergyCostTotal::Pages(choices))});
    for (int plan = 1; plan <= 3; ++plan) {
        if (!ExistsPlan(plan)) continue;
        for (int system : clsPrintEnergyCost::DefinedSystems(plan))
            shown.push_back({"エネルギーコスト内訳書 プラン" + std::to_string(plan) + (system == 2 ? " サブ" : " メイン"),
                             JoinedPages(clsPrintEnergyCost::SystemPages(choices, plan, system))});
    }
    shown.push_back({"総合比較表", JoinedPages(clsPrintSougouHikakuHyou::Pages(choices))});
    if (totals) {
        shown.push_back({"イニシャルコスト合計表", JoinedPages(clsPrintInitialCostTotal::Pages(choices))});
        for (int plan = 1; plan <= 3; ++plan)
            if (ExistsPlan(plan))
                shown.push_back({"イニシャルコスト内訳書 プラン" + std::to_string(plan),
                                 JoinedPages(clsPrintInitialCost::PageTemplates(choices, plan, 1,
                                                                                 clsPrintInitialCost::CountPages(plan)))});
    }
    shown.push_back({"コスト比較グラフ", JoinedPages(clsPrintCostHikakuGraph::Pages(choices))});
    std::filesystem::create_directories(folder);
    std::vector<int> kinds = {6, 7, 8};
    if (totals) kinds.insert(kinds.begin(), {4, 5});
    for (int kind : kinds) {
        std::unique_ptr<ReportTextOut> out = CreateTextOutKind(kind);
        ScriptedProgress progress;
        EXPECT_TRUE(out->OutputText(progress, folder + "/", choices)) << kind;
        clsTextOutObject g = out->Grid();
        std::string text;
        for (long r = 1; r <= g.MaxRow(); ++r)
            for (long c = 1; c <= g.MaxCol(); ++c) text += g.GetCell(r, c) + "\t";
        shown.push_back({out->Title() + " (テキスト)", text});
    }
    return shown;
}

}  // namespace vrktest
