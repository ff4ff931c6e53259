#pragma once
// The loads of one room: the components (glass solar gain, outdoor air,
// conduction, internal gains) and the 24 hourly loads of a mode and day with
// the peak hour. Every failure (a use, glass kind, schedule or activity the
// tables do not hold, a sum beyond 32 bits) names the room (FukaShitu::Label).
#include "calc/loads/KisyouData.h"
#include "calc/loads/LoadRecords.h"
#include "calc/loads/OutouKeisuu.h"
#include "calc/loads/SekkeiKishou.h"
#include "core/records/LoadResultRecords.h"

#include <array>
#include <cstdint>

// 1 W = 0.86 kcal/h. Conduction K values are in W/m²K, so K × A converts
// with WToTani; only the ground coefficients (0.88λ + 0.95, 0.41λ + 0.72) are
// kcal-era empirical values and convert with KcalToTani.
inline constexpr double kKcalPerWh = 0.86;

using JikokuFukaDay = std::array<JikokuFuka, 24>;

namespace modCalcFuka {

// A value in W to the unit of TaniFLG (0 W, otherwise kcal/h), and a value
// in kcal/h likewise.
double WToTani(double x, int tani);
double KcalToTani(double x, int tani);

// The room's use; a use outside the table (0 too) fails naming the room.
const ShituYoutoData& ShituYoutoOf(const FukaCalcJouken& jouken, const FukaShitu& shitu);

// The components; each adds to the 24 records it is given.
void CalcGlassNissyaFuka(int season, int mode, const SekkeiKishou& day, const FukaCalcJouken& jouken,
                         const HekitaiSet& hekitai, const FukaShitu& shitu, JikokuFukaDay& records);
void CalcGaikiFuka(int season, int mode, const SekkeiKishou& day, const FukaCalcJouken& jouken,
                   const FukaShitu& shitu, JikokuFukaDay& records);
// One hour of outdoor air volume q m³/h; returns sensible + latent.
double CalcGaikiFukaJikoku(int mode, double q, const KisyouTen& outdoor, const KisyouTen& indoor, int tani, int cut,
                           double& sensible, double& latent, double& water);
void CalcKantuuFuka(int season, int mode, const SekkeiKishou& day, const FukaCalcJouken& jouken,
                    const HekitaiSet& hekitai, const FukaShitu& shitu, JikokuFukaDay& records);
void CalcNaibuHatunetu(int season, int mode, const KisyouData& kisyou, const FukaCalcJouken& jouken,
                       const FukaShitu& shitu, JikokuFukaDay& records);

// Load reduced by ratio r, to whole units (halves away from zero).
int32_t ApplyGenshouRitu(int32_t load, double r);
// Humidifier water in kg/h, tenths, from the outdoor air's amount.
double CalcKashituRyou(double amount, int code1, int code2, double r);
// The share (percent) of the water supplied that a humidifier of method
// `code2` on a unit of kind `code1` turns into humidity: the humidifying
// water above is the humidity needed divided by it.
double KashituKouritu(int code1, int code2);
// The main system's part (kind 1) or the sub system's part (any other kind)
// of an hour's load `cap`, from the main share % of `ref` in its window.
int32_t CalcHeiyouBunpai(int kind, int share, const std::array<int16_t, 2>& window, int32_t ref, int hour,
                         int32_t cap);
// The main totals `r` (MAXFUKA2 record 1, as read) turned into the part
// system `kind` of a plan run combined takes by its own share and window:
// each hour's Goukei its part of the season's peak, each season's peak hour
// the first hour of the largest part. `what` names the record in a failure.
void TakeHeiyouPart(Maxfuka2Record& r, int kind, int share, const std::array<int16_t, 2>& window,
                    const std::string& what);

}  // namespace modCalcFuka

namespace modCalc {

// Ground-contact coefficient: kind 1 underground wall, otherwise slab on
// ground, from the soil value v.
double CalcChikaKeisuu(int kind, double v);

// The room's 24 hourly loads of a mode (0 cooling, 1 heating), season code
// and day, and the peak hour in its operating window; hours outside the
// window stay zero. The result is overwritten; after a failure it is not
// to be used.
void CalcShituJikokuFuka(int mode, int season, const KisyouData& kisyou, const SekkeiKishou& day,
                         const FukaCalcJouken& jouken, const HekitaiSet& hekitai, const FukaShitu& shitu,
                         ShituFukaBlock& result);

}  // namespace modCalc
