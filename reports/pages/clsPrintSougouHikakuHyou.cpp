#include "reports/pages/clsPrintSougouHikakuHyou.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/cp932.h"
#include "core/DesignCopies.h"
#include "core/ProjectFile.h"
#include "core/UnchargedModeLoads.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modPrinter.h"
#include "core/modVrkUtilities.h"
#include "core/records/CostResultRecords.h"
#include "core/records/SettingsRecords.h"
#include "core/records/SystemRecords.h"
#include "cost/initial/IncompletePlans.h"
#include "reports/engine/modPrinter.h"
#include "reports/engine/modPrinterUtility.h"
#include "reports/pages/PageRows.h"
#include "reports/pages/PlanPages.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using DiagramSource = clsPrintSougouHikakuHyou::DiagramSource;

// Beside the name of the plan the percentages are taken of.
const char* const kPercentBaseTag = "(％基準)";
// In the percent cells when every plan's totals leave something out.
const char* const kNoPercentBase = "基準なし";

DiagramSource& Diagrams()
{
    static DiagramSource source;
    return source;
}

// The page's rows as the layout numbers them, from 1.
void Put(PageRows& t, int row, long col, std::string_view text)
{
    t.Put(row - 1, col, text);
}

void Frames(PageRows& t)
{
    const std::initializer_list<long> plans = {1, 41, 87, 133, 179};
    t.Rule(6, {{1, "┌"}, {41, "┬"}, {87, "┬"}, {133, "┬"}, {179, "┐"}});
    for (int r : {8, 10, 11, 12, 13, 14, 30, 62, 64, 66, 68, 70, 71, 72, 73, 74, 75, 77, 78, 79}) t.Marks(r - 1, plans);
    for (int r = 16; r <= 44; ++r) t.Marks(r - 1, plans);
    t.Put(8, 1, "│");
    t.Rule(8, {{41, "├"}, {87, "┼"}, {133, "┼"}, {179, "┤"}});
    for (int r : {15, 63, 65, 67, 69, 76}) t.Rule(r - 1, {{1, "├"}, {41, "┼"}, {87, "┼"}, {133, "┼"}, {179, "┤"}});
    Put(t, 11, 16, "システム方式");
    Put(t, 30, 17, "システム図");

    t.Rule(44, {{1, "├"}, {7, "┬"}, {19, "┬"}, {41, "┼"}, {47, "┬"}, {87, "┼"}, {93, "┬"}, {133, "┼"}, {139, "┬"}, {179, "┤"}});
    for (int r : {46, 48, 50, 52, 54, 56, 58, 60}) t.Marks(r - 1, {1, 7, 19, 41, 47, 87, 93, 133, 139, 179});
    const char* caption[] = {"性", "能", "評", "価"};
    for (int i = 0; i < 4; ++i) Put(t, 50 + 2 * i, 4, caption[i]);
    for (int r : {47, 51, 55, 59}) {
        t.Marks(r - 1, {1, 7});
        t.Rule(r - 1, {{19, "├"}, {41, "┼"}, {47, "┼"}, {87, "┼"}, {93, "┼"}, {133, "┼"}, {139, "┼"}, {179, "┤"}});
    }
    for (int r : {49, 53, 57}) {
        t.Put(r - 1, 1, "│");
        t.Rule(r - 1, {{7, "├"}, {19, "┼"}, {41, "┼"}, {47, "┼"}, {87, "┼"}, {93, "┼"}, {133, "┼"}, {139, "┼"}, {179, "┤"}});
    }
    t.Rule(60, {{1, "├"}, {7, "┴"}, {19, "┴"}, {41, "┼"}, {47, "┴"}, {87, "┼"}, {93, "┴"}, {133, "┼"}, {139, "┴"}, {179, "┤"}});
    Put(t, 62, 15, "イニシャルコスト");
    Put(t, 64, 15, "ランニングコスト");
    Put(t, 66, 17, "年間経常費");
    Put(t, 68, 19, "機械室");
    Put(t, 72, 18, "備    考");
    Put(t, 78, 18, "総合評価");
    t.Rule(79, {{1, "└"}, {41, "┴"}, {87, "┴"}, {133, "┴"}, {179, "┘"}});
}

