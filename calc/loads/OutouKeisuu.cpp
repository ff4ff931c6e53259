#include "calc/loads/OutouKeisuu.h"

#include "core/HekitaiK.h"

#include "base/VrkError.h"

#include <algorithm>
#include <cmath>

namespace modCalc {

double GetNetuDentatuRitu(int kind, int side, std::string& label) { return HekitaiFilm(kind, side, label); }

}  // namespace modCalc

namespace modCalcFuka {

const char* const kNoLayersText = "構成材料が設定されていない壁体があります。";

const char* NoLayersStep()
{
    return "「建物概要」を開いてこの壁体を選び直し、構成材料のある壁体にして保存してから、「熱負荷計算」をやり直してください。";
}

const char* HekitaiKindName(int kind)
{
    static const char* const names[] = {"", "ガラス", "土壌", "外壁", "屋根", "内壁", "天井・床", "ピロティ天井", "土間床"};
    return kind >= 1 && kind <= 8 ? names[kind] : "";
}

void FillMatrix(Matrix2& m, double value)
{
    for (auto& row : m) row.fill(value);
}

void CopyMatrix(Matrix2& target, const Matrix2& source) { target = source; }

void AddMatrix(Matrix2& target, const Matrix2& a, const Matrix2& b)
{
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) target[i][j] = a[i][j] + b[i][j];
}

void MulMatrix(Matrix2& target, const Matrix2& a, const Matrix2& b)
{
    Matrix2 r;  // a or b may be the target
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j];
    target = r;
}

namespace {

constexpr double kDt = 3600;
// Roots are searched until one lies above this rate: its terms have died
// away within the first hour.
constexpr double kMaxRoot = 15.0 / 3600;
// A slab on 3 m of soil has about 100 roots below that rate, on 5 m about
// 160: a layer of x = R c has about √(α x) / π roots below α, and the meeting
// of two layers adds at most one. The search takes that many and a margin;
// past the cap the build-up is far outside what a building stands on.
constexpr int kMinRoots = 128;
constexpr int kRootCap = 512;
constexpr double kEps = 1e-10;
// How far, as a share of U, a series may miss its steady value.
constexpr double kSettle = 0.001;
constexpr int kTerms = 96;
constexpr int kDay = 24;

// The chain's transfer matrix T and its derivative with respect to -α.
void Transfer(const std::vector<double>& R, const std::vector<double>& c, double alpha, Matrix2& T, Matrix2& Td)
{
    for (size_t k = 0; k < R.size(); ++k) {
        const double x = R[k] * c[k];
        Matrix2 M, Md;
        if (alpha * x > 0) {
            const double sg = std::sqrt(alpha * x);
            const double sn = std::sin(sg), cs = std::cos(sg);
            M = {{{cs, R[k] * sn / sg}, {-sg * sn / R[k], cs}}};
            Md = {{{x / 2 * sn / sg, (sn / sg - cs) * (R[k] / 2) / alpha}, {(sn / sg + cs) * c[k] / 2, x / 2 * sn / sg}}};
        } else {
            M = {{{1, R[k]}, {0, 1}}};
            if (c[k] != 0)
                Md = {{{x / 2, x * R[k] / 6}, {c[k], x / 2}}};
            else
                FillMatrix(Md, 0);
        }
        if (k == 0) {
            CopyMatrix(T, M);
            CopyMatrix(Td, Md);
        } else {
            Matrix2 a, b;
            MulMatrix(a, Td, M);
            MulMatrix(b, T, Md);
            AddMatrix(Td, a, b);
            MulMatrix(T, T, M);
        }
    }
}

}  // namespace

