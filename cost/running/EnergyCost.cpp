#include "cost/running/EnergyCost.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/MasterRanges.h"
#include "core/ProjectFile.h"
#include "core/TariffPeriods.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "cost/running/TariffCopy.h"
#include "cost/running/TariffOrder.h"
#include "platform/MasterValue.h"

#include <cmath>
#include <string>

namespace R = EnergyRyoRecords;
namespace CR = CostResultRecords;

namespace {

constexpr int kDenki = 0, kGas = 1, kAbura = 2, kMizu = 3;

// Amounts and charges stored as whole units: the integer part of x + 0.5.
double Whole(double value)
{
    return double(WholeUnits(value));
}

std::string PlanText(int plan)
{
    return "プラン" + std::to_string(plan);
}

// Where the user mends a value of the project's tariff copy: the tariff
// dialog of the running-cost window.
constexpr const char* kMendInTariffDialog = "「ランニングコスト計算」の「料金単価...」で値を入力してから、計算してください。";
// The calorific value of the gas district is copied, never typed.
constexpr const char* kMendGasChiku =
    "「ランニングコスト計算」の「マスターの料金にする」で、マスターの地区の発熱量を写してから計算してください。"
    "マスターの発熱量も空欄か 0 のときは、マスターメンテナンスの「ガス」で地区の発熱量を入力してから写してください。";

// A figure of the project's tariff copy that a charge needs: a blank, a
// text that is not a number or a figure below `least` fails, never charging
// 0, paying back or leaving a volume unconverted. The refusal says it as the
// user meets it: plan and system, the tariff dialog's page and the field's
// caption with its contract or band, that the value is the project's own
// copy and not the master's, and the step that mends it.
struct TariffField {
    std::string place;    // "プラン1 メイン"
    const char* page;     // the tariff dialog's page: "電気", "ガス", "油", "水"
    std::string caption;  // "夏季 電気料金 (高圧小口)"
    const char* mend = kMendInTariffDialog;
    const char* range = nullptr;  // what the field takes, where its format would hold more
};

enum class AtLeast { Zero, AboveZero };

[[noreturn]] void FailTariffValue(const std::string& text, const TariffField& where)
{
    throw VrkError(std::string("料金単価の値が空欄か不正です。\r\n") + where.place + ": " + where.caption + " 値 \"" + text +
                   "\"" + (where.range ? std::string(" (") + where.range + ")" : std::string()) +
                   "\r\n\r\nこれはこのプロジェクトの料金単価 (「料金単価...」の「" + where.page +
                   "」) の値で、マスターの値ではありません。\r\n" + where.mend);
}

template <std::size_t N>
double TariffValue(const Field<N>& field, const TariffField& where, AtLeast least = AtLeast::Zero)
{
    const std::string text = Trim(field.Text());
    double value = 0;
    if (IsWholeNumber(text, value) && (least == AtLeast::Zero ? value >= 0 : value > 0)) return value;
    FailTariffValue(text, where);
}

// A share of a charge (a discount rate): a figure from 0 to 1, never past
// the whole charge, which would pay the user back.
template <std::size_t N>
double TariffShare(const Field<N>& field, TariffField where)
{
    const std::string text = Trim(field.Text());
    double value = 0;
    if (IsWholeNumber(text, value) && value >= kLowestShare && value <= kHighestShare) return value;
    where.range = "0 から 1 までの割合";
    FailTariffValue(text, where);
}

// A band list of the tariff copy as its dialog's grid holds it: the bands
// in use from the first row on (a gas band by its name, a water band by its
// bound), each figure where its column writes it (right-aligned; a water
// band's bound left-aligned), the bounds rising. A row blanked amid the
// bands, or figures moved out of their columns, would be priced as another
// band without a word: the band and its row are named as the grid shows them.
[[noreturn]] void FailBandList(const std::string& place, const char* page, const std::string& list, int row,
                               const char* why)
{
    throw VrkError(std::string("料金単価の区分が正しくありません。\r\n") + place + ": " + list + " " +
                   std::to_string(row) + " 行目: " + why +
                   "\r\n\r\nこれはこのプロジェクトの料金単価 (「料金単価...」の「" + page +
                   "」) の値で、マスターの値ではありません。\r\n「ランニングコスト計算」の「料金単価...」で区分を入力し直すか、"
                   "「マスターの料金にする」でマスターの料金を写してから、計算してください。");
}

template <std::size_t N>
bool RightAligned(const Field<N>& f)
{
    return f.IsBlank() || f.b[N - 1] != ' ';
}

template <std::size_t N>
bool LeftAligned(const Field<N>& f)
{
    return f.IsBlank() || f.b[0] != ' ';
}

template <class Band, std::size_t Count, class InUse, class Bound, class Aligned>
void RequireBandList(const std::array<Band, Count>& bands, const std::string& place, const char* page,
                     const std::string& list, InUse inUse, Bound bound, Aligned aligned)
{
    bool ended = false;
    double last = -1;
    for (std::size_t i = 0; i < Count; ++i) {
        const Band& b = bands[i];
        if (!inUse(b)) {
            ended = true;
            continue;
        }
        const int row = int(i) + 1;
        if (ended) FailBandList(place, page, list, row, "空いた行のあとに区分があります。");
        if (!aligned(b)) FailBandList(place, page, list, row, "値が欄からずれています。");
        const double upTo = bound(b);
        // 0: no upper bound, the last band only.
        if (last == 0 || (upTo != 0 && upTo <= last)) FailBandList(place, page, list, row, "区分の上限が順に並んでいません。");
        last = upTo;
    }
}

// Writes the figures of one record: general text, or the operating hours'
// "0.0", fitted to the field; a whole part too wide fails naming the record.
class FigureWriter {
public:
    FigureWriter(std::string fileName, int32_t recordNo) : fileName_(std::move(fileName)), recordNo_(recordNo) {}

