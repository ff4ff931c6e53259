#pragma once
// Response factors: the hourly heat flows at the surfaces of a wall for a
// unit triangular temperature pulse, of every construction of a floor row
// and of a room; the room's storage (pick-up) load from them.
#include "calc/loads/LoadRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct HekitaiLayer {
    double D = 0;       // thickness, mm
    double Lambda = 0;  // conductivity (not used: R holds the layer's resistance)
    double CRho = 0;    // volumetric heat capacity, kJ/m³K
    double R = 0;       // resistance, m²K/W; 0 counts as 0.001
};

// Terms 0..95 transmission, 96..191 absorption at the room-side surface.
using OutouKeisuuSeries = std::array<double, 192>;

struct HekitaiKeisuu {
    double K = 0;
    double SC = 0;
    int16_t GlassTypeID = 0;
    double DojouK = 0;
    std::vector<HekitaiLayer> Layers;  // in stored order; LayerCount = size
    // Element 0; kind 6 also element 1 (the floor side). Empty without layers.
    std::vector<OutouKeisuuSeries> OutouKeisuu;
    std::string Kigou;  // the construction's symbol, for messages
    // Why a construction with layers has no series (it does not settle, or
    // has no heat capacity), naming it: raised only where a series is used.
    std::string OutouKeisuuError;
};

// Wall kinds by HekitaiTypeID.
enum : int {
    kHekitaiGlass = 1,
    kHekitaiDojou = 2,
    kHekitaiGaiheki = 3,
    kHekitaiYane = 4,
    kHekitaiNaiheki = 5,
    kHekitaiTenjouYuka = 6,
    kHekitaiPiroty = 7,
    kHekitaiDomaYuka = 8,
};

// The constructions of one floor row.
struct HekitaiSet {
    std::array<HekitaiKeisuu, 9> Hekitai{};  // index 1..8 by kind; 0 unused
    std::array<int16_t, 4> GlassMensekiRitu{};
};

using Matrix2 = std::array<std::array<double, 2>, 2>;

namespace modCalc {
// Surface film coefficient in W/m²K by kind and side, with its label.
double GetNetuDentatuRitu(int kind, int side, std::string& label);
}  // namespace modCalc

namespace modCalcFuka {

// The name of a wall kind, as messages show it ("屋根"); empty outside 1..8.
const char* HekitaiKindName(int kind);
// The step that mends a construction without layers the rooms have.
const char* NoLayersStep();

void FillMatrix(Matrix2& m, double value);
void CopyMatrix(Matrix2& target, const Matrix2& source);
void AddMatrix(Matrix2& target, const Matrix2& a, const Matrix2& b);
void MulMatrix(Matrix2& target, const Matrix2& a, const Matrix2& b);

// The series of one chain of entries (R in m²K/W, C in kJ/m²K) numbered from
// the room side. trans: heat flow through the chain; absorb: flow into the
// first entry's surface. Each series sums to U = 1 / ΣR: what the response
// still holds after 96 hours is spread over the last 24 terms. A chain
// without heat capacity fails, and so does one whose series does not settle.
void CalcOutouKeisuu(const std::vector<double>& R, const std::vector<double>& C, std::array<double, 96>& trans,
                     std::array<double, 96>& absorb);

// Fills the series of every construction with layers of every floor row;
// the roof and the building-wide kinds are computed once and copied. A
// construction whose series cannot be had keeps its message instead, so that
// only a calculation that uses it fails.
void CalcHekitaiOutouKeisuu(std::vector<HekitaiSet>& sets);

// Element e of the series of kind k on floor row f (from 0): the
// construction's own message when it has none.
const OutouKeisuuSeries& HekitaiSeries(const HekitaiKeisuu& w, size_t e, size_t f, int k);

// The 96 response factors of a room from its surfaces.
void CalcShituOutouKeisuu(const FukaCalcJouken& jouken, const HekitaiSet& set, FukaShitu& shitu);

// The storage load of the room's hours, written to Chikunetu.
void CalcChikunetuFuka(const FukaShitu& shitu, std::array<JikokuFuka, 24>& records);

}  // namespace modCalcFuka
