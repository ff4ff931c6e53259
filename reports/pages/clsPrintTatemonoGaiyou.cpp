/*
 * Prints the building overview and design conditions on one fixed page of 80 rows by 180 columns.
 * Template draws the whole empty form first and then writes the values over it; the order matters,
 * since a long region name covers the form's closing bracket and a new one is put behind it. A
 * room use takes one table row for each of its running conditions, and at least one. PrintPages
 * has the data read and the rows finished before it opens the printer page.
 */
#include "reports/pages/clsPrintTatemonoGaiyou.h"

#include "base/ByteLength.h"
#include "core/modPrinter.h"
#include "reports/engine/modPrinter.h"
#include "reports/pages/PageRows.h"

namespace {

// Thirty rows. Frames draws them and Template fills them by these two constants, but the rules
// above and below, at 44 and 75, are plain numbers and have to move with them.
constexpr int kFirstTableRow = 45, kLastTableRow = 74;

void Frames(PageRows& t)
{
    t.Rule(6, {{1, "┌"}, {179, "┐"}});
    for (int r = 7; r <= 78; ++r) t.Marks(r, {1, 179});
    t.Rule(79, {{1, "└"}, {179, "┘"}});

    t.Put(10, 13, "◇建物概要");
    t.Put(10, 119, "◇設計外気条件");
    t.Put(38, 13, "◇設計室内条件");

    // The building box.
    t.Rule(12, {{13, "┌"}, {33, "┬"}, {105, "┐"}});
    for (int r = 13; r <= 27; ++r) t.Marks(r, {13, 33, 105});
    const char* labels[] = {"件    名", "所 在 地", "用    途", "構    造", "階    数", "延床面積", "空調面積"};
    for (int i = 0; i < 7; ++i) t.Put(14 + 2 * i, 20, labels[i]);
    t.Put(16, 57, "（");
    t.Put(16, 61, "計算地区");
    t.Put(16, 82, "）");
    t.Put(22, 41, "地上");
    t.Put(22, 50, "階");
    t.Put(22, 58, "地下");
    t.Put(22, 66, "階");
    t.Rule(28, {{13, "└"}, {33, "┴"}, {105, "┘"}});

    // Design outdoor conditions.
    t.Rule(12, {{119, "┌"}, {143, "┬"}, {167, "┐"}});
    t.Marks(13, {119, 143, 167});
    t.Put(13, 126, "夏期設計条件");
    t.Put(13, 150, "冬期設計条件");
    t.Rule(14, {{119, "├"}, {131, "┬"}, {143, "┼"}, {155, "┬"}, {167, "┤"}});
    t.Marks(15, {119, 131, 143, 155, 167});
    t.Put(15, 122, "温度[℃]");
    t.Put(15, 133, "湿度[g/kg]");
    t.Put(15, 146, "温度[℃]");
    t.Put(15, 157, "湿度[g/kg]");
    t.Rule(16, {{119, "├"}, {131, "┼"}, {143, "┼"}, {155, "┼"}, {167, "┤"}});
    t.Marks(17, {119, 131, 143, 155, 167});
    t.Rule(18, {{119, "└"}, {131, "┴"}, {143, "┴"}, {155, "┴"}, {167, "┘"}});

    // Monthly normals.
    t.Rule(19, {{119, "┌"}, {125, "┬"}, {167, "┐"}});
    t.Marks(20, {119, 125, 167});
    t.Put(20, 142, "月別平年値");
    t.Put(21, 119, "│");
    t.Put(21, 122, "月");
    t.Rule(21, {{125, "├"}, {139, "┬"}, {153, "┬"}, {167, "┤"}});
    t.Marks(22, {119, 125, 139, 153, 167});
    t.Put(22, 127, "最低気温[℃]");
    t.Put(22, 141, "最高気温[℃]");
    t.Put(22, 155, "相対湿度[％]");
    t.Rule(23, {{119, "├"}, {125, "┼"}, {139, "┼"}, {153, "┼"}, {167, "┤"}});
    for (int m = 1; m <= 12; ++m) {
        t.Marks(23 + m, {119, 125, 139, 153, 167});
        t.Put(23 + m, 122, FormatFixed(m, "#0"));
    }
    t.Rule(36, {{119, "└"}, {125, "┴"}, {139, "┴"}, {153, "┴"}, {167, "┘"}});

    // The room-use table.
    t.Rule(40, {{13, "┌"}, {35, "┬"}, {47, "┬"}, {71, "┬"}, {101, "┬"}, {107, "┬"}, {113, "┬"}, {119, "┬"},
                {167, "┐"}});
    t.Marks(41, {13, 35, 47, 71, 101, 107, 113, 119, 167});
    t.Put(41, 53, "室内温湿度条件");
    t.Put(41, 85, "人員");
    t.Put(41, 103, "照明");
    t.Put(41, 109, "機器");
    t.Put(41, 115, "外気");
    t.Put(41, 140, "空調運転条件");
    // The name, area, lighting, equipment and outside-air headings have no line across row 42, so
    // they get uprights only. The two rules after this split the other headings and bring the
    // borders at 47, 101 and 119 themselves.
    t.Marks(42, {13, 35, 107, 113});
    t.Rule(42, {{47, "├"}, {59, "┬"}, {71, "┼"}, {77, "┬"}, {83, "┬"}, {89, "┬"}, {95, "┬"}, {101, "┤"}});
    t.Rule(42, {{119, "├"}, {131, "┬"}, {153, "┬"}, {167, "┤"}});
    t.Put(42, 22, "室用途");
    t.Put(42, 38, "空調面積");
    t.Marks(43, {13, 35, 47, 59, 71, 77, 83, 89, 95, 101, 107, 113, 119, 131, 153, 167});
    t.Put(43, 52, "夏期");
    t.Put(43, 64, "冬期");
    t.Put(43, 73, "密度");
    t.Put(43, 79, "夏SH");
    t.Put(43, 85, "夏LH");
    t.Put(43, 91, "冬SH");
    t.Put(43, 97, "冬LH");
    t.Put(43, 103, "発熱");
    t.Put(43, 109, "発熱");
    t.Put(43, 116, "量");
    t.Put(43, 121, "運転時間帯");
    t.Put(43, 141, "休日");
    t.Put(43, 155, "年間運転時間");
    // Columns 53 and 65 begin here: in the body summer and winter each split into temperature and
    // humidity, though each has a single heading cell.
    t.Rule(44, {{13, "├"}, {35, "┼"}, {47, "┼"}, {53, "┬"}, {59, "┼"}, {65, "┬"}, {71, "┼"}, {77, "┼"},
                {83, "┼"}, {89, "┼"}, {95, "┼"}, {101, "┼"}, {107, "┼"}, {113, "┼"}, {119, "┼"}, {131, "┼"},
                {153, "┼"}, {167, "┤"}});
    for (int r = kFirstTableRow; r <= kLastTableRow; ++r)
        t.Marks(r, {13, 35, 47, 53, 59, 65, 71, 77, 83, 89, 95, 101, 107, 113, 119, 131, 153, 167});
    t.Rule(75, {{13, "└"}, {35, "┴"}, {47, "┴"}, {53, "┴"}, {59, "┴"}, {65, "┴"}, {71, "┴"}, {77, "┴"},
                {83, "┴"}, {89, "┴"}, {95, "┴"}, {101, "┴"}, {107, "┴"}, {113, "┴"}, {119, "┴"}, {131, "┴"},
                {153, "┴"}, {167, "┘"}});
}

void PutBuilding(PageRows& t, const BuildingOverviewData& d)
{
    t.Put(14, 41, CutByteLength(d.BukkenName, 40));
    // The location ends before "（" (column 57), cut on a whole character,
    // so that the bracketed region beside it stays readable.
    t.Put(16, 41, CutByteLength(d.Syozaichi, 57 - 41));
    t.Put(18, 41, d.TatemonoYoutoName);
    t.Put(20, 41, d.TatemonoKouzouName);
    t.Put(22, 47, FormatFixed(d.ChijouKaisuu, "##"));
    t.Put(22, 63, FormatFixed(d.ChikaKaisuu, "##"));
    t.Put(24, 41, Trim(FormatFixed(d.NobeMenseki, "#,###,##0")) + " ㎡");
    // Without a region the brackets stay empty and the four outdoor design values in row 17 stay
    // blank.
    if (d.ChikuFound) {
        // A region too long for its place pushes "）" on, never over itself.
        const std::string region = CutByteLength(d.ChikuName, 30);
        t.Put(16, 73, region);
        const long end = 73 + GetByteLength(region);
        // Up to 9 bytes the form's own bracket at 82 is untouched. A 12-byte name ends at column
        // 84 and has covered it, so a new one goes to 85. The longest, 30 bytes, puts it at 103
        // and 104, just inside the border at 105.
        if (end > 82) t.Put(16, end, "）");
        t.Put(17, 124, FormatFixed(d.SekkeiOndoMaxDB1, "##0.0"));
        t.Put(17, 136, FormatFixed(d.SekkeiOndoX1, "##0.0"));
        t.Put(17, 148, FormatFixed(d.SekkeiOndoMinDB2, "##0.0"));
        t.Put(17, 160, FormatFixed(d.SekkeiOndoX2, "##0.0"));
    }
    for (int m = 1; m <= 12; ++m) {
        const ClimateMonth& month = d.Months[std::size_t(m - 1)];
        // A month with no data keeps its number and leaves its three cells blank rather than
        // showing zeros.
        if (!month.Present) continue;
        t.Put(23 + m, 130, FormatFixed(month.MinDB, "##0.0"));
        t.Put(23 + m, 144, FormatFixed(month.MaxDB, "##0.0"));
        t.Put(23 + m, 158, FormatFixed(month.RH, "##0.0"));
    }
}

void PutShituYouto(PageRows& t, int row, const ShituYoutoRow& u)
{
    const ShituYoutoRecord& y = u.Youto;
    t.Put(row, 15, Trim(y.ShituYoutoName.Text()));
    t.Put(row, 37, FormatFixed(u.Summary.KuucyouMenseki, "##,##0.0") + "㎡");
    t.Put(row, 49, FormatFixed(y.SekkeiShitunaiDB1.Value(), "#0") + "℃");
    t.Put(row, 55, FormatFixed(y.SekkeiShitunaiRH1.Value(), "#0") + "％");
    t.Put(row, 61, FormatFixed(y.SekkeiShitunaiDB2.Value(), "#0") + "℃");
    t.Put(row, 67, FormatFixed(y.SekkeiShitunaiRH2.Value(), "#0") + "％");
    t.Put(row, 73, FormatFixed(y.JininMitudo.Value(), "0.00"));
    // The four values go under 夏SH, 夏LH, 冬SH and 冬LH in array order, at columns 79, 85, 91 and 97;
    // if none were found the cells stay blank.
    if (u.JintaiFound)
        for (int i = 0; i < 4; ++i) t.Put(row, 79 + 6 * i, FormatFixed(u.JintaiHatunetu[std::size_t(i)], "###0"));
    t.Put(row, 103, FormatFixed(y.SyoumeiHatunetu.Value(), "###0"));
    t.Put(row, 109, FormatFixed(y.KikiHatunetu.Value(), "###0"));
    t.Put(row, 115, FormatFixed(y.GaikiRyou.Value(), "###0"));
}

void PutUntenJyouken(PageRows& t, int row, const UntenJyoukenEntry& e)
{
    // Hours 10 and 18 print as 10～18時, eight bytes from column 122, ending before the border at
    // 131.
    t.Put(row, 122, FormatFixed(e.UntenJikanFrom, "#0") + "～" + FormatFixed(e.UntenJikanTo, "#0") + "時");
    if (e.KyuujituFound) t.Put(row, 133, e.KyuujituName);
    t.Put(row, 157, FormatFixed(e.NenkanUntenJikan, "###,##0") + "h");
}

}  // namespace