    template <std::size_t N>
    void operator()(Field<N>& field, double value, std::string_view format = {}) const
    {
        if (!std::isfinite(value) || !field.FitNumber(value, format))
            throw VrkError(std::string(RuntimeError::Overflow) + "\n" + fileName_ + " レコード " +
                           std::to_string(recordNo_) + ": " + (format.empty() ? NumberText(value)
                                                                              : FormatNumber(value, format)));
    }

private:
    std::string fileName_;
    int32_t recordNo_;
};

// The tariff set as the pricing reads it.
struct TariffSet {
    std::array<int, 12> season{};  // electricity: 0 summer, 1 other season
    std::array<int, 12> period{};  // gas: 0 other period, 1 winter
    DenkiGaisyaRecord denki;
    GasGaisyaRecord gas;  // blank without a gas supplier
    AburaRyoukinRecord abura;
    MizuKihonRecord mizuKihon;
    std::array<MizuJyuuryouRecord, R::MizuJyuuryouCount> mizu;

    TariffSet(int16_t f, const EnergyPricing& pricing)
    {
        GetEnergyRyoRec1(f, R::DenkiGaisya, denki);
        season = DenkiSeasons(denki);
        ClearRecord(gas);
        if (pricing.gasGaisyaID != 0) {
            GetEnergyRyoRec3(f, R::GasGaisya, gas);
            period = GasPeriods(gas);
        }
        if (pricing.aburaIndex >= 1 && pricing.aburaIndex <= R::AburaCount)
            GetEnergyRyoRec6(f, R::AburaFirst - 1 + pricing.aburaIndex, abura);
        if (pricing.mizuKihonIndex >= 1 && pricing.mizuKihonIndex <= R::MizuKihonCount)
            GetEnergyRyoRec7(f, R::MizuKihonFirst - 1 + pricing.mizuKihonIndex, mizuKihon);
        for (int j = 0; j < R::MizuJyuuryouCount; ++j)
            GetEnergyRyoRec8(f, R::MizuJyuuryouFirst + j, mizu[std::size_t(j)]);
    }
};

// The records of one plan, computed whole before anything is written.
struct PlanResult {
    int plan = 0;
    EnergyNenkanRecord nenkan[2];
    EnergyTukiRecord tuki[2][12];
    SougouPRecord sougou;
};

bool FlagOn(const CostJyoukenPlanRecord& c, int group, int energy)
{
    return c.EnergyFLG[group][energy].Value() != 0;
}

void PriceGroup(const TariffSet& tariff, const EnergyPricing& pricing, int16_t energyRyo,
                const CostJyoukenPlanRecord& cost, const DenkiKeiyakuRecord& contract, int plan, int g,
                const std::array<TukiEnergy, 12>& months, PlanResult& out, double& annualCost)
{
    const std::string tm = GetPlanFileName("ENERGY.TM", plan);
    const std::string place = PlanText(plan) + (g == 0 ? " メイン" : " サブ");
    const KeiyakuDenryoku demand = CalcKeiyakuDenryoku(cost, g, pricing.keiyakuYouryouRitu);
    const bool useDenki = FlagOn(cost, g, kDenki), useGas = FlagOn(cost, g, kGas);
    const bool useAbura = FlagOn(cost, g, kAbura), useMizu = FlagOn(cost, g, kMizu);
    // A supplier none chose has no name: named as the window offers it, never as a blank value.
    if (useGas && tariff.gas.GasGaisyaName.IsBlank())
        throw VrkError(place + ": ガス会社が選ばれていません。\r\n「ランニングコスト計算」の「供給区分」の「ガス (ガス会社)」と「ガス (地区)」で選んでから、計算してください。");

    GasKeiyakuRecord kind;
    std::array<std::array<GasRyoukinRecord, R::GasRyoukinBrackets>, 2> brackets;
    const int kindIndex = cost.Keiyaku[g].GasKeiyakuIndex.Int();
    const std::string kindText = NumberText(cost.Keiyaku[g].GasKeiyakuIndex.Value());
    if (kindIndex >= 1 && kindIndex <= R::GasKeiyakuCount) {
        GetEnergyRyoRec4(energyRyo, R::GasKeiyakuFirst - 1 + kindIndex, kind);
        for (int p = 0; p < 2; ++p)
            for (int j = 0; j < R::GasRyoukinBrackets; ++j)
                GetEnergyRyoRec5(energyRyo, R::GasRyoukin(kindIndex, p + 1, j), brackets[std::size_t(p)][std::size_t(j)]);
        if (useGas && kind.GasKeiyakuName.IsBlank())
            throw VrkError(PlanText(plan) + (g == 0 ? " メイン" : " サブ") + ": ガスの契約種類 (" + kindText +
                           " 番目) が「料金単価...」の「ガス」にありません。\r\n「料金単価...」の「ガス」で契約種類を入力するか、"
                           "「ランニングコスト計算」の「契約種類」で選び直してから、計算してください。");
    } else if (useGas) {
        throw VrkError(PlanText(plan) + (g == 0 ? " メイン" : " サブ") +
                       ": ガスの契約種類が選ばれていません。\r\n「ランニングコスト計算」の「契約種類」で選んでから、計算してください。");
    }

    // The bands a charge is found in: as the dialog's grid holds them.
    if (useGas)
        for (int p = 0; p < 2; ++p)
            RequireBandList(
                brackets[std::size_t(p)], place, "ガス",
                std::string(p == 0 ? "他期" : "冬期") + " (" + Trim(kind.GasKeiyakuName.Text()) + ") 区分",
                [](const GasRyoukinRecord& b) { return !b.KubunName.IsBlank(); },
                [](const GasRyoukinRecord& b) { return b.ShiyouryouKukaku.Value(); },
                [](const GasRyoukinRecord& b) {
                    return RightAligned(b.ShiyouryouKukaku) && RightAligned(b.TeigakuKihonRyoukin) &&
                           RightAligned(b.RyuuryouKihonRyoukin) && RightAligned(b.JyuuryouRyoukin);
                });
    if (useMizu)
        RequireBandList(
            tariff.mizu, place, "水", "従量料金 区分", [](const MizuJyuuryouRecord& b) { return b.ShiyouryouKukaku.Value() != 0; },
            [](const MizuJyuuryouRecord& b) { return b.ShiyouryouKukaku.Value(); },
            [](const MizuJyuuryouRecord& b) {
                return LeftAligned(b.ShiyouryouKukaku) && RightAligned(b.JyuuryouRyoukin[0]) &&
                       RightAligned(b.JyuuryouRyoukin[1]);
            });

    // The calorific values the volumes are converted with: a gas or an oil
    // in use without one would be charged at the standard value unnoticed.
    const std::string aburaName = Trim(tariff.abura.AburaName.Text());
    if (useAbura && aburaName.empty())
        throw VrkError(place + ": 油の種類が選ばれていません。\r\n「ランニングコスト計算」の「供給区分」の「油」で選んでから、計算してください。");
    const TariffField gasChikuField{place, "ガス", "地区の発熱量 (" + Trim(tariff.gas.GasGaisyaName.Text()) + ")",
                                    kMendGasChiku};
    const TariffField hatuneturyouField{place, "油", "発熱量 (" + aburaName + ")"};
    const double gasChiku = useGas ? TariffValue(tariff.gas.GasChiku, gasChikuField, AtLeast::AboveZero) : 0.0;
    const double hatuneturyou =
        useAbura ? TariffValue(tariff.abura.Hatuneturyou, hatuneturyouField, AtLeast::AboveZero) : 0.0;

    // First pass: the district's and the oil's own volumes, whole units, the gas of each period.
    std::array<TukiEnergy, 12> e = months;
    double gasTotal[2] = {};
    for (int m = 0; m < 12; ++m) {
        TukiEnergy& x = e[std::size_t(m)];
        if (gasChiku != 0) x.Gas = pricing.gasNetsuryou * x.Gas / gasChiku;
        if (hatuneturyou != 0) x.Abura = pricing.aburaNetsuryou * x.Abura / hatuneturyou;
        for (double& d : x.Denki) d = Whole(d);
        x.Gas = Whole(x.Gas);
        x.Abura = Whole(x.Abura);
        for (double& w : x.Mizu) w = Whole(w);
        gasTotal[tariff.period[std::size_t(m)]] += x.Gas;
    }
    // A calorific value so small that the year's volume it gives fits no
    // figure of the results is refused by name, before any figure is written.
    {
        double aburaTotal = 0;
        for (const TukiEnergy& x : e) aburaTotal += x.Abura;
        const std::size_t width = decltype(EnergyNenkanRecord::GasShiyouryouGoukei)::Width;
        if (useGas && !recordfield::FitNumberText(gasTotal[0] + gasTotal[1], width))
            FailTariffValue(Trim(tariff.gas.GasChiku.Text()), gasChikuField);
        if (useAbura && !recordfield::FitNumberText(aburaTotal, width))
            FailTariffValue(Trim(tariff.abura.Hatuneturyou.Text()), hatuneturyouField);
    }
    // So is one whose volume fits but whose charge for the year does not;
    // the price is named instead where the volume at the standard
    // calorific value would be charged past the field at that price too.
    const TariffField tankaField{place, "油", "単価 (" + aburaName + ")"};
    if (useAbura) {
        const double tanka = TariffValue(tariff.abura.Tanka, tankaField);
        double charged = 0, atStandard = 0;
        for (int m = 0; m < 12; ++m) {
            charged += Whole(tanka * e[std::size_t(m)].Abura);
            atStandard += Whole(tanka * Whole(months[std::size_t(m)].Abura));
        }
        const std::size_t width = decltype(EnergyNenkanRecord::AburaRyoukin)::Width;
        if (!recordfield::FitNumberText(charged, width)) {
            if (recordfield::FitNumberText(atStandard, width))
                FailTariffValue(Trim(tariff.abura.Hatuneturyou.Text()), hatuneturyouField);
            FailTariffValue(Trim(tariff.abura.Tanka.Text()), tankaField);
        }
    }

    double denkiQty[2][3] = {}, denkiCharge[2][3] = {};
    double gasCharge[2] = {};
    double aburaQty = 0, aburaCharge = 0;
    double mizuQty[2] = {}, mizuCharge[2] = {};

    // Second pass: the charges of each month.
    for (int m = 0; m < 12; ++m) {
        const TukiEnergy& x = e[std::size_t(m)];
        const int s = tariff.season[std::size_t(m)], p = tariff.period[std::size_t(m)];
        const int32_t recordNo = CR::EnergyTuki(g, m);
        EnergyTukiRecord& t = out.tuki[g][m];
        const FigureWriter put(tm, recordNo);
        double total = 0;

        if (useDenki) {
            double sum = 0;
            const std::string band = " (" + Trim(contract.DenkiKeiyakuName.Text()) + ")";
            if (g == 0) {
                const double base =
                    double(demand.keiyakuDenryoku) * TariffValue(contract.KihonRyoukin, {place, "電気", "基本料金" + band});
                sum += base;
                denkiCharge[s][0] += base;
            }
            const double rate = s == 0 ? TariffValue(contract.DenkiRyoukin1, {place, "電気", "夏季 電気料金" + band})
                                       : TariffValue(contract.DenkiRyoukin2, {place, "電気", "他季 電気料金" + band});
            for (int k = 0; k < 3; ++k) {
                put(t.DenkiShiyouryou[k], x.Denki[k]);
                denkiQty[s][k] += x.Denki[k];
                double charge = rate * x.Denki[k];
                if (k == 1 && x.Denki[k] != 0) {
                    const std::string supplier = " (" + Trim(tariff.denki.DenkiGaisyaName.Text()) + ")";
                    charge *= 1 - (s == 0 ? TariffShare(tariff.denki.YakanWaribikiRitu1,
                                                        {place, "電気", "蓄熱割引 夏季割引率" + supplier})
                                          : TariffShare(tariff.denki.YakanWaribikiRitu2,
                                                        {place, "電気", "蓄熱割引 他季割引率" + supplier}));
                }
                charge = Whole(charge);
                put(t.DenkiRyoukin[k], charge);
                sum += charge;
                denkiCharge[s][k] += charge;
            }
            put(t.DenkiShiyouryouGoukei, x.Denki[0] + x.Denki[1] + x.Denki[2]);
            put(t.DenkiRyoukinGoukei, sum);
            total += sum;
        }
        if (useGas) {
            put(t.GasShiyouryou, x.Gas);
            const double unit = p == 0 ? kind.ShiyouryouTaniID1.Value() : kind.ShiyouryouTaniID2.Value();
            const double basis = unit == 1 ? x.Gas : unit == 2 ? gasTotal[0] + gasTotal[1] : gasTotal[p];
            const auto& block = brackets[std::size_t(p)];
            const int b = FindGasBracket(block, basis);
            double teigaku = 0, ryuuryou = 0, jyuuryou = 0;
            if (b >= 0) {
                const GasRyoukinRecord& r = block[std::size_t(b)];
                // The gas page's grid of a contract kind and period, its row by the band's name.
                const std::string period = p == 0 ? "他期 " : "冬期 ";
                const std::string band = " (" + Trim(kind.GasKeiyakuName.Text()) + " 区分 " + Trim(r.KubunName.Text()) + ")";
                teigaku = TariffValue(r.TeigakuKihonRyoukin, {place, "ガス", period + "定額基本料金" + band});
                ryuuryou = double(demand.gasSaidaiRyuuryou) *
                           TariffValue(r.RyuuryouKihonRyoukin, {place, "ガス", period + "流量基本料金" + band});
                jyuuryou = Whole(TariffValue(r.JyuuryouRyoukin, {place, "ガス", period + "従量料金" + band}) * x.Gas);
            }
            put(t.TeigakuKihonRyoukin, teigaku);
            put(t.RyuuryouKihonRyoukin, ryuuryou);
            put(t.JyuuryouRyoukin, jyuuryou);
            const double sum = teigaku + ryuuryou + jyuuryou;
            put(t.GasRyoukinGoukei, sum);
            gasCharge[p] += sum;
            total += sum;
        }
        if (useAbura) {
            put(t.AburaShiyouryou, x.Abura);
            aburaQty += x.Abura;
            const double charge = Whole(TariffValue(tariff.abura.Tanka, tankaField) * x.Abura);
            put(t.AburaRyoukin, charge);
            aburaCharge += charge;
            total += charge;
        }
        if (useMizu) {
            double sum = 0;
            for (int v = 0; v < 2; ++v) {
                const double q = x.Mizu[v];
                put(t.MizuShiyouryou[v], q);
                mizuQty[v] += q;
                // The water page's columns: supply, then sewerage.
                const std::string line = v == 0 ? " 上水道" : " 下水道";
                const double base =
                    TariffValue(tariff.mizuKihon.KihonRyoukin[v],
                                {place, "水", "基本料金" + line + " (" + Trim(tariff.mizuKihon.KihonRyoukinName.Text()) + ")"});
                mizuCharge[v] += base;
                sum += base;
                const int b = FindMizuBracket(tariff.mizu, q);
                const double charge =
                    b >= 0 ? Whole(TariffValue(tariff.mizu[std::size_t(b)].JyuuryouRyoukin[v],
                                               {place, "水", "従量料金" + line + " (" +
                                                                Trim(tariff.mizu[std::size_t(b)].ShiyouryouKukaku.Text()) +
                                                                " m3以下)"}) *
                                   q)
                           : 0.0;
                put(t.MizuRyoukin[v], charge);
                mizuCharge[v] += charge;
                sum += charge;
            }
            put(t.MizuRyoukinGoukei, sum);
            total += sum;
        }
        put(t.TukiRyoukinGoukei, total);
        // The accumulator holds [period][mode], the record [mode][period].
        for (int mode : {kUntenReibou, kUntenDanbou})
            for (int period : {kUntenHiruma, kUntenYakan})
                put(t.UntenJikan[mode][period], x.UntenJikan[period][mode], "0.0");
        put(t.NijigawaUntenJikan, x.NijigawaUntenJikan, "0.0");
    }

    // The group's year.
    EnergyNenkanRecord& n = out.nenkan[g];
    ClearRecord(n);
    const FigureWriter put(tm, CR::EnergyNenkan(g));
    put(n.KeiyakuDenryoku, double(demand.keiyakuDenryoku));
    double denkiQtySum = 0, denkiChargeSum = 0;
    for (int s = 0; s < 2; ++s) {
        auto& qty = s == 0 ? n.DenkiShiyouryouKikan1 : n.DenkiShiyouryouKikan2;
        auto& chg = s == 0 ? n.DenkiRyoukinKikan1 : n.DenkiRyoukinKikan2;
        put(qty[0], denkiQty[s][0] + denkiQty[s][2]);
        put(qty[1], denkiQty[s][1]);
        put(chg[0], denkiCharge[s][0] + denkiCharge[s][2]);
        put(chg[1], denkiCharge[s][1]);
        denkiQtySum += denkiQty[s][0] + denkiQty[s][1] + denkiQty[s][2];
        denkiChargeSum += denkiCharge[s][0] + denkiCharge[s][1] + denkiCharge[s][2];
    }
    put(n.DenkiShiyouryouGoukei, denkiQtySum);
    put(n.DenkiRyoukinGoukei, denkiChargeSum);
    put(n.GasSaidaiRyuuryou, double(demand.gasSaidaiRyuuryou));
    put(n.GasShiyouryou[0], gasTotal[0]);
    put(n.GasShiyouryou[1], gasTotal[1]);
    put(n.GasShiyouryouGoukei, gasTotal[0] + gasTotal[1]);
    put(n.GasRyoukin[0], gasCharge[0]);
    put(n.GasRyoukin[1], gasCharge[1]);
    const double gasSum = gasCharge[0] + gasCharge[1];
    put(n.GasRyoukinGoukei, gasSum);
    put(n.AburaShiyouryou, aburaQty);
    put(n.AburaRyoukin, aburaCharge);
    put(n.MizuShiyouryou[0], mizuQty[0]);
    put(n.MizuShiyouryou[1], mizuQty[1]);
    put(n.MizuRyoukin[0], mizuCharge[0]);
    put(n.MizuRyoukin[1], mizuCharge[1]);
    const double mizuSum = mizuCharge[0] + mizuCharge[1];
    put(n.MizuRyoukinGoukei, mizuSum);
    const double year = denkiChargeSum + gasSum + aburaCharge + mizuSum;
    put(n.NenkanRyoukinGoukei, year);
    annualCost += year;
}

}  // namespace

