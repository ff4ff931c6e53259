#include "calc/loads/ShituFuka.h"

#include "platform/MasterValue.h"

#include "calc/loads/Psychrometrics.h"
#include "base/VrkError.h"

#include <cmath>
#include <string>

namespace modCalcFuka {

double WToTani(double x, int tani) { return tani != 0 ? x * kKcalPerWh : x; }
double KcalToTani(double x, int tani) { return tani != 0 ? x : x / kKcalPerWh; }

namespace {

std::string Named(const FukaShitu& shitu, const std::string& what)
{
    if (shitu.Label.empty()) return what;
    return what.empty() ? shitu.Label : shitu.Label + " " + what;
}

// Adds q to a stored 32-bit value; a sum beyond 32 bits fails naming the room.
void Add(int32_t& target, double q, const FukaShitu& shitu)
{
    target = ToLong(double(target) + q, Named(shitu, ""));
}

// Gains reduce the heating load; in cooling, MinusCutFLG drops what is negative.
double Signed(double q, int mode, const FukaCalcJouken& jouken)
{
    if (mode == kModeDanbou) return -q;
    if (jouken.MinusCutFLG != 0 && q < 0) return 0;
    return q;
}

double Cut(double q, int mode, const FukaCalcJouken& jouken)
{
    return mode == kModeReibou && jouken.MinusCutFLG != 0 && q < 0 ? 0 : q;
}

KisyouTen Indoor(const ShituYoutoData& use, int season, int mode)
{
    KisyouTen t;
    GetShitunaiJouken(use.SekkeiShitunai, season, mode, t);
    return t;
}

double DeltaT(int mode, double outdoor, double indoor) { return mode == kModeReibou ? outdoor - indoor : indoor - outdoor; }

double GlassArea(const FukaShitu& shitu, int houi, int quadrant, const HekitaiSet& hekitai)
{
    return ToTenths(GetHekiNagasa(shitu, houi, quadrant) * shitu.Kaidaka * hekitai.GlassMensekiRitu[quadrant] / 100);
}

// Q(K, A, D): conduction of K × A already in the unit of TaniFLG.
double Kantuu(double kaInUnit, double d, int mode, const FukaCalcJouken& jouken)
{
    return Cut(ToWholeUnits(ToTenths(kaInUnit) * d), mode, jouken);
}

const EtdTable& Etd(const SekkeiKishou& day, const FukaShitu& shitu, int kind)
{
    if (shitu.FloorIndex < 0 || shitu.FloorIndex >= int(day.ETD.size()))
        Fail(RuntimeError::OutOfRange, Named(shitu, "フロア " + std::to_string(shitu.FloorIndex)));
    return day.ETD[shitu.FloorIndex][kind];
}

// The usage rate of gain g: column 0 in the cooling season, 1 in the
// heating season, otherwise the mean of both.
double Rate(const FukaCalcJouken& jouken, int g, int season)
{
    const auto& r = jouken.HatunetuKiyoRitu[g];
    if (season == kSeasonReibou) return r[0] / 100.0;
    if (season == kSeasonDanbou) return r[1] / 100.0;
    return (r[0] + r[1]) / 2.0 / 100.0;
}

}  // namespace

const ShituYoutoData& ShituYoutoOf(const FukaCalcJouken& jouken, const FukaShitu& shitu)
{
    const int id = shitu.ShituYoutoID;
    // The run's checks name a use the table lacks; one never chosen is named here.
    if (id < 1 || id > int(jouken.ShituYouto.size()))
        throw VrkError(
            (id < 1 ? std::string("室用途が選ばれていない室があります。\n") : "室用途が室用途表にありません。\n") +
            Named(shitu, id < 1 ? "" : "(室用途 " + std::to_string(id) + ")") +
            "\n「各階平面図」でこの室をダブルクリックし、「空調室の設定」で室用途を選んで保存してから、"
            "「熱負荷計算」からやり直してください。");
    return jouken.ShituYouto[id - 1];
}

void CalcGlassNissyaFuka(int, int mode, const SekkeiKishou& day, const FukaCalcJouken& jouken,
                         const HekitaiSet& hekitai, const FukaShitu& shitu, JikokuFukaDay& records)
{
    const HekitaiKeisuu& glass = hekitai.Hekitai[kHekitaiGlass];
    for (int i = 0; i < 4; ++i) {
        const double area = GlassArea(shitu, jouken.HouiID, i, hekitai);
        if (area <= 0) continue;
        // The overview lets a row without windows leave its glass open; windows need a glass of a known kind.
        if (glass.GlassTypeID != 1 && glass.GlassTypeID != 2)
            throw VrkError("窓があるのにガラスが選ばれていない室があります。\n" +
                           Named(shitu, "(窓面積率 " + std::to_string(hekitai.GlassMensekiRitu[i]) + "%)") +
                           "\n「建物概要」でこの室のフロアの行のガラスの記号をダブルクリックしてガラスを選ぶか、"
                           "窓面積率をすべて 0 にして保存してから、「熱負荷計算」からやり直してください。");
        const int s = GetHouiMen(jouken.HouiID, i);
        for (int h = 0; h < 24; ++h) {
            const double g0 = day.GlassNissyaRyou[glass.GlassTypeID - 1][h][s];
            if (g0 <= 0) continue;
            const double g = HalfUp(WToTani(g0, jouken.TaniFLG));
            const double a = ToTenths(glass.SC * area);
            Add(records[h].GlassNissya, Signed(ToWholeUnits(g * a), mode, jouken), shitu);
        }
    }
}

double CalcGaikiFukaJikoku(int mode, double q, const KisyouTen& outdoor, const KisyouTen& indoor, int tani, int cut,
                           double& sensible, double& latent, double& water)
{
    const double dx = mode == kModeReibou ? outdoor.X - indoor.X : indoor.X - outdoor.X;
    const double dt = DeltaT(mode, outdoor.DB, indoor.DB);
    sensible = ToWholeUnits(dt * q * (tani == 0 ? 0.33 : 0.29));
    latent = ToWholeUnits(q * (tani == 0 ? 0.83 : 0.72) * dx);
    if (mode == kModeReibou && cut != 0) {
        if (sensible < 0) sensible = 0;
        if (latent < 0) latent = 0;
    }
    water = ToTenths((indoor.X - outdoor.X) * q * 1.2 / 1000);
    return sensible + latent;
}

void CalcGaikiFuka(int season, int mode, const SekkeiKishou& day, const FukaCalcJouken& jouken,
                   const FukaShitu& shitu, JikokuFukaDay& records)
{
    const ShituYoutoData& use = ShituYoutoOf(jouken, shitu);
    const double q = use.JininMitudo * shitu.Menseki * use.GaikiRyou;
    const KisyouTen indoor = Indoor(use, season, mode);
    for (int h : UntenJikoku(shitu.UntenJikan[0], shitu.UntenJikan[1])) {
        double sensible = 0, latent = 0, water = 0;
        CalcGaikiFukaJikoku(mode, q, day.JikokuKisyou[h], indoor, jouken.TaniFLG, jouken.MinusCutFLG, sensible,
                            latent, water);
        records[h].GaikiKennetu = ToLong(sensible, Named(shitu, ""));
        records[h].GaikiSennetu = ToLong(latent, Named(shitu, ""));
        records[h].KashituRyou = water;
    }
}

void CalcKantuuFuka(int season, int mode, const SekkeiKishou& day, const FukaCalcJouken& jouken,
                    const HekitaiSet& hekitai, const FukaShitu& shitu, JikokuFukaDay& records)
{
    const int tani = jouken.TaniFLG;
    const auto& h8 = hekitai.Hekitai;
    const double kw = modCalc::CalcChikaKeisuu(1, h8[kHekitaiDojou].DojouK);
    const double kf = modCalc::CalcChikaKeisuu(2, h8[kHekitaiDojou].DojouK);
    const KisyouTen indoor = Indoor(ShituYoutoOf(jouken, shitu), season, mode);
    const double sign = mode == kModeDanbou ? -1 : 1;

    std::array<double, 4> glassArea{}, wallArea{};
    std::array<int, 4> surface{};
    for (int i = 0; i < 4; ++i) {
        glassArea[i] = GlassArea(shitu, jouken.HouiID, i, hekitai);
        const double gross = GetHekiNagasa(shitu, jouken.HouiID, i) * shitu.Kaidaka;
        wallArea[i] = ToTenths(gross - ToTenths(gross * hekitai.GlassMensekiRitu[i] / 100));
        if (glassArea[i] > 0 || wallArea[i] > 0) surface[i] = GetHouiMen(jouken.HouiID, i);
    }
    const double partition = ToTenths(shitu.ShikiriNagasa * shitu.TenjouDaka);
    double exterior = 0, all = 0;
    for (int o = 0; o < 4; ++o) {
        exterior += shitu.HekiNagasa[0][o];
        all += shitu.HekiNagasa[0][o] + shitu.HekiNagasa[1][o];
    }
    const bool ground = mode == kModeDanbou && season == kSeasonDanbou;

    for (int h = 0; h < 24; ++h) {
        JikokuFuka& r = records[h];
        const double dt = DeltaT(mode, day.JikokuKisyou[h].DB, indoor.DB);
        for (int i = 0; i < 4; ++i) {
            if (glassArea[i] > 0)
                Add(r.GlassKantuu, Kantuu(WToTani(h8[kHekitaiGlass].K * glassArea[i], tani), dt, mode, jouken), shitu);
        }
        for (int i = 0; i < 4; ++i) {
            if (wallArea[i] <= 0) continue;
            const double d = sign * (Etd(day, shitu, 0)[h * 10 + surface[i]] + (26 - indoor.DB));
            Add(r.Gaiheki, Kantuu(WToTani(h8[kHekitaiGaiheki].K * wallArea[i], tani), d, mode, jouken), shitu);
        }
        if (partition > 0)
            Add(r.Naiheki, Kantuu(WToTani(h8[kHekitaiNaiheki].K * partition, tani), dt / 2, mode, jouken), shitu);
        if (shitu.YaneFLG && shitu.Menseki != 0) {
            const double d = sign * (Etd(day, shitu, 1)[h * 10 + 8] + (26 - indoor.DB));
            Add(r.Gaiheki, Kantuu(WToTani(h8[kHekitaiYane].K * shitu.Menseki, tani), d, mode, jouken), shitu);
        }
        if (shitu.PirotyFLG && shitu.Menseki != 0) {
            const double d = sign * (Etd(day, shitu, 2)[h * 10 + 9] + (26 - indoor.DB));
            Add(r.Gaiheki, Kantuu(WToTani(h8[kHekitaiPiroty].K * shitu.Menseki, tani), d, mode, jouken), shitu);
        }
        if (ground) {
            if (shitu.ChikahekiFLG && exterior > 0)
                Add(r.ChikaDoma, Kantuu(KcalToTani(kw * exterior, tani), day.ChichuuOndoSa, mode, jouken), shitu);
            if (shitu.DomayukaFLG && all > 0)
                Add(r.ChikaDoma, Kantuu(KcalToTani(kf * all, tani), day.ChichuuOndoSa, mode, jouken), shitu);
        }
    }
}

void CalcNaibuHatunetu(int season, int mode, const KisyouData& kisyou, const FukaCalcJouken& jouken,
                       const FukaShitu& shitu, JikokuFukaDay& records)
{
    const ShituYoutoData& use = ShituYoutoOf(jouken, shitu);
    const std::array<int16_t, 24>* pattern = nullptr;
    const SagyouJyoutaiData* activity = nullptr;
    try {
        pattern = &FukaPatternOf(kisyou, use.FukaPatternID);
        activity = &SagyouJyoutaiOf(kisyou, use.JininSagyouJyoutaiID);
    } catch (const MasterValueError&) {
        // Named in the maintenance program's words, as every master value is.
        throw;
    } catch (const VrkError& e) {
        throw VrkError(std::string(e.what()) + "\n" + shitu.Label);
    }
    const int tani = jouken.TaniFLG;
    const double people = use.JininMitudo * shitu.Menseki;

    double light = use.SyoumeiHatunetu * shitu.Menseki;
    if (tani == 0) light *= 1.16;  // lamps with their ballasts
    light = Signed(HalfUp(light), mode, jouken);

    double sh = 0, lh = 0;
    const auto& SH = activity->JintaiHatunetuSH;
    const auto& LH = activity->JintaiHatunetuLH;
    if (mode == kModeDanbou) {
        sh = SH[1];
        lh = LH[1];
    } else if (season == kSeasonReibou) {
        sh = SH[0];
        lh = LH[0];
    } else {
        sh = (SH[0] + SH[1]) / 2.0;
        lh = (LH[0] + LH[1]) / 2.0;
    }
    const double s = Signed(HalfUp(WToTani(sh * people, tani)), mode, jouken);
    const double t = Signed(HalfUp(WToTani(lh * people, tani)), mode, jouken);
    const double e = Signed(HalfUp(WToTani(use.KikiHatunetu * shitu.Menseki, tani)), mode, jouken);

    const double r0 = Rate(jouken, 0, season), r1 = Rate(jouken, 1, season), r2 = Rate(jouken, 2, season);
    for (int h : UntenJikoku(shitu.UntenJikan[0], shitu.UntenJikan[1])) {
        const double f = (*pattern)[h] / 10.0;
        Add(records[h].Syoumei, ToWholeUnits(light * r0 * f), shitu);
        Add(records[h].JintaiKennetu, ToWholeUnits(s * r1 * f), shitu);
        Add(records[h].JintaiSennetu, ToWholeUnits(t * r1 * f), shitu);
        Add(records[h].Kiki, ToWholeUnits(e * r2 * f), shitu);
    }
}

int32_t ApplyGenshouRitu(int32_t load, double r)
{
    return ToLong(ToWholeUnits((1 - r) * load), "");
}

double KashituKouritu(int code1, int code2)
{
    if (code2 == 2) return code1 == 1 ? 50 : 25;
    return code1 == 1 ? 100 : 50;
}

double CalcKashituRyou(double amount, int code1, int code2, double r)
{
    return ToTenths((1 - r) * amount * (100 / KashituKouritu(code1, code2)));
}

int32_t CalcHeiyouBunpai(int kind, int share, const std::array<int16_t, 2>& window, int32_t ref, int hour,
                         int32_t cap)
{
    const bool main = kind == 1;
    const int p = main ? share : 100 - share;
    const int from = main ? window[0] : window[1];
    const int to = main ? window[1] : window[0];
    int64_t part = 0;
    if (IsUntenJikan(from, to, hour)) {
        const int64_t product = int64_t(p) * ref;
        if (product < INT32_MIN || product > INT32_MAX) Fail(RuntimeError::Overflow, "併用率 × 基準負荷");
        part = int64_t(std::floor(double(product) / 100 + 0.5));
        if (part >= cap) part = cap;
    }
    if (main) return int32_t(part);
    return cap > part ? int32_t(cap - part) : 0;
}

void TakeHeiyouPart(Maxfuka2Record& r, int kind, int share, const std::array<int16_t, 2>& window,
                    const std::string& what)
{
    for (Maxfuka2Day& day : r.ReiDan) {
        const int p = day.SaidaiJikoku.Int();
        if (p < 0 || p > 23) Fail(RuntimeError::OutOfRange, what + " 最大負荷時刻 " + std::to_string(p));
        const int32_t ref = ToLong(day.Jikoku[p].Goukei.Value(), what);
        int top = 0;
        std::array<int32_t, 24> part{};
        for (int h = 0; h < 24; ++h) {
            part[std::size_t(h)] = CalcHeiyouBunpai(kind, share, window, ref, h, ToLong(day.Jikoku[h].Goukei.Value(), what));
            day.Jikoku[h].Goukei.SetInt(part[std::size_t(h)]);
            if (part[std::size_t(h)] > part[std::size_t(top)]) top = h;
        }
        day.SaidaiJikoku.SetInt(top);
    }
}

}  // namespace modCalcFuka

