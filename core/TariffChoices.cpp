/*
 * Looks through a raw copy of the tariff records for what the choices need and stops at the first
 * lack. Records are reached by number: Blank tests the bytes in place, while At lifts one out as a
 * typed record, and both treat a record past the end as blank. A supplier's months are judged by
 * MonthsFault before any period is worked out from them, since the gas periods decide which band
 * blocks must be filled. Nothing is kept between calls.
 */
#include "core/TariffChoices.h"

#include "base/ByteLength.h"
#include "core/TariffPeriods.h"
#include "core/records/RecordField.h"
#include "core/records/SettingsRecords.h"
#include "platform/MasterValue.h"

#include <cstring>

namespace R = EnergyRyoRecords;

namespace {

// Record n of the copy; blank past its end.
template <class Record>
Record At(const std::string& bytes, int n)
{
    // Cleared first because the copy below is skipped unless the whole record lies within bytes.
    // Records count from 1, so n must be at least 1.
    Record r;
    ClearRecord(r);
    const std::size_t at = std::size_t(n - 1) * sizeof(Record);
    if (at + sizeof(Record) <= bytes.size()) std::memcpy(static_cast<void*>(&r), bytes.data() + at, sizeof(Record));
    return r;
}

bool Blank(const std::string& bytes, int n)
{
    // A record cut short counts as blank: record 2 starts at byte 100 and needs 200 bytes to be
    // looked at.
    const std::size_t at = std::size_t(n - 1) * 100;
    return at + 100 > bytes.size() || recordfield::IsBlank(bytes.data() + at, 100);
}

// Whether a kind's block of gas bands has none in use (a band is in use by
// its name, as the pricing finds it).
bool NoGasBand(const std::string& bytes, int kind, int block)
{
    // GasRyoukin takes the block counted from 1, while kinds also count from 1 and bands from 0;
    // block here is 0 or 1.
    for (int b = 0; b < R::GasRyoukinBrackets; ++b)
        if (!At<GasRyoukinRecord>(bytes, R::GasRyoukin(kind, block + 1, b)).KubunName.IsBlank()) return false;
    return true;
}

// Whether the water has no volume band in use (by a bound other than 0).
bool NoWaterBand(const std::string& bytes)
{
    for (int n = R::MizuJyuuryouFirst; n < R::MizuJyuuryouFirst + R::MizuJyuuryouCount; ++n)
        if (At<MizuJyuuryouRecord>(bytes, n).ShiyouryouKukaku.Value() != 0) return false;
    return true;
}

// A month as the suppliers' windows write it: blank, or 0 to 12.
template <std::size_t N>
bool IsMonth(const Field<N>& f)
{
    if (f.IsBlank()) return true;
    double v = 0;
    // The range is tested before the cast to int, so the cast only sees values from 0 to 12.
    return IsWholeNumber(Trim(f.Text()), v) && v >= 0 && v <= 12 && v == double(int(v));
}

template <std::size_t N>
int MonthOf(const Field<N>& f)
{
    return f.IsBlank() ? 0 : int(f.Value());
}

// first, second: the periods' names ("夏季", "他季").
template <class Supplier>
std::string MonthsFault(const Supplier& s, const char* first, const char* second)
{
    // Comes before MonthOf, which casts without checking.
    if (!(IsMonth(s.Kikan11) && IsMonth(s.Kikan12) && IsMonth(s.Kikan21) && IsMonth(s.Kikan22)))
        return "1 から 12 でない月があります。";
    const int a = MonthOf(s.Kikan11), b = MonthOf(s.Kikan12), c = MonthOf(s.Kikan21), d = MonthOf(s.Kikan22);
    // Both months must be other than 0 before IsWholeYear is asked, because 1 and 0 would pass its
    // "first is last + 1" test. 4 to 3 is accepted here, 4 to 12 is not.
    if (c == 0 && d == 0)
        return (a == 0 && b == 0) || (a != 0 && b != 0 && IsWholeYear(a, b)) ? std::string()
                                                                             : std::string("通年の月が1年になっていません。");
    if (c == 0) return std::string(second) + "の始めの月が空欄か 0 です。";
    if (d == 0) return std::string(second) + "の終わりの月が空欄か 0 です。";
    // The first period must equal what SetTakiKikan derives from the second: 12 to 3 asks for 4 to
    // 11. A second period of all twelve months gives empty texts, read as 0, so the first must
    // then be blank or 0.
    const auto rest = SetTakiKikan(std::to_string(c), std::to_string(d));
    if (a != int(TariffNumber(rest[0])) || b != int(TariffNumber(rest[1])))
        return std::string(first) + "の月が" + second + "の残りの月になっていません。";
    return {};
}

template <class Supplier>
bool AreMonths(const Supplier& s)
{
    // The period names only go into the wording; each fault has fixed text of its own, so an empty
    // result still means no fault.
    return MonthsFault(s, "", "").empty();
}

}  // namespace

