#pragma once
// Records and conventions shared by the load library and the engines that
// call it (heat load, running cost, the wall editor of the maintenance
// program): hourly load records, calculation conditions, the room as the
// library reads it, the operating-window hours, the orientation rule and the
// number forms every load routine rounds with.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One state of moist air: dry bulb in °C, absolute humidity in g/kg(DA).
struct KisyouTen {
    double DB = 0;
    double X = 0;
};

// Modes and season codes. Any season code other than 2 and 4 is the time
// between the seasons and takes the mean of the two seasons' values.
inline constexpr int16_t kModeReibou = 0, kModeDanbou = 1;
inline constexpr int16_t kSeasonReibou = 2, kSeasonDanbou = 4;

// The loads of one room in one hour, whole W (or kcal/h), water in kg/h.
struct JikokuFuka {
    int32_t GlassNissya = 0;
    int32_t GlassKantuu = 0;
    int32_t Gaiheki = 0;
    int32_t Naiheki = 0;
    int32_t ChikaDoma = 0;
    int32_t Syoumei = 0;
    int32_t JintaiKennetu = 0;
    int32_t JintaiSennetu = 0;
    int32_t Kiki = 0;
    int32_t ShitunaiKennetu = 0;
    int32_t ShitunaiSennetu = 0;
    int32_t Chikunetu = 0;
    int32_t ShitunaiGoukei = 0;
    int32_t GaikiKennetu = 0;
    int32_t GaikiSennetu = 0;
    int32_t GaikiGoukei = 0;
    int32_t Goukei = 0;
    double KashituRyou = 0;
};

// The result of one room and mode: 24 hours and the peak hour.
struct ShituFukaBlock {
    std::array<JikokuFuka, 24> Jikoku{};
    int16_t SaidaiJikoku = 0;
};

// One room use as the library reads it.
struct ShituYoutoData {
    std::array<KisyouTen, 2> SekkeiShitunai{};  // 0 cooling, 1 heating
    double JininMitudo = 0;                     // persons per m²
    int16_t JininSagyouJyoutaiID = 0;           // activity 1..10
    double SyoumeiHatunetu = 0;                 // W/m²
    double KikiHatunetu = 0;                    // W/m²
    int16_t GaikiRyou = 0;                      // m³/h per person
    int16_t FukaPatternID = 0;                  // schedule 1..10; 0 reads as 1
};

// The conditions of one calculation, built once per run by the engine.
struct FukaCalcJouken {
    std::vector<ShituYoutoData> ShituYouto;  // use ID n at index n - 1
    int16_t TaniFLG = 0;                     // 0 W, otherwise kcal/h
    std::array<double, 2> KennetuWarimashi{};
    int16_t MinusCutFLG = 0;
    // Usage of lighting (0), people (1), equipment (2) in %, column 0 for
    // the cooling season and 1 for the heating season.
    std::array<std::array<int16_t, 2>, 3> HatunetuKiyoRitu{};
    std::array<double, 2> HansouKouritu{};
    int16_t HouiID = 1;  // compass direction the plans' top faces, 1 N .. 8 NW
    int16_t ChikunetuFLG = 0;
};

// One air-conditioned room as the library reads it.
struct FukaShitu {
    int16_t FloorNo = 0;     // negative below ground
    int16_t FloorIndex = 0;  // index into the run's construction sets
    int16_t ShituYoutoID = 0;
    std::array<int16_t, 2> UntenJikan{};  // from-hour, to-hour
    int16_t KyuujituID = 0;
    double Menseki = 0;
    double Kaidaka = 0;
    double TenjouDaka = 0;
    // [0] exterior walls, [1] courtyard walls, by wall orientation 0..3.
    std::array<std::array<double, 4>, 2> HekiNagasa{};
    double ShikiriNagasa = 0;
    bool YaneFLG = false;
    bool PirotyFLG = false;
    bool DomayukaFLG = false;
    bool ChikahekiFLG = false;
    double ShuuChou = 0;
    std::array<double, 96> OutouKeisuu{};
    std::string Label;  // the room as messages name it (floor and room)
};

namespace modCalcFuka {

// Operating window (from, to): the hours from <= h < to, wrapping past
// midnight when from > to; from == to is the whole day.
bool IsUntenJikan(int from, int to, int h);
// The hours of the day in that window (8-18: 10, 22-6: 8, 0-0: 24): the
// operating hours the reports state are the ones the loads were computed for.
int UntenJikanPerDay(int from, int to);
int16_t GetKaishiJikoku(int from, int to);
int16_t NormalizeJikoku(int k);
// The hours of the window in the order the load loops visit them.
std::vector<int> UntenJikoku(int from, int to);

// The building orientation as the library uses it: 0 or blank is north (1);
// anything outside 0..8 fails with a message.
int16_t CheckHouiID(int houiID);
// Compass quadrant i (0..3) is served by the room's wall orientation
// GetHekiMuki and lies on the solar surface GetHouiMen (0..7).
int GetHekiMuki(int houiID, int quadrant);
int GetHouiMen(int houiID, int quadrant);
// The wall length of quadrant i: exterior and courtyard walls, or only the
// courtyard walls below ground or when the exterior walls are underground.
double GetHekiNagasa(const FukaShitu& shitu, int houiID, int quadrant);

// Number forms: to whole units and to tenths through the display formats
// "0" and "0.0" (halves away from zero); half up adds 0.5 and truncates.
double ToWholeUnits(double value);
double ToTenths(double value);
double HalfUp(double value);
// A real stored into a 32-bit or 16-bit integer: nearest, halves to even.
// A value that does not fit fails with the overflow text and `what` on a
// second line, where the original runtime raised an overflow.
int32_t ToLong(double value, const std::string& what);
int16_t ToInteger(double value, const std::string& what);

// The run-time error texts with a second line naming what was worked on.
[[noreturn]] void Fail(const char* runtimeText, const std::string& what);

}  // namespace modCalcFuka