namespace modCalc {

double CalcChikaKeisuu(int kind, double v) { return kind == 1 ? 0.88 * v + 0.95 : 0.41 * v + 0.72; }

void CalcShituJikokuFuka(int mode, int season, const KisyouData& kisyou, const SekkeiKishou& day,
                         const FukaCalcJouken& jouken, const HekitaiSet& hekitai, const FukaShitu& shitu,
                         ShituFukaBlock& result)
{
    using namespace modCalcFuka;
    result = ShituFukaBlock{};
    const int from = shitu.UntenJikan[0], to = shitu.UntenJikan[1];
    // The reader takes a start at 24 as 0, as the room windows let it be typed.
    if (from < 0 || from > 23 || to < 0 || to > 24 || (mode != kModeReibou && mode != kModeDanbou))
        Fail(RuntimeError::OutOfRange, shitu.Label + " 運転時間 " + std::to_string(from) + "～" + std::to_string(to));
    JikokuFukaDay work{};
    CalcGlassNissyaFuka(season, mode, day, jouken, hekitai, shitu, work);
    CalcGaikiFuka(season, mode, day, jouken, shitu, work);
    CalcKantuuFuka(season, mode, day, jouken, hekitai, shitu, work);
    CalcNaibuHatunetu(season, mode, kisyou, jouken, shitu, work);

    const std::string what = shitu.Label;
    for (JikokuFuka& r : work) {
        const double sensible = double(r.GlassNissya) + r.GlassKantuu + r.Gaiheki + r.Naiheki + r.ChikaDoma +
                                r.Syoumei + r.JintaiKennetu + r.Kiki;
        r.ShitunaiKennetu = ToLong(sensible, what);
        r.ShitunaiSennetu = r.JintaiSennetu;
        r.ShitunaiKennetu = ToLong(ToWholeUnits(r.ShitunaiKennetu * jouken.KennetuWarimashi[mode]), what);
        r.ShitunaiGoukei = ToLong(double(r.ShitunaiKennetu) + r.ShitunaiSennetu, what);
        r.GaikiGoukei = ToLong(double(r.GaikiKennetu) + r.GaikiSennetu, what);
        r.Goukei = ToLong(double(r.GaikiGoukei) + r.ShitunaiGoukei, what);
    }
    if (jouken.ChikunetuFLG != 0) {
        CalcChikunetuFuka(shitu, work);
        for (JikokuFuka& r : work) {
            r.ShitunaiGoukei = ToLong(double(r.ShitunaiGoukei) + r.Chikunetu, what);
            r.Goukei = ToLong(double(r.Goukei) + r.Chikunetu, what);
        }
    }
    const double divisor = jouken.HansouKouritu[mode];
    if (divisor == 0) Fail(RuntimeError::DivisionByZero, what);
    int peak = from;
    for (int h : UntenJikoku(from, to)) {
        JikokuFuka& r = result.Jikoku[h];
        r = work[h];
        r.ShitunaiGoukei = ToLong(ToWholeUnits(r.ShitunaiGoukei / divisor), what);
        r.GaikiGoukei = ToLong(ToWholeUnits(r.GaikiGoukei / divisor), what);
        r.Goukei = ToLong(double(r.ShitunaiGoukei) + r.GaikiGoukei, what);
        if (r.Goukei > result.Jikoku[peak].Goukei) peak = h;
    }
    result.SaidaiJikoku = int16_t(peak);
}

}  // namespace modCalc