void CalcOutouKeisuu(const std::vector<double>& R, const std::vector<double>& C, std::array<double, 96>& trans,
                     std::array<double, 96>& absorb)
{
    const char* const kNoCapacity = "熱容量のない壁体の応答係数は計算できません。";
    const char* const kUnsettled = "応答係数が定常値に収束しない壁体があります。";
    if (R.empty() || R.size() != C.size()) Fail(RuntimeError::OutOfRange, kNoCapacity);
    std::vector<double> c(C.size());
    for (size_t k = 0; k < C.size(); ++k) c[k] = 1000 * C[k];

    double bound = 0;
    for (size_t k = 0; k < R.size(); ++k) bound += std::sqrt(kMaxRoot * R[k] * c[k]) / M_PI + 1;
    const int maxRoots = std::clamp(int(bound) + 16, kMinRoots, kRootCap);
    // Newton from zero with deflation takes about 1.5 steps per root found.
    const int maxSteps = 2 * maxRoots;

    double U = 0;
    double G0[4] = {};
    std::vector<double> roots{0};
    std::vector<std::array<double, 4>> G{{}};
    bool first = true;
    for (int i = 1;; ++i) {
        double alpha = 0;
        Matrix2 T{}, Td{};
        bool found = false;
        for (int step = 0; step < maxSteps; ++step) {
            Transfer(R, c, alpha, T, Td);
            const double B = T[0][1], Bd = Td[0][1];
            if (first) {
                first = false;
                if (B == 0) Fail(RuntimeError::DivisionByZero, kNoCapacity);
                U = 1 / B;
                G0[1] = (B * Td[0][0] - Bd * T[0][0]) / (B * B);
                G0[2] = -Bd / (B * B);
                G0[3] = (Td[1][1] * B - Bd * T[1][1]) / (B * B);
            }
            if (std::fabs(B) < kEps) {
                found = true;
                break;
            }
            double sum = 0;
            for (int j = 1; j < i; ++j) sum += 1 / (roots[j] - alpha);
            const double d = Bd - sum * B;
            if (d != 0) alpha += B / d;
        }
        const double den = alpha * alpha * Td[0][1];
        // No capacity: B' stays 0 and α stays 0, so the chain has no root.
        if (den == 0 || !std::isfinite(den)) Fail(RuntimeError::DivisionByZero, kNoCapacity);
        // A root missed or found twice would leave the series wrong from
        // its first terms; so would a search cut short.
        if (!found || !(alpha > roots[i - 1]) || (i == maxRoots && alpha <= kMaxRoot)) throw VrkError(kUnsettled);
        roots.push_back(alpha);
        std::array<double, 4>& g = G.emplace_back();
        g[2] = 1 / den;
        g[1] = g[2] * T[0][0];
        g[3] = g[2] * T[1][1];
        if (alpha > kMaxRoot) break;
    }

    // Column 2 is the transmission; column 3 (D/B) the absorption at the
    // first entry's surface, the room side of every chain this library builds.
    for (int q : {2, 3}) {
        std::array<double, 96>& X = q == 2 ? trans : absorb;
        X[0] = G0[q];
        X[1] = -G0[q];
        for (int j = 2; j < kTerms; ++j) X[j] = 0;
        double tail = 0;  // the terms after the last, summed in closed form
        for (size_t i = 1; i < roots.size(); ++i) {
            const double E = std::exp(-roots[i] * kDt);
            X[0] += E * G[i][q];
            X[1] += E * (E - 2) * G[i][q];
            for (int j = 2; j < kTerms; ++j)
                X[j] += (1 - E) * (1 - E) * G[i][q] * std::exp(-roots[i] * (j - 1) * kDt);
            tail += (1 - E) * G[i][q] * std::exp(-roots[i] * (kTerms - 1) * kDt);
        }
        X[0] = X[0] / kDt + U;
        double sum = X[0];
        for (int j = 1; j < kTerms; ++j) sum += X[j] /= kDt;
        tail /= kDt;
        if (!std::isfinite(sum + tail) || std::fabs(sum + tail - U) > kSettle * U) throw VrkError(kUnsettled);
        // A heavy construction is still giving off heat after 96 hours. Under
        // a repeating day that remainder answers to the day's mean, so it is
        // spread over the last day's terms and the series sums to U.
        for (int j = kTerms - kDay; j < kTerms; ++j) X[j] += (U - sum) / kDay;
    }
}

