#include "reports/pages/clsPrintInitialCost.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/frame/ResultFrame.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modPrinter.h"
#include "core/records/CostResultRecords.h"
#include "reports/engine/ReportTemplate.h"
#include "reports/engine/modPrinter.h"
#include "cost/initial/IncompletePlans.h"
#include "reports/pages/PlanPages.h"

#include <array>
#include <functional>
#include <utility>

namespace {

constexpr int kGridRows = 80, kFirstDataRow = 12;
// Beside the mark of a plan that leaves something out.
const char* const kIncompleteGoesTo = "計上されていない機器と、それとともに計上されていないものは「イニシャルコスト合計表」に記載しています。";
constexpr long kColumns[] = {1, 51, 133, 145, 161, 179};

std::vector<std::string> PageTemplate(const PrintChoices& choices, const BukkenHeaderRecord& header, int plan,
                                      int pages, int page)
{
    PageRows t;
    PutPageHeader(t.Rows(), "イニシャルコスト内訳書", header.BukkenName.Text(), choices);
    t.Rule(6, {{1, "┌"}, {11, "┐"}});
    t.Marks(7, {1, 11});
    t.Rule(8, {{1, "└"}, {11, "┘"}});
    t.Put(8, 171, "単位 [円]");
    t.Rule(9, {{1, "┌"}, {51, "┬"}, {133, "┬"}, {145, "┬"}, {161, "┬"}, {179, "┐"}});
    t.Marks(10, {1, 51, 133, 145, 161, 179});
    t.Put(10, 25, "名称");
    t.Put(10, 87, "仕様・規格");
    t.Put(10, 138, "数量");
    t.Put(10, 150, "複合単価");
    t.Put(10, 169, "金額");
    for (int r = 11; r <= 77; r += 2)
        t.Rule(r, {{1, "├"}, {51, "┼"}, {133, "┼"}, {145, "┼"}, {161, "┼"}, {179, "┤"}});
    for (int r = 12; r <= 78; r += 2)
        for (long c : kColumns) t.Put(r, c, "│");
    t.Rule(79, {{1, "└"}, {51, "┴"}, {133, "┴"}, {145, "┴"}, {161, "┴"}, {179, "┘"}});
    t.Put(7, 3, header.PlanName[plan - 1].Text());
    if (pages > 1) t.Put(7, 14, FormatFixed(page, "#0") + "/" + FormatFixed(pages, "#0"));
    // No room under the lines: the page that says what is left out is named.
    if (IsPlanIncomplete(plan)) {
        t.Put(7, 31, kIncompleteTag);
        t.Put(7, 42, kIncompleteGoesTo);
    }
    return std::move(t.Rows());
}

std::string Yen(double value)
{
    return FormatFixed(value, "###,###,###,##0");
}

// One walk over a plan's lines, taking the row steps of the layout. Counting
// writes nothing and only counts the page breaks; printing fills each page
// and prints pages first to last, then stops.
class PlanWalk {
public:
    using PageOut = std::function<void(std::vector<std::string>&&)>;

    // Counting.
    explicit PlanWalk(int plan) : plan_(plan) {}
    // Printing.
    PlanWalk(const PrintChoices& choices, int plan, int pages, int first, int last, PageOut out)
        : plan_(plan), printing_(true), choices_(&choices), pages_(pages), first_(first), last_(last),
          out_(std::move(out))
    {
    }

    // The number of page breaks taken: the plan's pages when counting.
    int Run()
    {
        WorkFileHandle file(PlanResultFile("INITIAL.WK", plan_), true, InitialKoujiRecord::Length);
        file_ = file.No();
        if (printing_) {
            header_ = ReportHeader();
            NewTemplate();
        }
        for (int type = 1; type <= CostResultRecords::KoujiTypes && !done_; ++type) Type(type);
        return count_;
    }

private:
    void Put(long col, const std::string& text)
    {
        if (printing_) reporttemplate::Put(rows_, row_ + 1, col, text);
    }

    void NewTemplate()
    {
        rows_ = PageTemplate(*choices_, header_, plan_, pages_, page_);
        row_ = kFirstDataRow;
    }

    void Step()
    {
        row_ += 2;
        if (row_ <= kGridRows - 1) return;
        ++count_;
        if (printing_ && !done_) {
            if (page_ >= first_) out_(std::move(rows_));
            if (page_ == last_) done_ = true;
            ++page_;
            NewTemplate();
        }
        row_ = kFirstDataRow;
    }

    InitialUchiwakeRecord Line(int type, int system, int line) const
    {
        InitialUchiwakeRecord r;
        GetInitialUchiwakeRec(file_, CostResultRecords::InitialUchiwake(type, system + 1, line), r);
        return r;
    }

    static bool Priced(const InitialUchiwakeRecord& r) { return r.Suuryou.Value() != 0 && r.Tanka.Value() != 0; }

