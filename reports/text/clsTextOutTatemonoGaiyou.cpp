/*
 * Fills a form with the building's data, the outdoor design conditions, the monthly climate and a
 * list of room uses. The labels are written first at fixed places, and the data functions then put
 * their values beside or below them, so a label that moves needs its value moved too. The data is
 * read once and shared by both functions. Values that were not found leave their cells empty, and
 * the room list at the bottom can take as many rows as it needs.
 */
#include "reports/text/clsTextOutTatemonoGaiyou.h"

#include "base/ByteLength.h"
#include "core/modPrinter.h"
#include "reports/data/BuildingOverviewData.h"

#include <initializer_list>
#include <utility>

namespace {

using Cells = std::initializer_list<std::pair<long, const char*>>;

// Columns that are not listed are left as they are, so a row can be put together from several
// calls.
void PutRow(clsTextOutObject& g, long row, Cells cells)
{
    for (const auto& [col, text] : cells) g.SetCell(row, col, text);
}

void SetLabels(clsTextOutObject& g, const PrintChoices& choices)
{
    PutRow(g, 1, {{1, "建物概要・設計条件"}, {5, "物件名称"}});
    g.SetCell(2, 1, ReportDateText(choices));
    PutRow(g, 3, {{1, "◇建物概要"}});
    PutRow(g, 5, {{2, "件    名"}});
    PutRow(g, 6, {{2, "所 在 地"}, {5, "計算地区"}});
    PutRow(g, 7, {{2, "用    途"}});
    PutRow(g, 8, {{2, "構    造"}});
    PutRow(g, 9, {{2, "階    数"}});
    PutRow(g, 10, {{2, "延床面積[㎡]"}});
    PutRow(g, 11, {{2, "空調面積[㎡]"}});
    PutRow(g, 13, {{1, "◇設計外気条件"}});
    PutRow(g, 15, {{2, "夏期設計条件"}, {4, "冬期設計条件"}});
    PutRow(g, 16, {{2, "温度[℃]"}, {3, "湿度[g/kg]"}, {4, "温度[℃]"}, {5, "湿度[g/kg]"}});
    PutRow(g, 19, {{3, "月別平年値"}});
    PutRow(g, 20, {{2, "月"}, {3, "最低気温[℃]"}, {4, "最高気温[℃]"}, {5, "相対湿度[％]"}});
    PutRow(g, 34, {{1, "◇設計室内条件"}});
    PutRow(g, 36, {{2, "室用途"}, {3, "空調面積"}, {4, "室内温湿度条件"}, {8, "人員"}, {13, "照明発熱"},
                   {14, "機器発熱"}, {15, "外気量"}, {16, "空調運転条件"}});
    PutRow(g, 37, {{4, "夏期"}, {6, "冬期"}, {8, "密度"}, {9, "夏SH"}, {10, "夏LH"}, {11, "冬SH"}, {12, "冬LH"},
                   {16, "運転時間帯"}, {17, "休日"}, {18, "年間運転時間"}});
    PutRow(g, 38, {{3, "㎡"}, {4, "℃"}, {5, "％"}, {6, "℃"}, {7, "％"}, {8, "人/㎡"}, {9, "W/人"}, {10, "W/人"},
                   {11, "W/人"}, {12, "W/人"}, {13, "W/㎡"}, {14, "W/㎡"}, {15, "m3/h"}, {18, "h"}});
}

std::string Cut(const std::string& text, long bytes)
{
    // The cut comes first, so that blanks left at the new end are trimmed as well. The limit
    // counts bytes, not characters.
    return RTrim(CutByteLength(text, bytes));
}

void SetTatemonoData(clsTextOutObject& g, const BuildingOverviewData& d)
{
    g.SetCell(1, 6, Cut(d.BukkenName, 40));
    g.SetCell(6, 3, Cut(d.Syozaichi, 20));
    g.SetCell(7, 3, Cut(d.TatemonoYoutoName, 20));
    g.SetCell(8, 3, Cut(d.TatemonoKouzouName, 20));
    g.SetCell(9, 3, "地上 " + FormatFixed(d.ChijouKaisuu, "##") + " 階");
    g.SetCell(9, 5, "地下 " + FormatFixed(d.ChikaKaisuu, "##") + " 階");
    g.SetCell(10, 3, Trim(FormatFixed(d.NobeMenseki, "######0")));
    // Without a matching region both its name and the four outdoor values in row 17 stay empty.
    if (d.ChikuFound) {
        g.SetCell(6, 6, d.ChikuName);
        // The order follows the headings in row 16: summer temperature and humidity in columns 2
        // and 3, winter in 4 and 5.
        const double outdoor[] = {d.SekkeiOndoMaxDB1, d.SekkeiOndoX1, d.SekkeiOndoMinDB2, d.SekkeiOndoX2};
        for (long c = 0; c < 4; ++c) g.SetCell(17, 2 + c, FormatFixed(outdoor[c], "##0.0"));
    }
    for (long m = 1; m <= 12; ++m) {
        // January stands in row 21 and December in row 32. The number is written before the check,
        // so a month without climate data still has its row.
        g.SetCell(20 + m, 2, std::to_string(m));
        const ClimateMonth& month = d.Months[std::size_t(m - 1)];
        if (!month.Present) continue;
        g.SetCell(20 + m, 3, FormatFixed(month.MinDB, "##0.0"));
        g.SetCell(20 + m, 4, FormatFixed(month.MaxDB, "##0.0"));
        g.SetCell(20 + m, 5, FormatFixed(month.RH, "##0.0"));
    }
}

void PutUntenJyouken(clsTextOutObject& g, long row, const UntenJyoukenEntry& e)
{
    // Hours 8 and 18 give 8～18時 in a single cell.
    g.SetCell(row, 16, FormatFixed(e.UntenJikanFrom, "#0") + "～" + FormatFixed(e.UntenJikanTo, "#0") + "時");
    if (e.KyuujituFound) g.SetCell(row, 17, Trim(e.KyuujituName));
    g.SetCell(row, 18, FormatFixed(e.NenkanUntenJikan, "#####0"));
}

// Every room use gets its rows, however many: the grid grows past its size.
void SetShituYoutoData(clsTextOutObject& g, const BuildingOverviewData& d)
{
    // The last heading row; row is raised before a room use is written, so the first one stands in
    // row 39.
    long row = 38;
    double total = 0;
    for (const ShituYoutoRow& u : d.Rows) {
        const ShituYoutoRecord& y = u.Youto;
        ++row;
        g.SetCell(row, 2, Trim(CutByteLength(y.ShituYoutoName.Text(), 20)));
        g.SetCell(row, 3, FormatFixed(u.Summary.KuucyouMenseki, "####0.0"));
        g.SetCell(row, 4, FormatFixed(y.SekkeiShitunaiDB1.Value(), "#0"));
        g.SetCell(row, 5, FormatFixed(y.SekkeiShitunaiRH1.Value(), "#0"));
        g.SetCell(row, 6, FormatFixed(y.SekkeiShitunaiDB2.Value(), "#0"));
        g.SetCell(row, 7, FormatFixed(y.SekkeiShitunaiRH2.Value(), "#0"));
        g.SetCell(row, 8, FormatFixed(y.JininMitudo.Value(), "0.00"));
        // The four body heat values go to columns 9 to 12, which stay empty where none were found.
        if (u.JintaiFound)
            for (long i = 0; i < 4; ++i) g.SetCell(row, 9 + i, FormatFixed(u.JintaiHatunetu[std::size_t(i)], "###0"));
        g.SetCell(row, 13, FormatFixed(y.SyoumeiHatunetu.Value(), "###0"));
        g.SetCell(row, 14, FormatFixed(y.KikiHatunetu.Value(), "###0"));
        g.SetCell(row, 15, FormatFixed(y.GaikiRyou.Value(), "###0"));
        total += u.Summary.KuucyouMenseki;
        bool first = true;
        for (const UntenJyoukenEntry& e : u.Summary.UntenJyouken) {
            // The first operating condition shares the row of its room use, and further ones get
            // rows of their own below. A use in row 39 with three conditions takes rows 39 to 41
            // and the next use starts in 42; a use without conditions still takes one row.
            if (!first) ++row;
            first = false;
            PutUntenJyouken(g, row, e);
        }
    }
    // The air-conditioned area near the top is the sum over the room uses, so it can be written
    // only after the list; without room uses it is zero.
    g.SetCell(11, 3, FormatFixed(total, "######0.0"));
}

}  // namespace

// The title shown and the word in the file name differ for this kind. The 80 rows are a starting
// size, so a short room list leaves blank lines at the end of the file.
clsTextOutTatemonoGaiyou::clsTextOutTatemonoGaiyou() : ReportTextOut("建物概要・設計条件", "建物概要", 80, 20) {}

void clsTextOutTatemonoGaiyou::SetData(const PrintChoices& choices)
{
    SetLabels(grid_, choices);
    const BuildingOverviewData data = ReadBuildingOverviewData();
    SetTatemonoData(grid_, data);
    SetShituYoutoData(grid_, data);
}
