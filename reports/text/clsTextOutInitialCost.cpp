/*
 * Lists the construction lines of the chosen plans one below the other, grouped by work type and
 * then by main and sub system. SetData owns the running row and hands it over by reference, so
 * PlanBlock moves it past what it wrote. Amounts are worked out here as price times quantity and
 * added up to the subtotals and the total; the stored total of a type decides only whether the
 * type is shown.
 */
#include "reports/text/clsTextOutInitialCost.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modPrinter.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/IncompletePlans.h"

namespace {

std::string Yen(double value)
{
    return FormatFixed(value, "###,###,###,##0");
}

// A line with either quantity or unit price at zero adds nothing to the amounts, so both have to
// be set.
bool Priced(const InitialUchiwakeRecord& r)
{
    return r.Suuryou.Value() != 0 && r.Tanka.Value() != 0;
}

class PlanBlock {
public:
    PlanBlock(clsTextOutObject& g, const BukkenHeaderRecord& header, int plan, long& row)
        : g_(g), header_(header), plan_(plan), row_(row)
    {
    }

    void Write()
    {
        WorkFileHandle initial(PlanResultFile("INITIAL.WK", plan_), true, InitialKoujiRecord::Length);
        // Line and Type read through this number, so they can run only while the handle in this
        // function is alive.
        file_ = initial;
        row_ += 2;
        g_.SetCell(row_, 1, ExportPlanName(header_.PlanName[plan_ - 1].Text(), plan_));
        g_.SetCell(row_, 6, "単位 [円]");
        ++row_;
        const char* headings[] = {"名称", "仕様・規格", "数量", "数量単位", "複合単価", "金額"};
        for (long c = 1; c <= 6; ++c) g_.SetCell(row_, c, headings[c - 1]);
        ++row_;
        // Type leaves row_ one past a blank row, and a note begins in row_ itself. With the last
        // total in row 10, row_ is 12; a note of one line fills 12 and row_ becomes 14, so the gap
        // before the next plan is four rows with or without a note.
        for (int t = 1; t <= CostResultRecords::KoujiTypes; ++t) Type(t);
        // After the plan's lines, what it leaves out where it is marked.
        if (const long end = PutNoteRows(g_, row_ - 1, IncompleteNote({plan_}, false)); end != row_ - 1) row_ = end + 1;
    }

private:
    InitialUchiwakeRecord Line(int type, int system, int line) const
    {
        InitialUchiwakeRecord r;
        // Systems are counted from 0 here and from 1 in the record index.
        GetInitialUchiwakeRec(file_, CostResultRecords::InitialUchiwake(type, system + 1, line), r);
        return r;
    }

    void Type(int type)
    {
        InitialKoujiRecord kouji;
        GetInitialKoujiRec(file_, CostResultRecords::InitialKouji(type), kouji);
        // Returning before the heading is written keeps a type with a stored total of zero out
        // entirely, and row_ does not move.
        if (kouji.GoukeiKingaku.Value() == 0) return;
        double total = 0;
        g_.SetCell(row_++, 1, std::to_string(type) + "." + kouji.KoujiName.Text());
        for (int s = 0; s < 2; ++s) {
            // Lines up to the last priced one, blank or unpriced lines between included.
            int last = -1;
            for (int l = CostResultRecords::UchiwakeLines - 1; l >= 0 && last < 0; --l)
                if (Priced(Line(type, s, l))) last = l;
            // A system without a priced line gets neither heading nor subtotal.
            if (last < 0) continue;
            g_.SetCell(row_++, 1, s == 0 ? "[メイン]" : "[サブ]");
            double subtotal = 0;
            for (int l = 0; l <= last; ++l) {
                const InitialUchiwakeRecord r = Line(type, s, l);
                const double quantity = r.Suuryou.Value(), price = r.Tanka.Value();
                g_.SetCell(row_, 1, RTrim(r.BunruiName.Text()));
                g_.SetCell(row_, 2, RTrim(r.BuzaiShiyou.Text()));
                g_.SetCell(row_, 3, RightB("     " + NumberText(quantity), 5));
                g_.SetCell(row_, 4, RTrim(r.SuuryouTani.Text()));
                g_.SetCell(row_, 5, FormatFixed(price, "#,###,###,##0"));
                g_.SetCell(row_, 6, Yen(price * quantity));
                ++row_;
                subtotal += price * quantity;
            }
            g_.SetCell(row_, 1, "小計");
            g_.SetCell(row_, 6, Yen(subtotal));
            ++row_;
            total += subtotal;
        }
        // One blank row goes before the total and one after it, which leaves row_ on the next
        // type's heading.
        ++row_;
        g_.SetCell(row_, 1, " 計 ");
        g_.SetCell(row_, 6, Yen(total));
        row_ += 2;
    }

    clsTextOutObject& g_;
    const BukkenHeaderRecord& header_;
    int plan_;
    long& row_;
    int16_t file_ = 0;
};

}  // namespace

clsTextOutInitialCost::clsTextOutInitialCost() : ReportTextOut("イニシャルコスト内訳書", "イニシャルコスト内訳書", 1, 6) {}

void clsTextOutInitialCost::SetData(const PrintChoices& choices)
{
    grid_.SetCell(1, 1, "イニシャルコスト内訳書");
    grid_.SetCell(2, 1, ReportDateText(choices));
    const BukkenHeaderRecord header = ReportHeader();
    long row = 2;
    for (int p = 1; p <= 3; ++p) {
        if (choices.Plans[0][std::size_t(p - 1)] != 1) continue;
        PlanBlock(grid_, header, p, row).Write();
        ++row;
    }
}