std::string PeriodFault(const DenkiGaisyaRecord& supplier) { return MonthsFault(supplier, "夏季", "他季"); }
std::string PeriodFault(const GasGaisyaRecord& supplier) { return MonthsFault(supplier, "他期", "冬期"); }

const char* GasPeriodName(int period, bool twoPeriods)
{
    return !twoPeriods ? "通年" : period == 0 ? "他期" : "冬期";
}

std::string TariffPlace(int plan, int system)
{
    return "プラン" + std::to_string(plan) + (system == 0 ? " メイン" : " サブ");
}

TariffLack LackedTariffRows(const std::string& bytes, const TariffChoices& c)
{
    using W = TariffLack::What;
    TariffLack lack;
    // Returns a copy of lack as it stands, so Why, Period and KindName have to be set before the
    // call.
    const auto lacks = [&lack](W what, int plan = 0, int system = 0) {
        lack.Lacks = what, lack.Plan = plan, lack.System = system;
        return lack;
    };
    if (c.Charged[0] && c.DenkiGaisya) {
        if (Blank(bytes, R::DenkiGaisya)) return lacks(W::DenkiGaisya);
        const auto supplier = At<DenkiGaisyaRecord>(bytes, R::DenkiGaisya);
        if (!AreMonths(supplier)) {
            lack.Why = PeriodFault(supplier);
            return lacks(W::DenkiPeriods);
        }
        for (const auto& p : c.Plans)
            if (p.DenkiKeiyaku >= 1 && p.DenkiKeiyaku <= R::DenkiKeiyakuCount &&
                Blank(bytes, R::DenkiKeiyakuFirst + p.DenkiKeiyaku - 1))
                return lacks(W::DenkiKeiyaku, p.Number);
    }
    if (c.Charged[1] && c.GasGaisya) {
        if (Blank(bytes, R::GasGaisya)) return lacks(W::GasGaisya);
        const auto supplier = At<GasGaisyaRecord>(bytes, R::GasGaisya);
        // Must precede GasPeriods, which raises on a first month above 12 instead of reporting a
        // lack.
        if (!AreMonths(supplier)) {
            lack.Why = PeriodFault(supplier);
            return lacks(W::GasPeriods);
        }
        // The band blocks the year's months are priced by.
        const std::array<int, 12> period = GasPeriods(supplier);
        // Only blocks that price some month need bands. Winter from 12 to 3 uses both blocks; a
        // second period of 1 to 12 uses block 1 alone, and TwoPeriods stays false.
        std::array<bool, 2> inUse{};
        for (int p : period) inUse[std::size_t(p)] = true;
        lack.TwoPeriods = inUse[0] && inUse[1];
        for (const auto& p : c.Plans)
            for (int g = 0; g < 2; ++g) {
                const int n = p.GasKeiyaku[std::size_t(g)];
                // A system not charged for gas, or with no kind chosen, lacks nothing.
                if (!p.Gas[std::size_t(g)] || n < 1 || n > R::GasKeiyakuCount) continue;
                if (Blank(bytes, R::GasKeiyakuFirst + n - 1)) return lacks(W::GasKeiyaku, p.Number, g);
                for (int block = 0; block < 2; ++block)
                    if (inUse[std::size_t(block)] && NoGasBand(bytes, n, block)) {
                        lack.Period = block;
                        lack.KindName = Trim(At<GasKeiyakuRecord>(bytes, R::GasKeiyakuFirst + n - 1).GasKeiyakuName.Text());
                        return lacks(W::GasBands, p.Number, g);
                    }
            }
    }
    if (c.Charged[2] && c.Abura >= 1 && c.Abura <= R::AburaCount && Blank(bytes, R::AburaFirst + c.Abura - 1))
        return lacks(W::Abura);
    // With no base charge chosen (0), the volume bands are not looked at either.
    if (c.Charged[3] && c.MizuKihon >= 1) {
        if (c.MizuKihon <= R::MizuKihonCount && Blank(bytes, R::MizuKihonFirst + c.MizuKihon - 1))
            return lacks(W::MizuKihon);
        if (NoWaterBand(bytes)) return lacks(W::MizuBands);
    }
    return {};
}