namespace {

struct Chain {
    std::vector<double> R, C;
    void Film(int kind, int side)
    {
        std::string label;
        double a = modCalc::GetNetuDentatuRitu(kind, side, label);
        if (a != 0) {
            R.push_back(1 / a);
            C.push_back(0);
        }
    }
    void Layer(const HekitaiLayer& l)
    {
        R.push_back(l.R == 0 ? 0.001 : l.R);
        C.push_back(l.CRho * l.D / 1000);
    }
    OutouKeisuuSeries Series() const
    {
        std::array<double, 96> t{}, a{};
        CalcOutouKeisuu(R, C, t, a);
        OutouKeisuuSeries s{};
        std::copy(t.begin(), t.end(), s.begin());
        std::copy(a.begin(), a.end(), s.begin() + 96);
        return s;
    }
};

std::vector<OutouKeisuuSeries> Compute(int kind, const HekitaiKeisuu& w, size_t f)
{
    const std::vector<HekitaiLayer>& layers = w.Layers;
    const int n = int(layers.size());
    try {
        if (kind == kHekitaiGaiheki || kind == kHekitaiYane) {
            Chain ch;
            ch.Film(kind, 1);
            for (int k = n - 1; k >= 0; --k) ch.Layer(layers[k]);
            ch.Film(kind, 0);
            return {ch.Series()};
        }
        if (kind == kHekitaiTenjouYuka) {
            Chain up, down;
            up.Film(kind, 1);
            for (int k = n - 1; k >= 0; --k) up.Layer(layers[k]);
            up.Film(kind, 1);
            down.Film(kind, 1);
            for (int k = 0; k < n; ++k) down.Layer(layers[k]);
            down.Film(kind, 1);
            return {up.Series(), down.Series()};
        }
        Chain ch;
        ch.Film(kind, 0);
        for (int k = 0; k < n; ++k) ch.Layer(layers[k]);
        ch.Film(kind, 1);
        return {ch.Series()};
    } catch (const VrkError& e) {
        std::string name = HekitaiKindName(kind);
        if (!w.Kigou.empty()) name += " " + w.Kigou;
        throw VrkError(std::string(e.what()) + "\n" + name + " (階 " + std::to_string(f + 1) + ", 壁体種別 " +
                       std::to_string(kind) + ")");
    }
}

}  // namespace

void CalcHekitaiOutouKeisuu(std::vector<HekitaiSet>& sets)
{
    for (size_t f = 0; f < sets.size(); ++f) {
        for (int k = kHekitaiGaiheki; k <= kHekitaiDomaYuka; ++k) {
            HekitaiKeisuu& w = sets[f].Hekitai[k];
            w.OutouKeisuu.clear();
            if (w.Layers.empty()) continue;
            // Only the outer wall differs between floor rows; the others are
            // the building's and are computed once.
            const HekitaiKeisuu& top = sets[0].Hekitai[k];
            w.OutouKeisuuError.clear();
            if (f > 0 && k != kHekitaiGaiheki && (!top.OutouKeisuu.empty() || !top.OutouKeisuuError.empty())) {
                w.OutouKeisuu = top.OutouKeisuu;
                w.OutouKeisuuError = top.OutouKeisuuError;
                continue;
            }
            try {
                w.OutouKeisuu = Compute(k, w, f);
            } catch (const VrkError& e) {
                // The heat-load run never reads a slab's series, for one.
                w.OutouKeisuuError = e.what();
            }
        }
    }
}

const OutouKeisuuSeries& HekitaiSeries(const HekitaiKeisuu& w, size_t e, size_t f, int k)
{
    if (w.OutouKeisuu.size() > e) return w.OutouKeisuu[e];
    if (!w.OutouKeisuuError.empty()) throw VrkError(w.OutouKeisuuError);
    // A surface the rooms have, of a construction without layers (its K
    // left at 0): named as the building overview shows it, with the step.
    std::string where = k == kHekitaiGaiheki ? "フロア " + std::to_string(f + 1) + "行目の外壁"
                                             : std::string("壁体設定の") + HekitaiKindName(k);
    if (!w.Kigou.empty()) where += " " + w.Kigou;
    throw VrkError(std::string(kNoLayersText) + "\n" + where + "\n" + NoLayersStep());
}