std::vector<std::string> clsPrintTatemonoGaiyou::Template(const PrintChoices& choices,
                                                          const BuildingOverviewData& data)
{
    PageRows t;
    PutPageHeader(t.Rows(), "建物概要・設計条件", data.BukkenName, choices);
    Frames(t);
    PutBuilding(t, data);

    // One page, no continuation: what passes the last table row is dropped,
    // and so is its area from the total.
    double total = 0;
    // One less than the first row, as both loops step the row before they write.
    int row = kFirstTableRow - 1;
    for (const ShituYoutoRow& u : data.Rows) {
        if (++row > kLastTableRow) break;
        PutShituYouto(t, row, u);
        total += u.Summary.KuucyouMenseki;
        bool first = true;
        for (const UntenJyoukenEntry& e : u.Summary.UntenJyouken) {
            // The first condition shares the row of its room use and each further one takes a new
            // row: a first use with three conditions fills rows 45 to 47, and the next use starts
            // at 48. Running out here leaves the row at 75, so the outer loop's test ends that
            // loop too. The area of the use already placed stays in the total.
            if (!first && ++row > kLastTableRow) break;
            first = false;
            PutUntenJyouken(t, row, e);
        }
    }
    // This cell of the building box is filled last because the total is known only once the table
    // rows are placed.
    t.Put(26, 41, Trim(FormatFixed(total, "#,###,##0.0")) + " ㎡");
    return std::move(t.Rows());
}

void clsPrintTatemonoGaiyou::PrintPages(const PrintChoices& choices, long)
{
    modPrinter::SetPageGrid(80, 180, 0, 0);
    const BuildingOverviewData data = ReadBuildingOverviewData();
    const std::vector<std::string> rows = Template(choices, data);
    modPrinter::SetupPrintPage(choices.Caption);
    modPrinter::StartPage();
    modPrinter::PrintTemplate(rows, false);
    modPrinter::EndPrint();
}