KeiyakuDenryoku CalcKeiyakuDenryoku(const CostJyoukenPlanRecord& plan, int group, double keiyakuYouryouRitu)
{
    const double base = plan.KeiyakuDenryokuBase.Value();
    const int64_t a = WholeUnits(keiyakuYouryouRitu * base / 100);
    double share = plan.KeiyakuRitu.Value();
    if (share == 0) share = 100;
    KeiyakuDenryoku result;
    result.keiyakuDenryoku = WholeUnits(double(a * 100) / share);
    result.gasSaidaiRyuuryou = CLng(plan.Keiyaku[group].GasSyouhiryou.Value());
    return result;
}

void WriteEnergyCost(const TukiEnergyTable& energy, const std::vector<int>& plans, const EnergyPricing& pricing)
{
    const std::string& dir = App().WorkDir;
    std::vector<PlanResult> results;
    {
        WorkFileHandle energyRyo(EnergyRyoPath(), true, 100);
        const TariffSet tariff(energyRyo, pricing);
        for (int plan : plans) {
            if (plan < 1 || plan > 3) throw VrkError(std::string(RuntimeError::OutOfRange) + "\n" + PlanText(plan));
            PlanResult& r = results.emplace_back();
            r.plan = plan;
            CostJyoukenPlanRecord cost;
            {
                WorkFileHandle f(dir + GetPlanFileName("COSTJYOP.WK", plan), true, 40);
                GetCostJyoPRec(f, 1, cost);
            }
            DenkiKeiyakuRecord contract;
            const int index = cost.DenkiKeiyakuIndex.Int();
            const bool useDenki = FlagOn(cost, 0, kDenki) || FlagOn(cost, 1, kDenki);
            const std::string indexText = NumberText(cost.DenkiKeiyakuIndex.Value());
            if (index >= 1 && index <= R::DenkiKeiyakuCount) {
                GetEnergyRyoRec2(energyRyo, R::DenkiKeiyakuFirst - 1 + index, contract);
                if (useDenki && contract.DenkiKeiyakuName.IsBlank())
                    throw VrkError(PlanText(plan) + ": 電気の契約 (" + indexText +
                                   " 番目) が「料金単価...」の「電気」にありません。\r\n「料金単価...」の「電気」で契約を入力するか、"
                                   "「ランニングコスト計算」の「契約電力」を入れ直してから、計算してください。");
            } else if (useDenki) {
                // The window chooses the contract from the plan's power: none
                // is chosen where the power is missing or the copy lists none.
                throw VrkError(PlanText(plan) +
                               ": 電気の契約が決まっていません。\r\n「ランニングコスト計算」の「契約電力」でこのプランの空調動力を、"
                               "「料金単価...」の「電気」で契約を確かめてから、計算してください。");
            }
            {
                WorkFileHandle f(dir + GetPlanFileName("ENERGY.TM", plan), true, 240);
                for (int g = 0; g < 2; ++g)
                    for (int m = 0; m < 12; ++m) GetEnergyTukiRec(f, CR::EnergyTuki(g, m), r.tuki[g][m]);
            }
            {
                WorkFileHandle f(dir + GetPlanFileName("SOUGOUP.TM", plan), true, 460);
                GetSougouPRec(f, 1, r.sougou);
            }
            double annualCost = 0;
            for (int g = 0; g < 2; ++g)
                PriceGroup(tariff, pricing, energyRyo, cost, contract, plan, g, energy[std::size_t(plan - 1)][std::size_t(g)],
                           r, annualCost);
            FigureWriter(GetPlanFileName("SOUGOUP.TM", plan), 1)(r.sougou.EnergyHi, annualCost);
        }
    }
    for (const PlanResult& r : results) {
        {
            WorkFileHandle f(dir + GetPlanFileName("ENERGY.TM", r.plan), false, 240);
            for (int g = 0; g < 2; ++g) PutEnergyNenkanRec(f, CR::EnergyNenkan(g), r.nenkan[g]);
            for (int g = 0; g < 2; ++g)
                for (int m = 0; m < 12; ++m) PutEnergyTukiRec(f, CR::EnergyTuki(g, m), r.tuki[g][m]);
        }
        WorkFileHandle f(dir + GetPlanFileName("SOUGOUP.TM", r.plan), false, 460);
        PutSougouPRec(f, 1, r.sougou);
    }
}