    void Type(int type)
    {
        InitialKoujiRecord kouji;
        GetInitialKoujiRec(file_, CostResultRecords::InitialKouji(type), kouji);
        if (kouji.GoukeiKingaku.Value() == 0) return;
        double total = 0;
        Put(3, std::to_string(type) + "." + kouji.KoujiName.Text());
        Step();
        for (int s = 0; s < 2; ++s) {
            int last = -1;
            for (int l = CostResultRecords::UchiwakeLines - 1; l >= 0 && last < 0; --l)
                if (Priced(Line(type, s, l))) last = l;
            double subtotal = 0;
            for (int l = 0; l <= last; ++l) {
                if (l == 0) {
                    Put(4, s == 0 ? "[メイン]" : "[サブ]");
                    Step();
                }
                const InitialUchiwakeRecord r = Line(type, s, l);
                const double quantity = r.Suuryou.Value(), price = r.Tanka.Value();
                Put(5, r.BunruiName.Text());
                Put(53, r.BuzaiShiyou.Text());
                Put(136, RightB("     " + NumberText(quantity), 5));
                Put(141, r.SuuryouTani.Text());
                Put(147, FormatFixed(price, "#,###,###,##0"));
                Put(163, Yen(price * quantity));
                Step();
                subtotal += price * quantity;
                if (done_) return;
            }
            if (last >= 0) {
                Put(25, "小計");
                Put(163, Yen(subtotal));
                Step();
                total += subtotal;
            }
            if (done_) return;
        }
        Step();
        Put(25, " 計 ");
        Put(163, Yen(total));
        // Every construction type ends its page.
        row_ = kGridRows;
        Step();
    }

    int plan_;
    bool printing_ = false;
    const PrintChoices* choices_ = nullptr;
    int pages_ = 0, first_ = 0, last_ = 0;
    PageOut out_;
    BukkenHeaderRecord header_;
    int16_t file_ = 0;
    std::vector<std::string> rows_;
    int row_ = kFirstDataRow, page_ = 1, count_ = 0;
    bool done_ = false;
};

void PrintPlan(const PrintChoices& choices, int plan, int pages, int first, int last)
{
    PlanWalk(choices, plan, pages, first, last, [&](std::vector<std::string>&& rows) {
        modPrinter::SetupPrintPage(choices.Caption);
        modPrinter::StartPage();
        modPrinter::PrintTemplate(rows, false);
        modPrinter::EndPrint();
    }).Run();
}

bool Chosen(const PrintChoices& choices, int plan)
{
    return choices.Plans[0][std::size_t(plan - 1)] == 1;
}

}  // namespace

int clsPrintInitialCost::CountPages(int plan)
{
    return PlanWalk(plan).Run();
}

std::vector<std::vector<std::string>> clsPrintInitialCost::PageTemplates(const PrintChoices& choices, int plan,
                                                                          int first, int last)
{
    std::vector<std::vector<std::string>> out;
    PlanWalk(choices, plan, CountPages(plan), first, last, [&](std::vector<std::string>&& rows) {
        out.push_back(std::move(rows));
    }).Run();
    return out;
}

int clsPrintInitialCost::GetPageList(const PrintChoices& choices)
{
    std::vector<modPrinter::PageListEntry>& list = modPrinter::PageList();
    list.clear();
    for (int plan = 1; plan <= 3; ++plan) {
        if (!Chosen(choices, plan) || !ExistsPlan(plan)) continue;
        const int pages = CountPages(plan);
        for (int k = 1; k <= pages; ++k)
            list.push_back({ResultPlanText(plan) + ": " + std::to_string(k) + "ページ", pages * 40L + k * 4L + plan});
    }
    return 0;
}

void clsPrintInitialCost::PrintPages(const PrintChoices& choices, long pageCode)
{
    modPrinter::SetPageGrid(kGridRows, 180, 0, 0);
    if (pageCode == -1) {
        // Every chosen plan's estimate is read before the first page goes
        // out: one that cannot be read stops the kind with nothing printed.
        std::array<int, 3> pages{};
        for (int plan = 1; plan <= 3; ++plan)
            if (Chosen(choices, plan) && ExistsPlan(plan)) pages[std::size_t(plan - 1)] = CountPages(plan);
        for (int plan = 1; plan <= 3; ++plan)
            if (Chosen(choices, plan) && ExistsPlan(plan))
                PrintPlan(choices, plan, pages[std::size_t(plan - 1)], 1, pages[std::size_t(plan - 1)]);
        return;
    }
    // A preview entry's code: pages x 40 + page x 4 + plan.
    const int plan = int(pageCode % 4);
    if (pageCode < 0 || plan < 1) throw VrkError(RuntimeError::OutOfRange);
    const int pages = CountPages(plan);
    const long page = pageCode / 4 - 10L * pages;
    if (page < 1 || page > pages) throw VrkError(RuntimeError::OutOfRange);
    PrintPlan(choices, plan, pages, int(page), int(page));
}