void SetKoumoku(PageRows& t)
{
    SougouKoumokuRecord r;
    {
        WorkFileHandle f(App().WorkDir + "SOUGOU.WK$", true, SougouKoumokuRecord::Length);
        GetSougouRec(f, 1, r);
    }
    for (int k = 0; k < 4; ++k) {
        Put(t, 47 + 4 * k, 9, LeftB(r.Koumoku[k].KoumokuName.Text(), 10));
        for (int s = 0; s < 2; ++s) Put(t, 46 + 4 * k + 2 * s, 21, LeftB(r.Koumoku[k].SyousaiName[s].Text(), 20));
    }
}

std::string MasterText(const dao::Value& v)
{
    return v.IsNull() ? std::string() : v.ToString();
}

// "メイン：" or "サブ  ：" and the cooling source's name, "＋" and the
// heating source's when they differ and it is found.
std::string NetugenLine(dao::Database& master, const NetugenSystemRecord& r, int s)
{
    std::string text = s == 0 ? "メイン：" : "サブ  ：";
    dao::Recordset types = master.OpenTable("NetugenSystem");
    types.SetIndex("MainKey");
    const double cooling = r.Source[0].NetugenSystemID.Value(), heating = r.Source[1].NetugenSystemID.Value();
    types.Seek("=", {dao::Value(static_cast<long long>(CLng(cooling)))});
    if (!types.NoMatch()) text += MasterText(types["NetugenSystemName"]);
    if (heating != cooling) {
        types.Seek("=", {dao::Value(static_cast<long long>(CLng(heating)))});
        if (!types.NoMatch()) text += "＋" + MasterText(types["NetugenSystemName"]);
    }
    return CutByteLength(Trim(text), 44);
}

// The short names of the system's units joined by "＋", behind "(併用)  "
// for a sub used together with the main, else behind 8 blanks.
std::string KuucyouLine(dao::Database& master, const NetugenSystemRecord& n, const KuucyouSystemRecord& k, int s)
{
    dao::Recordset classes = master.OpenTable("BuzaiBunrui");
    classes.SetIndex("MainKey");
    std::string list;
    for (const std::string& code : {k.KuucyoukiCode.Text(), k.BunsankiCode.Text(), k.GaicyoukiCode.Text(),
                                    k.ZennetuKoukankiCode.Text()}) {
        const std::string trimmed = Trim(code);
        if (trimmed.empty()) continue;
        const std::string key = LeftWide(trimmed, 2);
        classes.Seek("=", {dao::Value(key)});
        if (classes.NoMatch()) classes.Seek("=", {dao::Value(key + "00")});
        if (classes.NoMatch()) continue;
        if (!list.empty()) list += "＋";
        list += MasterText(classes["BunruiNameShort"]);
    }
    const std::string prefix = s == 1 && n.SubRiyouKeitai.Value() != 0 ? "(併用)  " : std::string(8, ' ');
    return CutByteLength(prefix + Trim(list), 44);
}

// The cells' rectangle in pixels of a nominal 600-dpi printer, each value
// taken to the nearest whole pixel as the printer counts.
void DrawDiagram(int plan, long c)
{
    if (!Diagrams()) return;
    const std::shared_ptr<const ReportImage> image = Diagrams()(plan);
    if (!image) return;
    clsPrintSougouHikakuHyou::Placement place;
    if (!clsPrintSougouHikakuHyou::FitPicture(image->Width, image->Height, 16, int(c), 29, 44, place)) return;
    const double x = modPrinterUtility::CurrentX(), y = modPrinterUtility::CurrentY();
    modPrinterUtility::Device().DrawImage(place.X1, place.Y1, place.X2, place.Y2, image);
    modPrinterUtility::SetCurrentPosition(x, y);
}

void PutCost(PageRows& t, int row, long col, double yen, const std::string& unit)
{
    Put(t, row, col, FormatFixed(yen / 1000, "#,###,###,##0") + unit);
}

