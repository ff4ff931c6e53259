/*
 * Turns the hourly results of single rooms into fixed-width records and listings, and sums them
 * into the systems and the two heat sources of a plan. WriteShituResult deals with one room alone
 * and takes no part in the summing. KeitouShuukei holds the running sums: AddShitu reduces the
 * room's outdoor-air load, looks up its target systems and passes the room to AddTo and
 * Accumulate, and Write later turns the sums into records through RecordHour and ToRecord. No file
 * is touched before Write, so all rooms of the plan must be added first. A load too wide for its
 * field ends the run with a message instead of being cut.
 */
#include "calc/heatload/MaxFukaResult.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "base/cp932.h"
#include "calc/loads/ShituFuka.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/HeimenzuRecords.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::size_t kLoadWidth = 9;
constexpr std::size_t kWaterWidth = 8;
// The minus sign takes one of the nine characters, so the lower limit has one digit less.
constexpr int64_t kLoadMax = 999999999, kLoadMin = -99999999;  // nine characters
constexpr int kFloorGroups = 21;                               // the roof and 20 floor rows
constexpr int kKeitouPerGroup = 10;                            // KeitouID 1..10

// One bit per field of HourSum. They let ToRecord tell a field that summed to 0, which is written,
// from one no rule touched, which stays as ClearRecord left it.
enum : uint8_t {
    kSetShitunaiKennetu = 1,
    kSetShitunaiGoukei = 2,
    kSetGaikiKennetu = 4,
    kSetGaikiGoukei = 8,
    kSetGoukei = 16,
    kSetKashituRyou = 32,
};

// WaterText dereferences its optional right after calling this, so it must not return.
[[noreturn]] void FailWidth(const std::string& fileName, int32_t recordNo, const std::string& value)
{
    modCalcFuka::Fail(RuntimeError::Overflow, fileName + " レコード " + std::to_string(recordNo) + ": " + value);
}

// A whole load in its nine characters; never cut.
template <std::size_t N>
void PutLoad(Field<N>& field, int64_t value, const std::string& fileName, int32_t recordNo)
{
    const std::string text = std::to_string(value);
    // The length includes the minus sign: with nine characters 999999999 and -99999999 fit, while
    // -100000000 has ten and fails.
    if (text.size() > N) FailWidth(fileName, recordNo, text);
    field.SetRightText(text);
}

// A water amount in its eight characters: "0.0" (general) or the general
// text, fitted to the field.
std::string WaterText(double value, bool general, const std::string& fileName, int32_t recordNo)
{
    // With one decimal, 999999.9 just fills the eight characters and 1000000.0 has nine. When no
    // text comes back, the message shows the value in the format that was asked for.
    const auto text = recordfield::FitNumberText(value, kWaterWidth, general ? "" : "0.0");
    if (!text) FailWidth(fileName, recordNo, general ? NumberText(value) : FormatNumber(value, "0.0"));
    return *text;
}

// Zero is a sign of its own. In Accumulate a zero load beside a positive one therefore counts as
// unlike, and the larger amount decides.
int Sign(int64_t v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Shift-JIS forms of the listings' fixed texts, converted once.
struct ListingTexts {
    std::string Ji = cp932::ToSjis("時");
    std::string ShituColumns = cp932::ToSjis(
        "\tｶﾞﾗｽ透過\tｶﾞﾗｽ通過\t外壁\t内壁\t地下壁・土間床\t照明\t人体顕熱\t人体潜熱\t機器\t蓄熱\t室内合計\t外気顕熱"
        "\t外気潜熱\t外気合計\t合計");
    std::string DayHeading[2] = {cp932::ToSjis("［冷房］"), cp932::ToSjis("［暖房］")};
    std::string KeitouColumns = cp932::ToSjis("冷房\t室内合計\t外気合計\t合計\t\t暖房\t室内合計\t外気合計\t合計");
    std::string NetugenColumns = cp932::ToSjis("冷房\t合計\t\t暖房\t合計");
};

const ListingTexts& Texts()
{
    static const ListingTexts texts;
    return texts;
}

}  // namespace

void WriteListingPlanLine(LoadListing& listing, int plan)
{
    listing.Text("［プラン:").Number(plan).Text("］").EndLine();
}

