/*
 * Carries hourly loads in W from rooms into the systems serving them, and from there into monthly
 * heat-source totals in kWh. A room's hour is reduced for its heat exchanger first, then its room
 * and outdoor parts are netted and added to the system, whose room part outdoor-air cooling may
 * lower afterwards. Sums that grow over rooms or storeys are formed in 64 bits and range-checked
 * on narrowing, so an overflow raises an error instead of wrapping.
 */
#include "cost/running/AnnualLoadSums.h"

#include "base/VrkError.h"
#include "calc/loads/ShituFuka.h"

#include <cmath>
#include <limits>

namespace {

int32_t Checked(int64_t v, const std::string& name)
{
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        throw VrkError("負荷の合計が大きすぎます。\n" + name);
    return int32_t(v);
}

// The part of `part` that moves, given the other part of the same hour.
int64_t MovingPart(int32_t part, int32_t other)
{
    // With part 500 and other -200, 300 moves; with other -500 or lower, nothing does. For the
    // swapped call the negative side gives 0, so the hour's net is counted once.
    if (part <= 0) return 0;
    if (other >= 0) return part;
    if (std::llabs(other) < std::llabs(int64_t(part))) return int64_t(part) + other;
    return 0;
}

}  // namespace

void ReduceGaikiFuka(JikokuFuka& h, double r)
{
    h.GaikiKennetu = modCalcFuka::ApplyGenshouRitu(h.GaikiKennetu, r);
    h.GaikiSennetu = modCalcFuka::ApplyGenshouRitu(h.GaikiSennetu, r);
    h.GaikiGoukei = h.GaikiKennetu + h.GaikiSennetu;
    h.Goukei = h.GaikiGoukei + h.ShitunaiGoukei;
}

void AddShituJikoku(const JikokuFuka& room, int kikiKubun, int gaikiFlags, JikokuFuka& t, const std::string& keitou)
{
    const int32_t R = room.ShitunaiGoukei, O = room.GaikiGoukei;
    if (kikiKubun == 4) return;
    // The latent part of the outdoor air the system treats, as it is: the
    // steam its humidifier gives in heating.
    const bool outdoorAir = kikiKubun == 3 || (gaikiFlags & kGaikiUnitMask) == 0;
    if (kikiKubun != 3) t.ShitunaiGoukei = Checked(t.ShitunaiGoukei + MovingPart(R, O), keitou);
    if (outdoorAir) {
        t.GaikiGoukei = Checked(t.GaikiGoukei + MovingPart(O, R), keitou);
        t.GaikiSennetu = Checked(int64_t(t.GaikiSennetu) + room.GaikiSennetu, keitou);
    }
    // Made again from the two accumulated parts; the latent sum is kept beside them and is not
    // added.
    t.Goukei = Checked(int64_t(t.GaikiGoukei) + t.ShitunaiGoukei, keitou);
}

void ApplyGaikiReibou(JikokuFuka& h, int32_t q)
{
    if (h.ShitunaiGoukei > 0 && q < 0) {
        const int64_t v = int64_t(h.ShitunaiGoukei) + q;
        h.ShitunaiGoukei = v < 0 ? 0 : int32_t(v);
        h.Goukei = Checked(int64_t(h.GaikiGoukei) + h.ShitunaiGoukei, "外気冷房");
    }
}

void AddPositiveJikoku(int32_t& sum, int32_t value, int kaisuu, const std::string& name)
{
    if (value <= 0) return;
    sum = Checked(sum + int64_t(value) * kaisuu, name);
}

void AddNenfukaTuki(Field<8>& field, const std::array<int32_t, 24>& hours, double nissuu, const std::string& record)
{
    int64_t s = 0;
    for (int32_t h : hours)
        if (h > 0) s += h;
    // Rounded half up to whole kWh per call: 12,345 W over 20 days is 246.9 and adds 247.
    const double v = std::floor(double(s) * nissuu / 1000 + 0.5);
    const double total = (field.IsBlank() ? 0.0 : field.Value()) + v;
    const std::string text = std::to_string(int64_t(total));
    if (std::fabs(total) > 9.0e15 || text.size() > Field<8>::Width)
        throw VrkError("年間熱負荷の値が " + std::to_string(Field<8>::Width) + " 桁を超えます。\n" + record);
    field.SetRightText(text);
}