SougouPRecord ReadSougouP(int plan)
{
    SougouPRecord s;
    WorkFileHandle f(PlanResultFile("SOUGOUP.WK", plan), true, SougouPRecord::Length);
    GetSougouPRec(f, 1, s);
    return s;
}

// What follows a figure of a plan whose totals leave something out.
std::string MarkOf(bool incomplete)
{
    return incomplete ? std::string(" ") + kIncompleteTag : std::string();
}

// What follows a plan's running cost and annual total whose figures have
// limits the note says (what the day's mode left uncharged, the full-load
// method's, a loop's): after every other mark, so that none hides it.
std::string UnchargedMarkOf(bool uncharged)
{
    return uncharged ? std::string(" ") + kUnchargedModeMark : std::string();
}

void SetPlanData(PageRows& t, int plan, bool percent, bool draw, bool uncharged)
{
    const long c = 46L * plan - 3;
    dao::Database master = OpenMaster();
    const SougouPRecord s = ReadSougouP(plan);
    const std::string mark = MarkOf(IsPlanIncomplete(plan));
    if (!percent) {
        PutCost(t, 62, c + 11, s.ShokiHiyou.Value(), " 千円" + mark);
        PutCost(t, 64, c + 11, s.EnergyHi.Value(), " 千円/年" + mark + UnchargedMarkOf(uncharged));
        PutCost(t, 66, c + 11, s.NenkanGoukei.Value(), " 千円/年" + mark + UnchargedMarkOf(uncharged));
    }
    Put(t, 68, c + 11, FormatFixed(s.SecchiMenseki.Value(), "#,###,###,##0") + " ㎡" + mark);
    for (int k = 0; k < 4; ++k)
        for (int g = 0; g < 2; ++g) {
            const int r = 46 + 4 * k + 2 * g;
            Put(t, r, c + 6, LeftB(s.Seinou[g][k].Text.Text(), 38));
            const std::string mark = clsPrintSougouHikakuHyou::RatingMark(s.Seinou[g][k].Hyouka.Text());
            if (!mark.empty()) Put(t, r, c + 1, mark);
        }
    const std::string overall = clsPrintSougouHikakuHyou::RatingMark(s.SougouHyouka.Text());
    if (!overall.empty()) Put(t, 78, c + 22, overall);

    {
        WorkFileHandle system(PlanResultFile("SYSTEM.WK", plan), true, NetugenSystemRecord::Length);
        for (int g = 0; g < 2; ++g) {
            NetugenSystemRecord n;
            KuucyouSystemRecord k;
            GetNetugenSystemRec(system, g == 0 ? SystemRecords::NetugenMain : SystemRecords::NetugenSub, n);
            GetKuucyouSystemRec(system, g == 0 ? SystemRecords::KuucyouMain : SystemRecords::KuucyouSub, k);
            if (n.NetugenSystemKubunID.Value() == 0) continue;
            if (g == 0 && draw) DrawDiagram(plan, c);
            Put(t, 10 + 3 * g, c, NetugenLine(master, n, g));
            Put(t, 11 + 3 * g, c, KuucyouLine(master, n, k, g));
        }
    }
    // Remarks are written only once someone types them in the comparison
    // table: a plan without them prints an empty remarks cell, as the table shows it.
    const std::string memoPath = App().WorkDir + GetPlanFileName("TOKUCYOU.WK", plan);
    const std::string memo = fileio::Exists(memoPath) ? fileio::ReadAll(memoPath) : std::string();
    clsPrintSougouHikakuHyou::SetMemoText(t.Rows(), 69, plan, 44, 6, memo);
    master.Close();
}

