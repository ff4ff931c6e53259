#include "calc/loads/SekkeiKishou.h"

#include "base/VrkError.h"

#include <cmath>

namespace modCalc {

double CalcChichuuOndoSa(double t)
{
    return t < 1.7 ? 1.7 - t + 20 : 1.7 - t + 15.9;
}

}  // namespace modCalc

namespace modCalcFuka {

namespace {
// The design formulas were fitted with this value of π; kept so that the
// tables agree with the published method.
constexpr double kPi = 3.14159;

void CheckMonth(int month)
{
    if (month < 1 || month > 12) Fail(RuntimeError::OutOfRange, "月 " + std::to_string(month));
}
}  // namespace

double DegToRad(double x) { return x * kPi / 180; }
double RadToDeg(double x) { return x * 180 / kPi; }
double SinD(double x) { return std::sin(DegToRad(x)); }
double CosD(double x) { return std::cos(DegToRad(x)); }

double ArcSin(double x)
{
    if (x >= 1) return 2 * std::atan(1.0);
    if (x <= -1) return -2 * std::atan(1.0);
    return std::atan(x / std::sqrt(1 - x * x));
}

double ArcCos(double x)
{
    if (x >= 1) return 0;
    if (x <= -1) return 4 * std::atan(1.0);
    return std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0);
}

double ArcSinD(double x) { return RadToDeg(ArcSin(x)); }
double ArcCosD(double x) { return RadToDeg(ArcCos(x)); }

double MenHoui(int s, double houi)
{
    if (s == 0) return houi <= 0 ? -180 : 180;
    return (s - 4) * 45.0;
}

int TukiHiToNissuu(int month, int day)
{
    CheckMonth(month);
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int n = day;
    for (int m = 0; m < month - 1; ++m) n += kDays[m];
    return n;
}

TaiyouIchi CalcTaiyouIchi(int n)
{
    const double w = n * 6.28318 / 366;
    TaiyouIchi r;
    r.Jisa = 0.122772 * std::cos(w + 1.49831) - 0.000279 - 0.165458 * std::cos(2 * w - 1.26155) -
             0.005354 * std::cos(3 * w - 1.1571);
    r.Sekii = 0.3622 - 23.2476 * std::cos(w + 0.153231) - 0.3369 * std::cos(2 * w + 0.207099) -
              0.1853 * std::cos(3 * w + 0.620129);
    r.Kyori = 1.000104 - 0.016754 * std::cos(w - 0.05596) - 0.000115 * std::cos(2 * w - 0.16369) +
              0.000006 * std::cos(3 * w - 0.19937);
    return r;
}

void CalcNissya(int month, int day, const KisyouData& kisyou, std::array<NissyaJikoku, 24>& hours)
{
    const int n = TukiHiToNissuu(month, day);
    UseTransmittance(kisyou, month);
    const double Po = kisyou.Taikitoukaritu[month - 1].Po;
    const double A = kisyou.Taikitoukaritu[month - 1].A;
    const double phi = kisyou.Ido;
    const TaiyouIchi sun = CalcTaiyouIchi(n);
    const double e = sun.Jisa;
    const double delta = sun.Sekii;
    const double rho = sun.Kyori;
    const double Jr = kisyou.TaiyouTeisuu / (rho * rho);
    const double sunshine = kisyou.NissyouRitu[month - 1] / 100;
    const double W = kisyou.DontenTenkuNissyaRitu;

    for (int i = 0; i < 24; ++i) {
        NissyaJikoku& hr = hours[i];
        hr = NissyaJikoku{};
        const double t = ((i - 12) + e) * 15 + kisyou.Keido - 135;
        const double P = A * (i - 12) * (i - 12) + Po;
        const double sinh = SinD(phi) * SinD(delta) + CosD(phi) * CosD(delta) * CosD(t);
        hr.Koudo = ArcSinD(sinh);
        if (hr.Koudo <= 0) {
            hr.Koudo = 0;
            continue;
        }
        const double cosh = CosD(hr.Koudo);
        // At the zenith the azimuth has no meaning; the limit of ArcCos keeps it finite.
        const double den = cosh * CosD(phi);
        hr.Houi = den == 0 ? 0 : ArcCosD((sinh * SinD(phi) - SinD(delta)) / den);
        if (t < 0) hr.Houi = -hr.Houi;
        if (P < 0) Fail(RuntimeError::InvalidArgument, "TaikitoukarituKeisuu (Tuki " + std::to_string(month) + ")");
        const double Pm = std::pow(P, 1 / sinh);
        hr.Chokutatu = Pm * Jr * sunshine * kisyou.ChokutatuNissyaHosei / 100;
        for (int s = 0; s < 8; ++s) {
            double d = hr.Houi - MenHoui(s, hr.Houi);
            if (std::fabs(d) <= 90) hr.Men[s] = hr.Chokutatu * cosh * CosD(d);
        }
        hr.Men[8] = hr.Chokutatu * sinh;
        double S = (1 - Pm) * (0.66 - 0.32 * sinh) * (sinh * Jr) * ((0.4 - 0.3 * P) * sinh + 0.5);
        S = S * (W + (1 - W) * sunshine);
        S = S * kisyou.TenkuNissyaHosei / 100;
        hr.TenkuSuihei = S;
        hr.TenkuEnchoku = S / 2;
    }
}