std::string ListingKeitouLabel(int floorFrom, int position)
{
    // Skips the first character, takes the next four and trims blanks at both ends; nothing but
    // blanks gives an empty label. substr needs at least one character in the text, otherwise it
    // throws.
    std::string text = GetShituNoText(int16_t(floorFrom), int16_t(position)).substr(1, 4);
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

void WriteKeitouListingHeading(LoadListing& listing, int floorFrom, int position)
{
    listing.Text("［系統番号: " + ListingKeitouLabel(floorFrom, position) + "］").EndLine();
    listing.Sjis(Texts().KeitouColumns).EndLine();
}

void WriteNetugenListingHeading(LoadListing& listing, int netugen)
{
    listing.Text(netugen == 0 ? "［メイン］" : "［サブ］").EndLine();
    listing.Sjis(Texts().NetugenColumns).EndLine();
}

void WriteListingHour(LoadListing& listing, int hour)
{
    listing.Number(hour).Sjis(Texts().Ji);
}

int32_t Maxfuka1RecordNo(int floorId, int shituNo)
{
    // Floor 2, room 15 gives record 1015. Numbers stay distinct only while room numbers span less
    // than one step of 500: floor 2, room 501 would share record 1501 with floor 3, room 1.
    return 500 * floorId + shituNo;
}

Maxfuka1Record MakeMaxfuka1Record(const ShituFukaResult& result, const std::string& fileName, int32_t recordNo)
{
    Maxfuka1Record record;
    for (int k = 0; k < 2; ++k) {
        const ShituFukaBlock& block = result[k];
        const int p = block.SaidaiJikoku;
        // The hour is used as an index into the 24 hourly entries just below, so it has to be
        // checked first.
        if (p < 0 || p > 23)
            modCalcFuka::Fail(RuntimeError::OutOfRange, fileName + " レコード " + std::to_string(recordNo));
        const JikokuFuka& j = block.Jikoku[std::size_t(p)];
        FukaValues& v = record.ReiDan[k].Fuka;
        PutLoad(v.ShitunaiKennetu, j.ShitunaiKennetu, fileName, recordNo);
        PutLoad(v.ShitunaiGoukei, j.ShitunaiGoukei, fileName, recordNo);
        PutLoad(v.GaikiKennetu, j.GaikiKennetu, fileName, recordNo);
        PutLoad(v.GaikiGoukei, j.GaikiGoukei, fileName, recordNo);
        PutLoad(v.Goukei, j.Goukei, fileName, recordNo);
        v.KashituRyou.SetRightText(WaterText(j.KashituRyou, false, fileName, recordNo));
        record.ReiDan[k].SaidaiJikoku.SetInt(p);
    }
    return record;
}

void WriteShituResult(int16_t maxfuka1File, const std::string& fileName, int floorId, int shituNo,
                      const ShituFukaResult& result, const std::string& floorLabel, const std::string& name,
                      LoadListing& listing)
{
    const int32_t recordNo = Maxfuka1RecordNo(floorId, shituNo);
    // The record is built completely before it is put, so a value too wide fails with neither the
    // record nor the listing section of this room written.
    PutMaxfuka1Rec(maxfuka1File, recordNo, MakeMaxfuka1Record(result, fileName, recordNo));

    WriteShituListing(listing, floorLabel, name, result);
}

void WriteShituListing(LoadListing& listing, const std::string& floorLabel, const std::string& name,
                       const ShituFukaResult& result)
{
    const ListingTexts& t = Texts();
    listing.Text("［室: " + floorLabel + " - " + name + "］").EndLine();
    for (int k = 0; k < 2; ++k) {
        listing.Sjis(t.DayHeading[k]).EndLine();
        listing.Sjis(t.ShituColumns).EndLine();
        for (int h = 0; h < 24; ++h) {
            const JikokuFuka& j = result[k].Jikoku[std::size_t(h)];
            listing.Number(h).Sjis(t.Ji);
            // The order has to follow the captions in ShituColumns, which are one fixed text; a
            // component moved or added here needs the same change there.
            for (int32_t v : {j.GlassNissya, j.GlassKantuu, j.Gaiheki, j.Naiheki, j.ChikaDoma, j.Syoumei,
                              j.JintaiKennetu, j.JintaiSennetu, j.Kiki, j.Chikunetu, j.ShitunaiGoukei, j.GaikiKennetu,
                              j.GaikiSennetu, j.GaikiGoukei, j.Goukei})
                listing.Tab().Number(v);
            listing.EndLine();
        }
    }
    listing.EndLine();
}

// ---- KeitouShuukei ------------------------------------------------------------

KeitouShuukei::KeitouShuukei(const NetuFukaInput& input, int plan)
    : input_(input),
      plan_(plan),
      fileName_(GetPlanFileName("MAXFUKA2.WK", plan)),
      humidifier_(input.KuucyouSystem[std::size_t(plan - 1)][0].KashitukiHoushiki.Int()),
      sums_(std::size_t(LoadResultRecords::Maxfuka2Keitou(kFloorGroups - 1, kKeitouPerGroup) + 1))
{
}

// Finds the system in this plan and returns the index of its entry in sums_. A result of -1 has
// two meanings, told apart by `system`: it is left alone when no such system is found, but set
// when the system is of KikiKubun 4, which takes no load itself. AddShitu relies on that
// difference.
int KeitouShuukei::Target(int floorId, int keitouId, const KeitouData** system, int* systemFloorId,
                          int* systemStoreys) const
{
    const int f = FindFloorIndex(input_.Floor, floorId);
    const int pos = FindKeitou(input_.Floor, plan_, f, keitouId);
    if (pos < 0) return -1;
    const KeitouData& s = input_.Floor[std::size_t(f)].KeitouList[std::size_t(plan_ - 1)][std::size_t(pos)];
    *system = &s;
    *systemFloorId = input_.Floor[std::size_t(f)].FloorID;
    *systemStoreys = std::max<int>(1, input_.Floor[std::size_t(f)].FloorCount);
    if (s.KikiKubun == 4) return -1;
    // sums_ is sized for floor group 20 and KeitouID 10, so numbers outside 0..20 and 1..10 must
    // fail here before they are turned into an index.
    if (*systemFloorId < 0 || *systemFloorId >= kFloorGroups || s.KeitouID < 1 || s.KeitouID > kKeitouPerGroup)
        modCalcFuka::Fail(RuntimeError::OutOfRange, "プラン" + std::to_string(plan_) + " 系統 " +
                                                        ListingKeitouLabel(input_.Floor[std::size_t(f)].FloorFrom, pos + 1));
    return LoadResultRecords::Maxfuka2Keitou(*systemFloorId, s.KeitouID);
}

void KeitouShuukei::AddShitu(const ShituKeitouData& a, const ShituFukaResult& result, int storeys)
{
    // The room becomes a single part, and `ends` keeps its default {0, 0}: the same results serve
    // the top, the lowest and a middle storey.
    AddShitu(a, {{storeys, result}});
}

void KeitouShuukei::AddShitu(const ShituKeitouData& a, const std::vector<std::pair<int, ShituFukaResult>>& parts,
                             std::array<int, 2> ends)
{
    // An empty `parts` fails here as well, since no position is below a size of 0.
    for (int e : ends)
        if (e < 0 || std::size_t(e) >= parts.size()) modCalcFuka::Fail(RuntimeError::OutOfRange, "階の位置 " + std::to_string(e));
    // The storeys of a part later serve as key of Sum::Rooms and as weight in RecordHour. A weight
    // of 0 would lose the part's load without a message, and a negative one would subtract it.
    for (const auto& part : parts)
        if (part.first < 1) modCalcFuka::Fail(RuntimeError::OutOfRange, "階数 " + std::to_string(part.first));
    // A total heat exchanger anywhere on the room's outdoor-air path reduces its outdoor air.
    constexpr int32_t kZennetu = kKeiroZennetu | kKeiroKuucyoukiJizen | kKeiroKuucyoukiZennetu | kKeiroGaicyoukiJizen |
                                 kKeiroGaicyoukiZennetu | kKeiroShituZennetu;
    const int32_t flags = GetGaikiKeiro(input_.Floor, plan_, a.KuucyoukiKeitouFloorID, a.KuucyoukiKeitouID,
                                        a.GaicyoukiKeitouFloorID, a.GaicyoukiKeitouID);
    std::array<double, 2> ratio{};
    // Index k follows the result blocks, so cooling and heating each have their own ratio.
    for (std::size_t k = 0; k < 2; ++k) ratio[k] = (flags & kZennetu) ? input_.ZennetuKoukanKouritu[k] : 0.0;
    auto reduce = [&ratio](ShituFukaResult r) {
        for (std::size_t k = 0; k < 2; ++k) {
            for (JikokuFuka& j : r[k].Jikoku) {
                // A ratio of 0 leaves a whole load as it is.
                if (ratio[k] != 0) {
                    j.GaikiKennetu = modCalcFuka::ApplyGenshouRitu(j.GaikiKennetu, ratio[k]);
                    j.GaikiSennetu = modCalcFuka::ApplyGenshouRitu(j.GaikiSennetu, ratio[k]);
                }
                // The totals are rebuilt from their parts even at a ratio of 0, so the record's
                // sums agree with the reduced parts. The lambda works on its own copy, and the
                // indoor load is not reduced.
                j.GaikiGoukei = j.GaikiKennetu + j.GaikiSennetu;
                j.Goukei = j.ShitunaiGoukei + j.GaikiGoukei;
            }
        }
        return r;
    };
    Parts reducedParts;
    for (const auto& part : parts) reducedParts.emplace_back(part.first, reduce(part.second));

    // The room's AC unit, the system treating the unit's outdoor air, the room's outdoor-air system.
    const KeitouData* unit = nullptr;
    int unitFloor = 0, unitStoreys = 1;
    const int first = Target(a.KuucyoukiKeitouFloorID, a.KuucyoukiKeitouID, &unit, &unitFloor, &unitStoreys);
    if (first >= 0) AddTo(first, *unit, unitFloor, unitStoreys, a, reducedParts, ends, ratio);
    // The test is on the pointer, not on `first`: a unit of KikiKubun 4 gives -1 and receives
    // nothing, yet the room must still reach the system that treats the unit's outdoor air.
    if (unit) {
        const KeitouData* next = nullptr;
        int nextFloor = 0, nextStoreys = 1;
        const int second = Target(unit->GaicyouFloorID, unit->GaicyouKeitouID, &next, &nextFloor, &nextStoreys);
        if (second >= 0) AddTo(second, *next, nextFloor, nextStoreys, a, reducedParts, ends, ratio);
    }
    const KeitouData* outdoor = nullptr;
    int outdoorFloor = 0, outdoorStoreys = 1;
    const int third =
        Target(a.GaicyoukiKeitouFloorID, a.GaicyoukiKeitouID, &outdoor, &outdoorFloor, &outdoorStoreys);
    if (third >= 0) AddTo(third, *outdoor, outdoorFloor, outdoorStoreys, a, reducedParts, ends, ratio);
}

// Adds the room to one system in two ways: to Rooms, from which the system's record and the heat
// source are built, and, on a row of several storeys, to Storey, from which WriteStorey picks the
// storey that needs the most. `index` is also the record number in messages.
void KeitouShuukei::AddTo(int index, const KeitouData& s, int systemFloorId, int systemStoreys,
                          const ShituKeitouData& a, const Parts& reducedParts, std::array<int, 2> ends,
                          const std::array<double, 2>& ratio)
{
    Sum& sum = sums_[std::size_t(index)];
    sum.Touched = true;
    sum.Storeys = systemStoreys;
    // Rooms whose rows have the same number of storeys share one entry; the map's [] starts a new
    // one with all sums at 0.
    for (const auto& part : reducedParts) Accumulate(s, systemFloorId, a, part.second, ratio, index, sum.Rooms[part.first]);
    // On a row of one storey the record already is that storey, so nothing is kept apart.
    if (systemStoreys > 1) {
        int roomStoreys = 0;
        for (const auto& part : reducedParts) roomStoreys += part.first;
        // v is 0 for the top storey, 1 for the lowest and 2 for a middle one, which exists only
        // from three storeys up.
        for (int v = 0; v < (systemStoreys > 2 ? 3 : 2); ++v) {
            for (std::size_t i = 0; i < reducedParts.size(); ++i) {
                const int count = reducedParts[i].first;
                // Example: a room of one part and 2 storeys in a system of 4 goes under key 2, and
                // RecordHour then counts it 2 / 4 times on each of the storeys looked at.
                if (roomStoreys != systemStoreys) {
                    // Spread over the system's storeys as in its record.
                    Accumulate(s, systemFloorId, a, reducedParts[i].second, ratio, index, sum.Storey[v][count]);
                    continue;
                }
                // A room of as many storeys as the system's row: storey by storey.
                const int endsHere = (int(i) == ends[0]) + (int(i) == ends[1]);
                const bool holds = v == 0 ? int(i) == ends[0] : v == 1 ? int(i) == ends[1] : count > endsHere;
                if (!holds) continue;
                // The key is the system's storey count, not the part's own, so RecordHour weighs
                // the room s / s, that is once: on this single storey it stands in full.
                Accumulate(s, systemFloorId, a, reducedParts[i].second, ratio, index, sum.Storey[v][systemStoreys]);
                // One part per storey: without leaving the loop, several middle parts would all be
                // added to the same storey.
                break;
            }
        }
    }
    // What a rewrite after every room would meet: a field too wide now fails now.
    for (int k = 0; k < 2; ++k)
        for (int h = 0; h < 24; ++h) {
            // The check looks at the values the record would hold, after the r / s shares, because
            // the raw sums in Rooms are not what gets written.
            const HourSum R = RecordHour(sum, k, h);
            for (int64_t v : {R.ShitunaiKennetu, R.ShitunaiGoukei, R.GaikiKennetu, R.GaikiGoukei, R.Goukei})
                if (v > kLoadMax || v < kLoadMin) FailWidth(fileName_, index, std::to_string(v));
        }
}

void KeitouShuukei::Accumulate(const KeitouData& s, int systemFloorId, const ShituKeitouData& a,
                               const ShituFukaResult& reduced, const std::array<double, 2>& ratio, int index, Days& rooms) const
{
    // A counts the outdoor side of a room, B the indoor side and C both. A belongs to KikiKubun 3,
    // B to a unit whose outdoor-air path carries one of the two flags tested below, and C to the
    // rest.
    enum class Rule { A, B, C } rule = Rule::C;
    if (s.KikiKubun == 3) {
        rule = Rule::A;
    } else {
        const int32_t f = GetGaikiKeiro(input_.Floor, plan_, systemFloorId, s.KeitouID, a.GaicyoukiKeitouFloorID,
                                        a.GaicyoukiKeitouID);
        if (f & (kKeiroGaicyouki | kKeiroGaicyoukiGaicyou)) rule = Rule::B;
    }
    for (int k = 0; k < 2; ++k) {
        for (int h = 0; h < 24; ++h) {
            const JikokuFuka& r = reduced[std::size_t(k)].Jikoku[std::size_t(h)];
            HourSum& S = rooms[std::size_t(k)][std::size_t(h)];
            switch (rule) {
            case Rule::A:
                // Loads of like sign stay with their own side. Unlike ones offset each other, and
                // the larger side carries the difference: indoor 500 with outdoor -800 gives -300
                // here and nothing under B, while indoor 800 with outdoor -500 gives nothing here
                // and 300 under B. Equal opposite amounts cancel and neither side adds anything.
                if (Sign(r.ShitunaiGoukei) == Sign(r.GaikiGoukei)) {
                    S.GaikiKennetu += r.GaikiKennetu;
                    S.GaikiGoukei += r.GaikiGoukei;
                    S.Set |= kSetGaikiKennetu | kSetGaikiGoukei;
                } else if (std::llabs(r.GaikiGoukei) > std::llabs(r.ShitunaiGoukei)) {
                    // Widened first so that the addition itself runs in 64 bits.
                    S.GaikiKennetu += int64_t(r.ShitunaiKennetu) + r.GaikiKennetu;
                    S.GaikiGoukei += int64_t(r.ShitunaiGoukei) + r.GaikiGoukei;
                    S.Set |= kSetGaikiKennetu | kSetGaikiGoukei;
                }
                if (s.KashitukiFLG) {
                    // The running sum is brought to tenths, not the room's amount, so the last
                    // digit can depend on the order in which rooms are added.
                    S.KashituRyou = modCalcFuka::ToTenths(
                        S.KashituRyou +
                        modCalcFuka::CalcKashituRyou(r.KashituRyou, 3, humidifier_, ratio[std::size_t(k)]));
                    S.Set |= kSetKashituRyou;
                }
                break;
            case Rule::B:
                // The mirror image of rule A with indoor and outdoor exchanged; water is not
                // counted under this rule.
                if (Sign(r.GaikiGoukei) == Sign(r.ShitunaiGoukei)) {
                    S.ShitunaiKennetu += r.ShitunaiKennetu;
                    S.ShitunaiGoukei += r.ShitunaiGoukei;
                    S.Set |= kSetShitunaiKennetu | kSetShitunaiGoukei;
                } else if (std::llabs(r.ShitunaiGoukei) > std::llabs(r.GaikiGoukei)) {
                    S.ShitunaiKennetu += int64_t(r.GaikiKennetu) + r.ShitunaiKennetu;
                    S.ShitunaiGoukei += int64_t(r.GaikiGoukei) + r.ShitunaiGoukei;
                    S.Set |= kSetShitunaiKennetu | kSetShitunaiGoukei;
                }
                break;
            case Rule::C:
                // No offsetting by sign here: both sides keep their own load, and they meet only
                // in Goukei.
                S.ShitunaiKennetu += r.ShitunaiKennetu;
                S.ShitunaiGoukei += r.ShitunaiGoukei;
                S.GaikiKennetu += r.GaikiKennetu;
                S.GaikiGoukei += r.GaikiGoukei;
                S.Set |= kSetShitunaiKennetu | kSetShitunaiGoukei | kSetGaikiKennetu | kSetGaikiGoukei;
                if (s.KashitukiFLG) {
                    S.KashituRyou = modCalcFuka::ToTenths(
                        S.KashituRyou +
                        modCalcFuka::CalcKashituRyou(r.KashituRyou, s.KikiKubun, humidifier_, ratio[std::size_t(k)]));
                    S.Set |= kSetKashituRyou;
                }
                break;
            }
            // Done for each hour even when the rule added nothing, so a system that received a
            // room has a total in all its hours, 0 included.
            S.Goukei = S.ShitunaiGoukei + S.GaikiGoukei;
            S.Set |= kSetGoukei;
            // A water amount too wide for its field loses its decimal now, as a rewrite would.
            if (S.KashituRyou >= 999999.95 || S.KashituRyou <= -99999.95)
                S.KashituRyou = Val(WaterText(S.KashituRyou, false, fileName_, index));
        }
    }
}

// Weighs each entry of Rooms with r / s and rounds the loads to whole numbers. Example: on a
// system row of 4 storeys, rooms of the same row sum to 1000 and a room of a 2-storey row has 301.
// 4 * 1000 + 2 * 301 = 4602, and (4602 + 2) / 4 gives 1151 for the exact 1150.5; the same loads
// negative give -1151.
KeitouShuukei::HourSum KeitouShuukei::RecordHour(const Sum& sum, int k, int h)
{
    // Rooms of the system's own row alone: their plain sum, water and all.
    if (sum.Rooms.size() == 1 && sum.Rooms.begin()->first == sum.Storeys)
        return sum.Rooms.begin()->second[std::size_t(k)][std::size_t(h)];
    const int64_t s = sum.Storeys;
    // Nearest whole watt, halves away from zero.
    auto share = [s](int64_t n) { return n >= 0 ? (n + s / 2) / s : -((-n + s / 2) / s); };
    int64_t sk = 0, sg = 0, gk = 0, gg = 0;
    HourSum out;
    // The weighted loads are summed first and divided once at the end; rounding each entry by
    // itself would let the errors add up.
    for (const auto& [r, days] : sum.Rooms) {
        const HourSum& p = days[std::size_t(k)][std::size_t(h)];
        sk += r * p.ShitunaiKennetu;
        sg += r * p.ShitunaiGoukei;
        gk += r * p.GaikiKennetu;
        gg += r * p.GaikiGoukei;
        out.KashituRyou += double(r) * p.KashituRyou;
        out.Set |= p.Set;
    }
    out.ShitunaiKennetu = share(sk);
    out.ShitunaiGoukei = share(sg);
    out.GaikiKennetu = share(gk);
    out.GaikiGoukei = share(gg);
    // Taken from the two rounded parts so that the record adds up. Two shares of 0.5 become 1 and
    // 1 with a total of 2, where sharing the total directly would give 1.
    out.Goukei = out.ShitunaiGoukei + out.GaikiGoukei;
    // Not rounded here; WaterText brings it to one decimal when ToRecord writes it.
    out.KashituRyou /= double(s);
    return out;
}

void KeitouShuukei::ToRecord(const Sum& sum, int32_t recordNo, const std::string& fileName,
                             Maxfuka2Record& record) const
{
    ClearRecord(record);
    for (int k = 0; k < 2; ++k) {
        // Starting at 0 with a strict comparison, the earliest of equal peaks wins, and a day
        // without an hour above 0 gets peak hour 0.
        int64_t peak = 0;
        int peakHour = 0;
        for (int h = 0; h < 24; ++h) {
            const HourSum S = RecordHour(sum, k, h);
            FukaValues& v = record.ReiDan[k].Jikoku[h];
            // A field whose bit is missing keeps what ClearRecord put there.
            if (S.Set & kSetShitunaiKennetu) PutLoad(v.ShitunaiKennetu, S.ShitunaiKennetu, fileName, recordNo);
            if (S.Set & kSetShitunaiGoukei) PutLoad(v.ShitunaiGoukei, S.ShitunaiGoukei, fileName, recordNo);
            if (S.Set & kSetGaikiKennetu) PutLoad(v.GaikiKennetu, S.GaikiKennetu, fileName, recordNo);
            if (S.Set & kSetGaikiGoukei) PutLoad(v.GaikiGoukei, S.GaikiGoukei, fileName, recordNo);
            if (S.Set & kSetGoukei) PutLoad(v.Goukei, S.Goukei, fileName, recordNo);
            if (S.Set & kSetKashituRyou)
                v.KashituRyou.SetRightText(WaterText(S.KashituRyou, false, fileName, recordNo));
            if (S.Goukei > peak) {
                peak = S.Goukei;
                peakHour = h;
            }
        }
        record.ReiDan[k].SaidaiJikoku.SetInt(peakHour);
    }
}

void KeitouShuukei::WriteStorey(int16_t file, const std::string& fileName, const Sum& sum, const Maxfuka2Record& mean,
                                int32_t recordNo) const
{
    Maxfuka2Record most, storey;
    ClearRecord(most);
    std::array<double, 2> best{};
    std::array<bool, 2> found{};
    for (const std::map<int, Days>& rooms : sum.Storey) {
        // The middle entry stays empty on rows of two storeys.
        if (rooms.empty()) continue;
        // Each storey is wrapped as a Sum of its own with the system's storey count, so ToRecord
        // applies the same shares and rounding as for the system's record and the two can be
        // compared.
        Sum view;
        view.Touched = true;
        view.Storeys = sum.Storeys;
        view.Rooms = rooms;
        ToRecord(view, recordNo, fileName, storey);
        for (std::size_t k = 0; k < 2; ++k) {
            const Maxfuka2Day& day = storey.ReiDan[k];
            const double peak = day.Jikoku[day.SaidaiJikoku.Int()].Goukei.Value();
            // Each season is chosen by itself, so `most` may join the cooling day of the top
            // storey with the heating day of the lowest. `found` admits the first storey whatever
            // its peak; on equal peaks the earlier one stays, in the order top, lowest, middle.
            if (!found[k] || peak > best[k]) {
                found[k] = true;
                best[k] = peak;
                most.ReiDan[k] = day;
            }
        }
    }
    // Storeys alike need what the mean storey needs: nothing to add.
    bool more = false;
    // Peaks are compared as read back from the record fields. One season above the mean is enough,
    // and the record then carries both seasons.
    for (std::size_t k = 0; k < 2; ++k) {
        const Maxfuka2Day& day = mean.ReiDan[k];
        more = more || (found[k] && best[k] > day.Jikoku[day.SaidaiJikoku.Int()].Goukei.Value());
    }
    if (more) PutMaxfuka2Rec1(file, recordNo, most);
}

// Runs in order through the systems, the heat-source totals and the heat-source listing. System
// records are put as the first pass goes along, so a failure while totalling the heat sources
// leaves them already written. Netugen() has its values only after this.
void KeitouShuukei::Write(int16_t file, const std::string& fileName, LoadListing& keitouListing,
                          LoadListing& netugenListing)
{
    const ListingTexts& t = Texts();
    const std::size_t p = std::size_t(plan_ - 1);

    // The systems' records, and the system listing in floor-table order.
    WriteListingPlanLine(keitouListing, plan_);
    Maxfuka2Record record;
    for (const FloorData& floor : input_.Floor) {
        const std::vector<KeitouData>& list = floor.KeitouList[p];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const KeitouData& s = list[i];
            if (s.KikiKubun == 4) continue;
            const int32_t recordNo = LoadResultRecords::Maxfuka2Keitou(floor.FloorID, s.KeitouID);
            // An index outside sums_ is treated as a system without load, since Target lets
            // nothing be added there.
            const Sum* sum =
                recordNo >= 0 && std::size_t(recordNo) < sums_.size() ? &sums_[std::size_t(recordNo)] : nullptr;
            if (sum && sum->Touched) {
                ToRecord(*sum, recordNo, fileName, record);
                PutMaxfuka2Rec1(file, recordNo, record);
                if (sum->Storeys > 1)
                    WriteStorey(file, fileName, *sum, record,
                                LoadResultRecords::Maxfuka2KeitouStorey(floor.FloorID, s.KeitouID));
            } else {
                // `record` is reused from system to system; without clearing it, a system without
                // load would list the figures of the one before. No record is put for it.
                ClearRecord(record);
            }
            WriteKeitouListingHeading(keitouListing, floor.FloorFrom, int(i) + 1);
            for (int h = 0; h < 24; ++h) {
                for (int k = 0; k < 2; ++k) {
                    const FukaValues& v = record.ReiDan[k].Jikoku[h];
                    // Leaves an empty column between cooling and heating, matching the doubled tab
                    // in KeitouColumns.
                    if (k == 1) keitouListing.Tab().Tab();
                    keitouListing.Number(h).Sjis(t.Ji);
                    keitouListing.Tab().Number(v.ShitunaiGoukei.Value());
                    keitouListing.Tab().Number(v.GaikiGoukei.Value());
                    keitouListing.Tab().Number(v.Goukei.Value());
                }
                keitouListing.EndLine();
            }
            keitouListing.EndLine();
        }
    }

    // The heat sources: every room of every system times its own row's
    // storeys (a system's record times its row's when all its rooms are of it).
    struct Total {
        bool Set = false;
        std::array<std::array<HourSum, 24>, 2> Hour{};
    } totals[2];
    const Days blank{};
    for (const FloorData& floor : input_.Floor) {
        const std::vector<KeitouData>& list = floor.KeitouList[p];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const KeitouData& s = list[i];
            // Applies to each system in the plan's lists, including those of KikiKubun 4 and those
            // without load, because the number is used as an index below.
            if (s.NetugenSystemNo != 1 && s.NetugenSystemNo != 2)
                modCalcFuka::Fail(RuntimeError::OutOfRange, "プラン" + std::to_string(plan_) + " 系統 " +
                                                                ListingKeitouLabel(floor.FloorFrom, int(i) + 1) + " の熱源 " +
                                                                std::to_string(s.NetugenSystemNo));
            const int32_t recordNo = LoadResultRecords::Maxfuka2Keitou(floor.FloorID, s.KeitouID);
            const Sum* sum = s.KikiKubun != 4 && recordNo >= 0 && std::size_t(recordNo) < sums_.size() &&
                                     sums_[std::size_t(recordNo)].Touched
                                 ? &sums_[std::size_t(recordNo)]
                                 : nullptr;
            // Built from the unrounded sums in Rooms, not from the record. A room of a 1-storey
            // row with 1000 in a system of 3 storeys shows 333 in the record, and three times that
            // is 999; here it counts 1 * 1000.
            std::vector<std::pair<int64_t, const Days*>> parts;
            if (sum)
                for (const auto& [storeys, days] : sum->Rooms) parts.emplace_back(storeys, &days);
            else
                parts.emplace_back(floor.FloorCount, &blank);
            Total& T = totals[s.NetugenSystemNo - 1];
            const int32_t totalNo = s.NetugenSystemNo;
            // Set even when the system adds only zeros; the heat source's record then holds
            // written zeros instead of cleared fields.
            T.Set = true;
            for (const auto& part : parts) {
                const int64_t m = part.first;
                for (int k = 0; k < 2; ++k) {
                    for (int h = 0; h < 24; ++h) {
                        const HourSum& S = (*part.second)[std::size_t(k)][std::size_t(h)];
                        HourSum& H = T.Hour[std::size_t(k)][std::size_t(h)];
                        auto add = [&](int64_t& into, int64_t value) {
                            // The width is tested after each addition, so a running total that
                            // grows too wide fails even if later rooms of opposite sign would
                            // bring it back.
                            into = m * value + into;
                            const std::string text = std::to_string(into);
                            if (text.size() > kLoadWidth) FailWidth(fileName, totalNo, text);
                        };
                        add(H.ShitunaiKennetu, S.ShitunaiKennetu);
                        add(H.ShitunaiGoukei, S.ShitunaiGoukei);
                        add(H.GaikiKennetu, S.GaikiKennetu);
                        add(H.GaikiGoukei, S.GaikiGoukei);
                        // The running amount passes through its field text and back each time, so
                        // the sum goes on from what the field could hold, not from the full
                        // double.
                        H.KashituRyou =
                            Val(WaterText(double(m) * S.KashituRyou + H.KashituRyou, true, fileName, totalNo));
                        // Only the final value of this total is checked for width, by PutLoad
                        // further down.
                        H.Goukei = H.ShitunaiGoukei + H.GaikiGoukei;
                    }
                }
            }
        }
    }
    for (int n = 0; n < 2; ++n) {
        Maxfuka2Record& r = netugen_[std::size_t(n)];
        ClearRecord(r);
        if (totals[n].Set) {
            const int32_t totalNo = n + 1;
            for (int k = 0; k < 2; ++k) {
                int64_t peak = 0;
                int peakHour = 0;
                for (int h = 0; h < 24; ++h) {
                    const HourSum& H = totals[n].Hour[std::size_t(k)][std::size_t(h)];
                    FukaValues& v = r.ReiDan[k].Jikoku[h];
                    PutLoad(v.ShitunaiKennetu, H.ShitunaiKennetu, fileName, totalNo);
                    PutLoad(v.ShitunaiGoukei, H.ShitunaiGoukei, fileName, totalNo);
                    PutLoad(v.GaikiKennetu, H.GaikiKennetu, fileName, totalNo);
                    PutLoad(v.GaikiGoukei, H.GaikiGoukei, fileName, totalNo);
                    PutLoad(v.Goukei, H.Goukei, fileName, totalNo);
                    v.KashituRyou.SetRightText(WaterText(H.KashituRyou, true, fileName, totalNo));
                    if (H.Goukei > peak) {
                        peak = H.Goukei;
                        peakHour = h;
                    }
                }
                r.ReiDan[k].SaidaiJikoku.SetInt(peakHour);
            }
        }
        // Both records are put each time; a heat source that no system names gets a cleared one.
        PutMaxfuka2Rec2(file, LoadResultRecords::NetugenMain + n, r);
    }

    // The heat-source listing: the defined heat sources, their totals as stored.
    WriteListingPlanLine(netugenListing, plan_);
    for (int n = 0; n < 2; ++n) {
        // The listing goes by whether the heat source is defined, not by load: a defined one
        // without systems still gets its heading and 24 lines.
        if (input_.NetugenSystem[p][std::size_t(n)].NetugenSystemKubunID.Int() == 0) continue;
        WriteNetugenListingHeading(netugenListing, n);
        const Maxfuka2Record& r = netugen_[std::size_t(n)];
        for (int h = 0; h < 24; ++h) {
            // The field's bytes go out as stored, padding included, whereas the system listing
            // prints the values as numbers.
            netugenListing.Number(h).Sjis(t.Ji).Tab().Sjis(r.ReiDan[0].Jikoku[h].Goukei.Bytes());
            netugenListing.Tab().Tab();
            netugenListing.Number(h).Sjis(t.Ji).Tab().Sjis(r.ReiDan[1].Jikoku[h].Goukei.Bytes());
            netugenListing.EndLine();
        }
        netugenListing.EndLine();
    }
}
