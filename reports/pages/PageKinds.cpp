/*
 * Maps a page kind's index to its title and to a function that makes its page object, both held in
 * one table. A row's position is its index, so moving a row changes what callers get for a number.
 */
#include "reports/pages/PageKinds.h"

#include "reports/pages/clsPrintCostHikakuGraph.h"
#include "reports/pages/clsPrintEnergyCost.h"
#include "reports/pages/clsPrintEnergyCostTotal.h"
#include "reports/pages/clsPrintHyousi.h"
#include "reports/pages/clsPrintInitialCost.h"
#include "reports/pages/clsPrintInitialCostTotal.h"
#include "reports/pages/clsPrintKuucyouFukaGraph.h"
#include "reports/pages/clsPrintSougouHikakuHyou.h"
#include "reports/pages/clsPrintNenkanKeijyouhi.h"
#include "reports/pages/clsPrintTatemonoGaiyou.h"

namespace {

struct PageKind {
    const char* title;
    std::unique_ptr<ReportPage> (*create)();
};

// Gives every page class a function of the same type. The table needs this, as
// std::make_unique<Page> returns a pointer to Page, not to ReportPage.
template <class Page>
std::unique_ptr<ReportPage> Make()
{
    return std::make_unique<Page>();
}

// Add each kind's factory here as it is built.
const PageKind kKinds[kPageKindCount] = {
    {"表紙", &Make<clsPrintHyousi>},
    {"建物概要・設計条件", &Make<clsPrintTatemonoGaiyou>},
    {"総合比較表", &Make<clsPrintSougouHikakuHyou>},
    {"コスト比較グラフ", &Make<clsPrintCostHikakuGraph>},
    {"イニシャルコスト合計表", &Make<clsPrintInitialCostTotal>},
    {"イニシャルコスト内訳書", &Make<clsPrintInitialCost>},
    {"エネルギーコスト合計表", &Make<clsPrintEnergyCostTotal>},
    {"エネルギーコスト内訳書", &Make<clsPrintEnergyCost>},
    {"年間経常費", &Make<clsPrintNenkanKeijyouhi>},
    {"空調負荷グラフ", &Make<clsPrintKuucyouFukaGraph>},
};

}  // namespace

std::string PageKindTitle(int index)
{
    if (index < 0 || index >= kPageKindCount) return {};
    return kKinds[index].title;
}

std::unique_ptr<ReportPage> CreatePageKind(int index)
{
    // The range is tested first, so the table is not read outside its rows; a row without a
    // function gives null.
    if (index < 0 || index >= kPageKindCount || !kKinds[index].create) return nullptr;
    return kKinds[index].create();
}