void CalcShituOutouKeisuu(const FukaCalcJouken& jouken, const HekitaiSet& set, FukaShitu& shitu)
{
    double L = 0, G = 0, Wsum = 0;
    for (int i = 0; i < 4; ++i) {
        const double l = GetHekiNagasa(shitu, jouken.HouiID, i);
        const double w = l * shitu.Kaidaka;
        const double g = ToTenths(set.GlassMensekiRitu[i] * w / 100);
        L += l;
        G += g;
        Wsum += w;
    }
    const double W = Wsum - G;
    const double Ain = ToTenths((shitu.ShuuChou - L) * shitu.TenjouDaka);
    const double Aroof = shitu.YaneFLG ? shitu.Menseki : 0;
    const double Aceil = shitu.YaneFLG ? 0 : shitu.Menseki;
    const double Apil = shitu.PirotyFLG ? shitu.Menseki : 0;
    // A room on a slab has the slab as its floor, counted once below as the
    // ground; there is no storey beneath it.
    const double Afloor = shitu.PirotyFLG || shitu.DomayukaFLG ? 0 : shitu.Menseki;
    double Agr = 0;
    if (shitu.ChikahekiFLG) Agr += (shitu.HekiNagasa[0][0] + shitu.HekiNagasa[0][1] + shitu.HekiNagasa[0][2] +
                                    shitu.HekiNagasa[0][3]) * shitu.Kaidaka;
    if (shitu.DomayukaFLG) Agr += shitu.Menseki;

    // A surface the room does not have needs no series; one it has must
    // have been computed.
    auto series = [&](int kind, size_t element, double area) -> const OutouKeisuuSeries* {
        if (area == 0) return nullptr;
        return &HekitaiSeries(set.Hekitai[kind], element, size_t(shitu.FloorIndex), kind);
    };
    struct Term {
        const OutouKeisuuSeries* s;
        double area;
        bool inner;  // both sides face rooms at the same temperature
    };
    const Term terms[] = {
        {series(kHekitaiGaiheki, 0, W), W, false},      {series(kHekitaiYane, 0, Aroof), Aroof, false},
        {series(kHekitaiPiroty, 0, Apil), Apil, false}, {series(kHekitaiNaiheki, 0, Ain), Ain, true},
        {series(kHekitaiTenjouYuka, 0, Aceil), Aceil, true},
        {series(kHekitaiTenjouYuka, 1, Afloor), Afloor, true},
        {series(kHekitaiDomaYuka, 0, Agr), Agr, false},
    };
    for (int j = 0; j < 96; ++j) {
        double S = 0;
        for (const Term& t : terms) {
            if (!t.s) continue;
            S += t.area * ((*t.s)[96 + j] - (t.inner ? (*t.s)[j] : 0));
        }
        shitu.OutouKeisuu[j] = S;
    }
    // The room air's heat capacity (1.206 kJ/m³K ≈ 0.335 Wh/m³K); one unit
    // in the last place below 0.335, as the published method carries it.
    const double air = shitu.Menseki * 0.33499999999999996 * shitu.TenjouDaka;
    shitu.OutouKeisuu[0] += air + G * set.Hekitai[kHekitaiGlass].K;
    shitu.OutouKeisuu[1] -= air;
}

void CalcChikunetuFuka(const FukaShitu& shitu, std::array<JikokuFuka, 24>& records)
{
    const auto& psi = shitu.OutouKeisuu;
    if (psi[0] == 0) Fail(RuntimeError::DivisionByZero, "室の応答係数 ψ(0) が 0 です。");
    std::array<double, 96> theta{};
    const int from = shitu.UntenJikan[0], to = shitu.UntenJikan[1];
    for (int d = 0; d < 4; ++d)
        for (int h = 0; h < 24; ++h) {
            const int n = 24 * d + h;
            if (d >= 1 && IsUntenJikan(from, to, h)) {
                theta[n] = 0;
                continue;
            }
            double S = 0;
            for (int m = 1; m <= n; ++m) S += theta[n - m] * psi[m];
            const JikokuFuka& r = records[h];
            const double q = d == 0 ? double(r.ShitunaiGoukei) - r.Syoumei - r.JintaiKennetu - r.JintaiSennetu - r.Kiki
                                    : double(r.Goukei);
            theta[n] = (q - S) / psi[0];
        }
    for (int h = 0; h < 24; ++h) {
        double S = 0;
        for (int m = 1; m <= 72 + h; ++m) S += theta[72 + h - m] * psi[m];
        records[h].Chikunetu = ToLong(-S, "蓄熱負荷 (" + std::to_string(h) + " 時)");
    }
}

}  // namespace modCalcFuka