// Each cost of a plan as a whole percentage of the first complete plan's,
// in 64 bits: a cost far above the base prints "<<<". A plan whose totals
// leave something out is never the 100 %: the base is named beside its
// plan's name, and without a complete plan no percentage is printed.
void SetPercent(PageRows& t, const std::array<bool, 3>& uncharged)
{
    std::array<std::array<double, 3>, 3> cost{};
    std::array<bool, 3> exists{}, incomplete{};
    for (int p = 1; p <= 3; ++p) {
        if (!ExistsPlan(p)) continue;
        exists[std::size_t(p - 1)] = true;
        incomplete[std::size_t(p - 1)] = IsPlanIncomplete(p);
        const SougouPRecord s = ReadSougouP(p);
        cost[std::size_t(p - 1)] = {s.ShokiHiyou.Value(), s.EnergyHi.Value(), s.NenkanGoukei.Value()};
    }
    const int first = FirstCompletePlan();
    if (first != 0) Put(t, 8, 46L * first + 24, kPercentBaseTag);
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t p = 0; p < 3; ++p) {
            if (!exists[p]) continue;
            const long col = 46 * long(p + 1) + 18;
            const std::string mark = MarkOf(incomplete[p]) + (i >= 1 ? UnchargedMarkOf(uncharged[p]) : std::string());
            if (first == 0) {
                Put(t, 62 + 2 * int(i), col, kNoPercentBase + mark);
                continue;
            }
            const double base = cost[std::size_t(first - 1)][i];
            if (base == 0) {
                // No percentage: the mark of the figures' limits stays.
                if (i >= 1 && uncharged[p]) Put(t, 62 + 2 * int(i), col, kUnchargedModeMark);
                continue;
            }
            // Whole yen: exact integer arithmetic, so 1.15 × the base is 115.
            const long double q = static_cast<long double>(std::llround(cost[p][i])) * 100 /
                                  static_cast<long double>(std::llround(base));
            const double percent = static_cast<double>(std::floor(q));
            Put(t, 62 + 2 * int(i), col, FormatFixed(percent, "##0") + " ％" + mark);
        }
    }
}

}  // namespace

void clsPrintSougouHikakuHyou::SetDiagramSource(DiagramSource source)
{
    Diagrams() = std::move(source);
}

std::string clsPrintSougouHikakuHyou::RatingMark(const std::string& field)
{
    static const char* const marks[] = {"△", "○", "◎"};
    const int v = int(Val(field));
    return v >= 1 && v <= 3 ? marks[v - 1] : std::string();
}