void CalcGlassNissyaTable(const std::array<NissyaJikoku, 24>& hours, const std::array<double, 2>& gd,
                          std::array<std::array<std::array<double, 10>, 24>, 2>& table)
{
    for (int i = 0; i < 24; ++i) {
        const NissyaJikoku& hr = hours[i];
        const double sinh = SinD(hr.Koudo);
        const double cosh = CosD(hr.Koudo);
        for (int s = 0; s < 10; ++s) {
            double c = 0;
            if (hr.Koudo > 0) {
                if (s == 8) {
                    c = sinh;
                } else if (s < 8) {
                    double d = hr.Houi - MenHoui(s, hr.Houi);
                    if (std::fabs(d) <= 90) c = sinh * CosD(90) + cosh * SinD(90) * CosD(d);
                }
            }
            const double tau = c * (2.63899 + c * (1.00185 + c * (-19.9934 + c * (53.6021 + c * (-79.2915 +
                                   c * (70.6736 + c * (-35.3006 + c * 7.55907)))))));
            const double sky = s == 8 ? hr.TenkuSuihei : hr.TenkuEnchoku;
            for (int k = 0; k < 2; ++k) table[k][i][s] = ToTenths(sky * gd[k] + tau * hr.Men[s]);
        }
    }
}

void CalcETD(const std::array<NissyaJikoku, 24>& hours, const KisyouData& kisyou,
             const std::array<KisyouTen, 24>& air, const KisyouTen& monthMin, int base,
             const std::vector<HekitaiSet>& sets, SekkeiKishou& day)
{
    day.ETD.assign(sets.size(), {});
    // The sol-air excess of every hour and surface, shared by all kinds.
    std::array<double, 240> te{};
    bool teReady = false;
    for (size_t f = 0; f < sets.size(); ++f) {
        for (int j = 1; j <= 8; ++j) {
            int kind = j == kHekitaiGaiheki ? 0 : j == kHekitaiYane ? 1 : j == kHekitaiPiroty ? 2 : -1;
            if (kind < 0) continue;
            const HekitaiKeisuu& w = sets[f].Hekitai[j];
            EtdTable& etd = day.ETD[f][kind];
            if (w.K == 0) continue;  // stays 0
            const OutouKeisuuSeries& phi = HekitaiSeries(w, 0, f, j);
            if (!teReady) {
                if (kisyou.GaiNetuDentatuRitu == 0) Fail(RuntimeError::DivisionByZero, "マスター CalcKeisuu (ID 703)");
                for (int b = 0; b < 24; ++b)
                    for (int s = 0; s < 10; ++s) {
                        double sky = s == 8 ? hours[b].TenkuSuihei : hours[b].TenkuEnchoku;
                        te[b * 10 + s] =
                            0.7 * (sky + hours[b].Men[s]) / kisyou.GaiNetuDentatuRitu + air[b].DB - base;
                    }
                teReady = true;
            }
            // The design day repeats, so the whole series is folded onto the
            // day; the series already holds what a heavy construction gives
            // off after 96 hours at the day's mean, and what the stored K
            // differs from its sum answers to the mean as well. A heavy
            // roof's first 24 terms carry well under half of K, and summing
            // only those would understate its ETD.
            double folded = 0;
            for (int m = 0; m < 96; ++m) folded += phi[m];
            const double rest = 1 - folded / w.K;
            for (int s = 0; s < 10; ++s) {
                double mean = 0;
                for (int b = 0; b < 24; ++b) mean += te[b * 10 + s] / 24;
                for (int i = 0; i < 24; ++i) {
                    double sum = 0;
                    for (int m = 0; m < 96; ++m) sum += te[((i - m) % 24 + 24) % 24 * 10 + s] * phi[m] / w.K;
                    etd[i * 10 + s] = ToTenths(sum + rest * mean);
                }
            }
        }
    }
    day.ChichuuOndoSa = modCalc::CalcChichuuOndoSa(monthMin.DB);
}

void MakeSekkeiKishou(int month, int day, double season, const KisyouTen& minState, const KisyouTen& maxState,
                      const KisyouData& kisyou, SekkeiKishou& result, const std::vector<HekitaiSet>& sets)
{
    CheckMonth(month);
    for (int h = 0; h < 24; ++h) {
        double r = season == kSeasonReibou   ? kisyou.Hendouritu[0][h]
                   : season == kSeasonDanbou ? kisyou.Hendouritu[1][h]
                                             : (kisyou.Hendouritu[0][h] + kisyou.Hendouritu[1][h]) / 2;
        result.JikokuKisyou[h].DB = minState.DB + (maxState.DB - minState.DB) * r;
        result.JikokuKisyou[h].X = minState.X + (maxState.X - minState.X) * r;
    }
    result.MinTen = minState;
    result.MaxTen = maxState;
    std::array<NissyaJikoku, 24> hours{};
    CalcNissya(month, day, kisyou, hours);
    CalcGlassNissyaTable(hours, kisyou.GlassTenkuNissyaRitu, result.GlassNissyaRyou);
    CalcETD(hours, kisyou, result.JikokuKisyou, kisyou.TukiTen[month - 1][0], 26, sets, result);
}

}  // namespace modCalcFuka
