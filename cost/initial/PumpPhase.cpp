#include "cost/initial/PumpPhase.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/loads/LoadRecords.h"
#include "core/modVrkBukkenUtilities.h"
#include "cost/initial/BuzaiEntries.h"
#include "cost/initial/PhaseSources.h"
#include "cost/initial/clsInitialBuzai.h"

#include <utility>

namespace initialcost {

namespace {

using modCalcFuka::Fail;

// Water-gauge metres of a friction loss in kPa.
constexpr double kKPaPerMetre = 9.81;
// Pressure margin of every pump (m) besides the joints' and valves' share.
constexpr double kMargin = 5;

}  // namespace

double PumpPhase::Keisuu(int id) { return src_.Keisuu(id); }

int32_t PumpPhase::Flow(double load, const std::string& what)
{
    return CalcMizuRyuuryou(modCalcFuka::ToLong(load, what), CInt(Keisuu(101)));
}

// The tower circuit carries the heat the tower rejects, as the tower phase
// sizes the towers: the cooling load times the cooling factor, at the
// tower's water temperature difference.
int32_t PumpPhase::CoolingWaterFlow(double load)
{
    const bool absorption = data_.NetugenKikiCode[0].compare(0, 4, "0000") == 0;
    return CalcReikyakusuiRyuuryou(load, Keisuu(absorption ? 110 : 109), Keisuu(absorption ? 108 : 107));
}

// The heights of the storeys from the lower of a and b up to the upper one
// (storey 0 above the top).
double PumpPhase::Heights(int a, int b) const { return data_.SumKaidaka(a, b); }

int PumpPhase::SourceFloorStorey(int source) const
{
    const NetugenSystemRecord& s = data_.NetugenSystem[std::size_t(data_.CurrentSystem - 1)];
    const int f = data_.GetFloorIndex(CInt(s.Source[source].Secchi.SecchiFloorID.Value()));
    return data_.Floors[std::size_t(f)].FloorFrom;
}

void PumpPhase::CalcPump(int type, const std::vector<Haikan>& haikan)
{
    if (type == 2 || type == 5) return;
    const int sys = data_.CurrentSystem;
    const NetugenSystemRecord& s = data_.NetugenSystem[std::size_t(sys - 1)];
    // A sub system combined with the main one shares the main's piping groups.
    const std::size_t list = sys == 2 && s.SubRiyouKeitai.Value() != 0 ? 0 : std::size_t(sys - 1);
    static const Haikan kNoGroups;
    const Haikan& groups = list < haikan.size() ? haikan[list] : kNoGroups;
    std::array<double, 2> loss{};
    for (int d = 0; d < 2; ++d)
        for (const auto& item : groups.Item)
            if (item[std::size_t(d)] > loss[std::size_t(d)]) loss[std::size_t(d)] = item[std::size_t(d)];

    const double c204 = Keisuu(204);
    const bool twoPump = s.PumpHoushiki.Value() != 0;
    // A tank that stores nothing leaves the plant as it is without one.
    const bool storage = s.ChikunetusouTypeID.Value() != 0 && !data_.TankStoresNothing;
    // A tank charged for cooling only leaves the heating circuit as it is
    // without one.
    const bool storedHeating = storage && s.ChikunetuReiDanKubun.Value() != 1;
    const InitialWorkData::FukaPair& peak = data_.NetugenFuka[std::size_t(sys - 1)];
    const InitialWorkData::FukaPair& mean = data_.NetugenFukaAve[std::size_t(sys - 1)];
    const auto position = [&](int c) { return CInt(s.Source[c].Secchi.SecchiIchiID1.Value()); };
    // One-pump circuits pump through the worst piping group's loss.
    const auto lossHead = [&](int d) { return loss[std::size_t(d)] / kKPaPerMetre * c204 + kMargin; };
    const double fixedHead = c204 + kMargin;
    // The storeys from the lowest one up to the cooling source's floor, and
    // up to the top floor (the lowest storey itself counted: the storey below
    // it holds no floor, except storey 0, which would wrap to the roof).
    const auto storageHeight = [&] { return Heights(SourceFloorStorey(0), data_.FloorRange[0]); };
    const std::string& cooling = data_.NetugenKikiCode[0];
    const std::string& heating = data_.NetugenKikiCode[1];

    // Unit pumps.
    if (type == 1) {
        const bool oneSource = s.Source[0].NetugenSystemID.Value() == s.Source[1].NetugenSystemID.Value();
        for (int c = 0; c < (oneSource ? 1 : 2); ++c) {
            Pump p;
            const bool stored = c == 0 ? storage : storedHeating;
            const std::string family = oneSource ? "0103" : c == 0 ? "0101" : "0102";
            p.Code = family + (stored ? "02" : twoPump ? "01" : "00");
            p.Pipe = oneSource ? "040002" : c == 0 ? "040000" : "040001";
            p.Units = data_.NetugenKikiCode[std::size_t(c)];
            p.Load = (stored ? mean : peak)[std::size_t(c)].Goukei;
            p.Head = stored ? fixedHead + storageHeight() : twoPump ? fixedHead : lossHead(c);
            p.Position = position(c);
            AddUnitPumps(p);
        }
    } else if (type == 3 || type == 4 || type == 6) {
        if (type == 6 && !twoPump) {
            AddUnitPumps({"010400", "040007", data_.ReikyakutouCode, double(peak[0].Goukei), lossHead(0), position(0)});
        } else {
            AddUnitPumps({"010500", "040003", data_.ReikyakutouCode, data_.CoolingSourcePeak(),
                          twoPump ? fixedHead : lossHead(0), position(0), true});
            AddUnitPumps({twoPump ? "010201" : "010200", "040001", heating, double(peak[1].Goukei),
                          twoPump ? fixedHead : lossHead(1), position(1)});
        }
    }

    // Storage pumps: the tank's side of the chilled water, or of the one
    // source's water when no machine of the plant heats alone. A heating
    // unit left out leaves the tank's pumps as they serve the cooling units.
    if (storage) {
        const bool noHeating = heating.empty() && !data_.HeatingOnlyUnits;
        const bool exchanger = s.MizuNetukoukanki.Value() != 0;
        std::string a, b;
        if (!twoPump) a = noHeating ? "010300" : "010100";
        else if (exchanger) a = noHeating ? "010303" : "010103";
        else a = noHeating ? "010304" : "010104";
        if (!exchanger) b = noHeating ? "010303" : "010103";
        const std::string pipe = noHeating ? "040002" : "040000";
        const double q = peak[0].Goukei;
        if (q > 0 && buzai_.ExistsBuzai(a)) {
            const double hb = Heights(data_.FloorRange[0], data_.FloorRange[1]);
            AddPump(a, pipe, q, twoPump ? fixedHead : lossHead(0) + hb, 2, 0);
        }
        if (q > 0 && !b.empty() && buzai_.ExistsBuzai(b)) AddPump(b, pipe, q, fixedHead, 2, 0);
    }

    // Secondary pumps, per piping group or one set for the system.
    if (twoPump) {
        const std::string code = type == 6 ? "010400" : "010305";
        const std::string pipe = type == 6 ? "040007" : "040002";
        if (buzai_.ExistsBuzai(code)) {
            const int control = CInt(s.PumpSeigyo.Value());
            if (control == 2 || control == 3) {
                if (peak[0].Goukei > 0) AddPump(code, pipe, peak[0].Goukei, lossHead(0), position(0), 0);
            } else {
                for (int g = 0; g < groups.Count(); ++g) {
                    const double q = SumHaikanKeitouFuka(g)[0].Goukei;
                    if (q > 0)
                        AddPump(code, pipe, q, groups.Item[std::size_t(g)][0] / kKPaPerMetre * c204 + kMargin,
                                position(0), g + 1);
                }
            }
        }
    }

    // Cooling-water pumps of the main cooling units, lifted to an open
    // tower: beside a tank that stores, on what the units carry at the peak
    // hour, as the towers are sized on the units.
    {
        double head = fixedHead;
        if (s.ReikyakutouType.Value() == 1) {
            const int f1 = data_.GetFloorIndex(CInt(s.Source[0].Secchi.SecchiFloorID.Value()));
            const int f2 = data_.GetFloorIndex(CInt(s.ReikyakuSecchi.SecchiFloorID.Value()));
            head += Heights(data_.Floors[std::size_t(f1)].FloorFrom, data_.Floors[std::size_t(f2)].FloorFrom);
        }
        AddUnitPumps({"010500", "040003", cooling, data_.CoolingSourcePeak(), head,
                      CInt(s.ReikyakuSecchi.SecchiIchiID1.Value()), true});
    }

    AddOilPumps();
}

void PumpPhase::AddUnitPumps(const Pump& p)
{
    if (p.Units.empty() || !buzai_.ExistsBuzai(p.Code) || !buzai_.ExistsBuzai(p.Units)) return;
    if (buzai_.GetKikakuTable(p.Units).Count() == 0) return;
    std::vector<std::pair<int, double>> entries;
    // Capacities as the catalogue states them: a steam boiler's 0.25 t/h
    // must not count as none.
    double total = 0;
    const auto unitPumps = [&] {
        for (const auto& [key, units] : entries) {
            if (!(total > 0))
                throw VrkError(src_.BunruiName(p.Units) + " の能力が 0 のため、ポンプの水量を求められません。");
            const double share = p.Load * KikakuCapacity(buzai_, p.Units, key) / total;
            const int32_t flow = p.CoolingWater ? CoolingWaterFlow(share) : Flow(share, p.Code);
            int16_t model = 0;
            int32_t count = 0;
            if (!SelectPump(p.Code, p.Pipe, flow, p.Head, model, count)) continue;
            buzai_.AddKikaku(p.Code, -1, p.Position, 0, 0, 0);
            if (model >= 1) buzai_.AddSuuryou(p.Code, model, double(count) * units);
        }
    };
    ForEachSpecEntry(
        buzai_, p.Units, true,
        [&] {
            entries.clear();
            total = 0;
        },
        [&](int key, double units) {
            entries.emplace_back(key, units);
            total += KikakuCapacity(buzai_, p.Units, key) * units;
        },
        unitPumps);
}

void PumpPhase::AddPump(const std::string& code, const std::string& pipe, double load, double head, int position,
                        int group)
{
    int16_t model = 0;
    int32_t count = 0;
    if (!SelectPump(code, pipe, Flow(load, code), head, model, count)) return;
    buzai_.AddKikaku(code, -1, position, group, 0, 0);
    if (model >= 1) buzai_.AddSuuryou(code, model, count);
}

bool PumpPhase::SelectPump(const std::string& pump, const std::string& pipe, double flow, double head,
                           int16_t& model, int32_t& count)
{
    if (!buzai_.ExistsBuzai(pipe)) return false;
    const BuzaiKikakuTable& pipes = buzai_.GetKikakuTable(pipe);
    const BuzaiKikakuTable& pumps = buzai_.GetKikakuTable(pump);
    constexpr int32_t kMostPumps = 99999;
    double size = 0;
    bool fits = false;
    int32_t n = 1;
    for (;; ++n) {
        const double share = flow / n;
        const int row = modCalc::SelectKikaku(pipes.Rows, 2, 1, share);
        const BuzaiKikakuRow& p = KikakuRow(buzai_, pipe, row);
        if (share <= p.Capacity(2)) {
            size = CInt(p.Capacity(1));
            const int m = modCalc::SelectKikaku(pumps.Rows, 1, 1, size);
            if (KikakuRow(buzai_, pump, m).Capacity(1) >= size) {
                fits = true;
                break;
            }
            // More pumps keep the smallest pipe: no pump will fit.
            if (row <= 1) break;
        }
        if (n == kMostPumps) break;
    }
    if (!fits)
        throw VrkError("ポンプの規格が見つかりません。\n" + src_.BunruiName(pump) + " (" + src_.BunruiName(pipe) +
                       ") 水量 " + FormatNumber(flow, "0") + "L/min");
    const double efficiency = Keisuu(111);
    if (efficiency == 0) Fail(RuntimeError::DivisionByZero, "ポンプ効率 (係数 111)");
    const double output = flow / n * head / (efficiency * 6120);
    model = modCalc::SelectKikakuByJouken(pumps.Rows, {{1, size}, {3, output}});
    count = n;
    return true;
}

InitialWorkData::FukaPair PumpPhase::SumHaikanKeitouFuka(int g)
{
    InitialWorkData::FukaPair sum{};
    for (const InitialWorkData::FloorData& f : data_.Floors)
        for (const InitialWorkData::KeitouData& k : f.Keitou) {
            if (k.HaikanKeitou != g) continue;
            const InitialWorkData::FukaPair load = src_.KeitouFuka(f.FloorID, k.KeitouID);
            const std::string what = "系統 " + std::to_string(k.KeitouID);
            for (std::size_t d = 0; d < 2; ++d) {
                const auto add = [&](int32_t& to, int32_t v) {
                    to = modCalcFuka::ToLong(double(to) + double(v) * f.FloorCount, what);
                };
                add(sum[d].ShitunaiKennetu, load[d].ShitunaiKennetu);
                add(sum[d].ShitunaiGoukei, load[d].ShitunaiGoukei);
                add(sum[d].GaikiKennetu, load[d].GaikiKennetu);
                add(sum[d].GaikiGoukei, load[d].GaikiGoukei);
                add(sum[d].Goukei, load[d].Goukei);
                sum[d].KashituRyou += load[d].KashituRyou * f.FloorCount;
            }
        }
    return sum;
}

void PumpPhase::AddOilPumps()
{
    const std::string code = "010600", pipe = "040006";
    if (!buzai_.ExistsBuzai(code)) return;
    const NetugenSystemRecord& s = data_.NetugenSystem[std::size_t(data_.CurrentSystem - 1)];
    int c = -1;
    for (int i = 0; i < 2 && c < 0; ++i)
        if (s.Source[i].NetugenEnergyID.Value() == 3) c = i;
    if (c < 0) return;
    const std::string& units = data_.NetugenKikiCode[std::size_t(c)];
    // Without its pipe the oil pump has no size to pair with.
    if (units.empty() || !buzai_.ExistsBuzai(units) || !buzai_.ExistsBuzai(pipe)) return;
    const int position = CInt(s.Source[c].Secchi.SecchiIchiID1.Value());
    std::vector<int> keys;
    ForEachEntry(buzai_, units, true, [&](int key, double) { keys.push_back(key); });
    for (int key : keys) {
        // Oil consumption L/h of the unit's mode, with a margin of three, in L/min.
        const double oil = KikakuRow(buzai_, units, key).Input(5 + c) * 3 / 60;
        int16_t model = 0;
        int32_t count = 0;
        modCalc::SelectKikakuDaisuu(buzai_.GetKikakuTable(pipe).Rows, 2, 1, oil, 1, model, count);
        buzai_.AddKikaku(code, -1, position, 0, 0, 0);
        if (model >= 1) buzai_.AddSuuryou(code, model, count);
    }
}

}  // namespace initialcost