void clsPrintSougouHikakuHyou::SetMemoText(std::vector<std::string>& rows, int row, int plan, int width,
                                           int maxLines, const std::string& sjis)
{
    int line = 1;
    int g = 1;
    const long first = (plan - 1L) * 46 + 42;
    std::size_t i = 0;
    while (i < sjis.size()) {
        if (sjis[i] == '\r' && i + 1 < sjis.size() && sjis[i + 1] == '\n') {
            i += 2;
            g = 1;
            if (++line > maxLines) return;
            continue;
        }
        const std::size_t len = cp932::IsLeadByte(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size() ? 2 : 1;
        if (g == width && len == 2) {
            g = 1;
            if (++line > maxLines) return;
        }
        const std::string bytes = sjis.substr(i, len);
        reporttemplate::Put(rows, row + line, first + g, bytes == "\t" ? " " : cp932::FromSjis(bytes));
        g += int(len);
        if (g > width) {
            g = 1;
            ++line;
        }
        if (line > maxLines) return;
        i += len;
    }
}

bool clsPrintSougouHikakuHyou::FitPicture(int w, int h, int row, int col, int rows, int cols, Placement& out)
{
    if (w <= 0 || h <= 0) return false;
    const modPrinter::GridMetrics& g = modPrinter::Grid();
    const double t = kTwipsPerPrinterPixel;
    int64_t x = CLng((g.GridLeft + (col - 1.0) * g.ColWidth) / t);
    int64_t y = CLng((g.GridTop + (row - 1.0) * g.RowHeight) / t);
    int64_t W = CLng(double(cols) * g.ColWidth / t);
    int64_t H = CLng(double(rows) * g.RowHeight / t);
    const double rx = double(W) / w, ry = double(H) / h;
    if (ry >= rx) {
        H = CLng(rx * h);
        y = CLng((double(rows) * g.RowHeight / t - double(H)) / 2 + double(y));
    } else {
        W = CLng(w * ry);
        x = CLng((double(cols) * g.ColWidth / t - double(W)) / 2 + double(x));
    }
    out = {double(x) * t, double(y) * t, double(x + W) * t, double(y + H) * t};
    return true;
}

namespace {

// The page's rows; with draw, the diagrams go onto the open page as the
// plans are read, before any text, and the stop is looked at between plans.
// Where the note over the table sends the reader.
const char* const kNoteGoesTo = "次ページ「総合比較表（続き）」";

// The row over the table: where the note of the incomplete plans and of
// the running costs' limits stands, in one row of the page's width.
std::string NoteSummary(const std::vector<int>& plans)
{
    constexpr std::size_t kWidth = 176;
    const std::string incomplete = IncompleteSummary(plans, kNoteGoesTo);
    const bool limits = !RunningCostNoteItems(plans, true).empty();
    if (incomplete.empty()) return limits ? RunningCostSummary(plans, kWidth, kNoteGoesTo) : std::string();
    if (!limits) return incomplete;
    const std::size_t room = kWidth - std::size_t(GetByteLength(incomplete)) - 1;
    const std::string running = RunningCostSummary(plans, room, kNoteGoesTo);
    if (std::size_t(GetByteLength(running)) <= room) return incomplete + " " + running;
    return std::string(kIncompleteTag) + " のプランで計上されていないものと、" + kUnchargedModeMark +
           "印のプランの値の限界は" + kNoteGoesTo + "に記載しています。";
}

NotedPage MakePage(const PrintChoices& choices, bool draw)
{
    // The headings and the plans' systems are printed as stored, or named: never as blanks.
    RequireWholeDesignCopies({DesignCopy::Sougou, DesignCopy::System});
    PageRows t;
    const BukkenHeaderRecord header = ReportHeader();
    PutPageHeader(t.Rows(), "総合比較表", header.BukkenName.Text(), choices);
    Frames(t);
    PutPlanNames(t, 7, 61, 46, header);
    SetKoumoku(t);
    std::array<bool, 3> uncharged{};
    for (int p = 1; p <= 3; ++p) uncharged[std::size_t(p - 1)] = ExistsPlan(p) && HasRunningCostLimits(p);
    for (int p = 1; p <= 3; ++p) {
        if (!ExistsPlan(p)) continue;
        if (draw && modPrinter::PollStopStatus()) break;
        SetPlanData(t, p, choices.Percent, draw, uncharged[std::size_t(p - 1)]);
    }
    if (choices.Percent) SetPercent(t, uncharged);
    std::vector<int> plans;
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) plans.push_back(p);
    // The one row over the table says what is marked and where the whole
    // note stands: the pages after this one, never cut. What the
    // incomplete plans leave out comes first.
    NoteItems note = PlanTotalsNote(true);
    if (!note.empty()) Put(t, 6, 3, NoteSummary(plans));
    return {std::move(t.Rows()), std::move(note), {}};
}

}  // namespace

std::vector<std::string> clsPrintSougouHikakuHyou::Template(const PrintChoices& choices)
{
    return MakePage(choices, false).Rows;
}

std::vector<std::vector<std::string>> clsPrintSougouHikakuHyou::Pages(const PrintChoices& choices)
{
    return NotedPages("総合比較表", choices, MakePage(choices, false));
}

void clsPrintSougouHikakuHyou::PrintPages(const PrintChoices& choices, long)
{
    modPrinter::SetPageGrid(80, 180, 0, 0);
    modPrinter::SetupPrintPage(choices.Caption);
    modPrinter::StartPage();
    NotedPage first = MakePage(choices, true);
    modPrinter::PrintTemplate(first.Rows, false);
    modPrinter::EndPrint();
    // The diagrams are on the first page; the note's pages are text alone.
    first.Rows.clear();
    std::vector<std::vector<std::string>> pages = NotedPages("総合比較表", choices, std::move(first));
    pages.erase(pages.begin());
    PrintPageTemplates(pages, choices);
}
