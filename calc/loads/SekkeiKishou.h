#pragma once
// Design days: hourly outdoor air, solar position and radiation, the solar
// gain of glass, the equivalent temperature differences of the outer walls,
// roof and pilotis floors, and the ground temperature difference.
#include "calc/loads/KisyouData.h"
#include "calc/loads/LoadRecords.h"
#include "calc/loads/OutouKeisuu.h"

#include <array>
#include <vector>

// Solar data of one hour. Surfaces 0..7 are the vertical N, NE, E, SE, S,
// SW, W, NW, 8 the horizontal, 9 a shaded surface (no direct radiation).
struct NissyaJikoku {
    double Koudo = 0;      // altitude, degrees; 0 with the sun down
    double Houi = 0;       // azimuth, south 0, west positive
    double Chokutatu = 0;  // direct normal, W/m²
    std::array<double, 10> Men{};
    double TenkuSuihei = 0;
    double TenkuEnchoku = 0;
};

using EtdTable = std::array<double, 240>;  // element hour × 10 + surface

struct SekkeiKishou {
    std::array<KisyouTen, 24> JikokuKisyou{};
    KisyouTen MinTen;
    KisyouTen MaxTen;
    // By floor row (the index of the construction sets) and kind 0 outer
    // wall, 1 roof, 2 pilotis floor.
    std::vector<std::array<EtdTable, 3>> ETD;
    double ChichuuOndoSa = 0;
    // [glass 0 clear, 1 reflective][hour][surface], W/m², tenths.
    std::array<std::array<std::array<double, 10>, 24>, 2> GlassNissyaRyou{};
};

namespace modCalc {
double CalcChichuuOndoSa(double t);
}  // namespace modCalc

namespace modCalcFuka {

// Angle routines with π taken as 3.14159; the arc functions give their
// limits (±90°, 0°, 180°) at ±1 instead of failing.
double DegToRad(double x);
double RadToDeg(double x);
double SinD(double x);
double CosD(double x);
double ArcSin(double x);
double ArcCos(double x);
double ArcSinD(double x);
double ArcCosD(double x);

// Azimuth of the normal of vertical surface s (0..7) for a sun at `houi`.
double MenHoui(int s, double houi);
// Day number of the design-day formulas (February has 29 days).
int TukiHiToNissuu(int month, int day);
// The sun on day n: equation of time in hours, declination in degrees and
// the earth-sun distance in mean distances.
struct TaiyouIchi {
    double Jisa = 0;
    double Sekii = 0;
    double Kyori = 0;
};
TaiyouIchi CalcTaiyouIchi(int n);

void CalcNissya(int month, int day, const KisyouData& kisyou, std::array<NissyaJikoku, 24>& hours);
void CalcGlassNissyaTable(const std::array<NissyaJikoku, 24>& hours, const std::array<double, 2>& gd,
                          std::array<std::array<std::array<double, 10>, 24>, 2>& table);
// ETD of the outer wall (3), roof (4) and pilotis floor (7) of every floor
// row: the sol-air excess over `base` taken through the whole transmission
// series folded onto the repeating day, divided by K; 0 where K is 0. A
// construction with K but no series fails.
void CalcETD(const std::array<NissyaJikoku, 24>& hours, const KisyouData& kisyou,
             const std::array<KisyouTen, 24>& air, const KisyouTen& monthMin, int base,
             const std::vector<HekitaiSet>& sets, SekkeiKishou& day);
void MakeSekkeiKishou(int month, int day, double season, const KisyouTen& minState, const KisyouTen& maxState,
                      const KisyouData& kisyou, SekkeiKishou& result, const std::vector<HekitaiSet>& sets);

}  // namespace modCalcFuka
