#include "cost/initial/HaikanPhase.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/loads/LoadRecords.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/modVrkUtilities.h"
#include "cost/initial/BuzaiEntries.h"
#include "cost/initial/PhaseSources.h"
#include "cost/initial/clsInitialBuzai.h"

#include <algorithm>
#include <cmath>

namespace initialcost {
namespace {

using modCalcFuka::Fail;

const char* const kMain = "040002";       // one source's chilled and hot water
const char* const kCapacity = "040004";   // sized in kW
const char* const kConnection = "040101"; // one piece per water branch and trunk
const char* const kDrain = "040008";

std::string Trimmed(std::string_view text)
{
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(text.substr(b, text.find_last_not_of(' ') - b + 1));
}

int LossSlot(int mode) { return mode == 2 ? 1 : 0; }

}  // namespace

std::string FloorLabel(const InitialWorkData::FloorData& f)
{
    if (f.FloorID == 0) return "RF";
    auto storey = [](int s) { return s < 0 ? "B" + std::to_string(-s) : std::to_string(s); };
    if (f.FloorFrom == f.FloorTo) return storey(f.FloorFrom) + "F";
    return storey(f.FloorFrom) + "～" + storey(f.FloorTo) + "F";
}

// ---- helpers ----

double HaikanPhase::Load(int f, const InitialWorkData::KeitouData& k, int mode)
{
    return ModeLoad(src_.KeitouFuka(data_.Floors[std::size_t(f)].FloorID, k.KeitouID), mode);
}

double HaikanPhase::ModeLoad(const InitialWorkData::FukaPair& p, int mode)
{
    if (mode == 1) return p[0].Goukei;
    if (mode == 2) return p[1].Goukei;
    return std::max(p[0].Goukei, p[1].Goukei);
}

// On a row of one storey, or one whose storeys are alike, every storey
// carries the system's record.
HaikanPhase::RowLoad HaikanPhase::StoreyLoads(int f, const InitialWorkData::KeitouData& k, int mode)
{
    const double mean = Load(f, k, mode);
    const int s = data_.Storeys(f);
    if (s == 1) return {mean, mean};
    const double most =
        std::max(mean, ModeLoad(src_.KeitouStoreyFuka(data_.Floors[std::size_t(f)].FloorID, k.KeitouID), mode));
    return {most, std::max(0.0, (mean * s - most) / (s - 1))};
}

// A system's record holds one storey of its row: the group carries it on
// every storey the row stands for.
double HaikanPhase::GroupLoad(int g, int mode)
{
    double total = 0;
    for (std::size_t f = 0; f < data_.Floors.size(); ++f)
        for (const auto& k : data_.Floors[f].Keitou)
            if (k.HaikanKeitou == g) total += Load(int(f), k, mode) * data_.Storeys(int(f));
    return total;
}

int32_t HaikanPhase::Flow(double load, const std::string& what)
{
    return CalcMizuRyuuryou(modCalcFuka::ToLong(load, what), CInt(src_.Keisuu(101)));
}

int32_t HaikanPhase::CoolingWaterFlow(double load)
{
    // Absorption machines reject more heat at a smaller temperature difference.
    const NetugenSystemRecord& sys = data_.NetugenSystem[std::size_t(data_.CurrentSystem - 1)];
    const bool absorption = LeftWide(sys.Source[0].BunruiCode.Text(), 2) == "0000";
    return CalcReikyakusuiRyuuryou(load, src_.Keisuu(absorption ? 110 : 109), src_.Keisuu(absorption ? 108 : 107));
}

int HaikanPhase::WaterRow(const std::string& code, double load)
{
    const int32_t flow = code == "040003" ? CoolingWaterFlow(load) : Flow(load, code);
    return modCalc::SelectKikaku(buzai_.GetKikakuTable(code).Rows, 2, 1, flow);
}

// A row's loss per metre; a row beyond the category's catalogue fails.
double HaikanPhase::Loss(const std::string& code, int row)
{
    const BuzaiKikakuTable& table = buzai_.GetKikakuTable(code);
    if (row < 1 || row > table.Count())
        Fail(RuntimeError::OutOfRange, code + " 規格番号 " + std::to_string(row));
    return table.Rows[std::size_t(row - 1)].Value(3);
}

void HaikanPhase::Add(const std::string& code, int k1, int k2, int k3, int k4, int k5, int row, double quantity)
{
    buzai_.SelectBuzai(code);
    buzai_.AddKikaku(k1, k2, k3, k4, k5);
    buzai_.AddSuuryou(row, quantity);
}

void HaikanPhase::AddConnection(int f, const std::string& code, int row, double share)
{
    if (!buzai_.ExistsBuzai(kConnection)) return;
    const BuzaiKikakuTable& pipes = buzai_.GetKikakuTable(code);
    if (row < 1 || row > pipes.Count()) Fail(RuntimeError::OutOfRange, code + " 規格番号 " + std::to_string(row));
    const double size = pipes.Rows[std::size_t(row - 1)].Capacity(1);
    const int item = modCalc::SelectKikaku(buzai_.GetKikakuTable(kConnection).Rows, 1, 1, size);
    Add(kConnection, f, 0, 0, 0, 0, item, share);
}

// The category of a room's distributed units: the scheme's kind with the
// room's unit type.
std::string HaikanPhase::UnitCode(int f, int g) const
{
    const auto& scheme = data_.KuucyouSystem[std::size_t(data_.CurrentSystem - 1)];
    const int type = data_.Floors[std::size_t(f)].ShituKeitou[std::size_t(g)].BunsankiKeishikiID;
    return LeftWide(scheme.BunsankiCode.Text(), 2) + (type != 0 ? TwoDigits(type - 1) : "00");
}

std::string HaikanPhase::RoomName(int f, int g) const { return RoomLabel(data_.Floors[std::size_t(f)], g); }

double HaikanPhase::RoomUnits(const std::string& unit, int f, int shituNo)
{
    const int spec = buzai_.FindKikaku(unit, f, 0, 0, 0, shituNo);
    if (spec >= 0) {
        buzai_.SelectBuzai(unit);
        buzai_.SetKikakuIndex(spec);
        if (buzai_.GetSuuryouCount() >= 1) {
            buzai_.SetSuuryouIndex(0);
            return buzai_.GetSuuryou();
        }
    }
    // A unit whose model the master no longer lists is named and left
    // unpriced; its pipes and drains follow its count and the room's load.
    const auto at = data_.UnlistedRoomUnits.find({unit, f, shituNo});
    return at == data_.UnlistedRoomUnits.end() ? 0 : at->second;
}

std::string RoomLabel(const InitialWorkData::FloorData& floor, int g)
{
    return FloorLabel(floor) + " " + Trimmed(floor.Shitu[std::size_t(g)].ShituName);
}

// ---- the phase ----

void HaikanPhase::CalcHaikan(int t, Haikan& entry)
{
    const auto& peak = data_.NetugenFuka[1];
    if (peak[0].Goukei == 0 && peak[1].Goukei == 0) return;
    const int cur = data_.CurrentSystem - 1;
    const NetugenSystemRecord& sys = data_.NetugenSystem[std::size_t(cur)];
    // A sub system run together with the main one shares the main one's piping.
    const bool own = sys.SubRiyouKeitai.Value() == 0 || data_.CurrentSystem == 1;

    std::string code;
    bool grouped = own;
    if (t == 1) {
        code = kMain;
        if (buzai_.ExistsBuzai(kMain)) {
            const int hf = data_.GetFloorIndex(CInt(sys.Source[0].Secchi.SecchiFloorID.Value()));
            CalcNetugenHaikan(kMain, 3, entry);
            if (own) CalcTateHaikan(hf, kMain, 3, entry);
        }
    } else if (t == 2 || t == 3 || t == 5) {
        code = kCapacity;
        CalcKobetuTate(t);
    }

    if (grouped) {
        if (t >= 1 && t <= 3 && buzai_.ExistsBuzai(code))
            for (int f = 0; f < int(data_.Floors.size()); ++f) CalcKikaishituHaikan(f, code, 3);

        if (t == 1 || t == 5 || t == 6) {
            const std::string unitsCode = t == 1 ? kMain : kCapacity;
            const auto& scheme = data_.KuucyouSystem[std::size_t(cur)];
            if (buzai_.ExistsBuzai(unitsCode) && !Trimmed(scheme.BunsankiCode.Text()).empty())
                for (int f = 0; f < int(data_.Floors.size()); ++f) CalcBunsankiHaikan(f, unitsCode);
        }

        // The second circuits: from the tower's storey for cooling, from the
        // heating source's storey for heating.
        const char* circuits[2] = {nullptr, nullptr};
        if (t == 3) circuits[1] = "040003";
        if (t == 4) circuits[0] = "040003", circuits[1] = "040001";
        if (t == 6) circuits[0] = "040007";
        for (int c = 0; c < 2; ++c) {
            if (!circuits[c] || !buzai_.ExistsBuzai(circuits[c])) continue;
            const SecchiIchi& at = c == 0 ? sys.ReikyakuSecchi : sys.Source[1].Secchi;
            const int hf = data_.GetFloorIndex(CInt(at.SecchiFloorID.Value()));
            CalcTateHaikan(hf, circuits[c], c + 1, entry);
            for (int f = 0; f < int(data_.Floors.size()); ++f) CalcKikaishituHaikan(f, circuits[c], c + 1);
        }
    }

    // The group maxima that the pump phase turns into heads.
    for (int d = 0; d < 2; ++d)
        for (int g = 0; g < entry.Count(); ++g) {
            double& item = entry.Item[std::size_t(g)][std::size_t(d)];
            item = 0;
            for (const auto& floor : data_.Floors)
                for (const auto& k : floor.Keitou)
                    if (k.HaikanKeitou == g && k.Fuka[std::size_t(d)] > item) item = k.Fuka[std::size_t(d)];
        }

    if (t == 1) CalcReikyakusuiTate();
    CalcNenryouHaikan("040005", 2);
    CalcNenryouHaikan("040006", 3);
}

void HaikanPhase::CalcNetugenHaikan(const std::string& code, int mode, Haikan& entry)
{
    const int s = mode == 2 ? 1 : 0;
    const NetugenSource& source = data_.NetugenSystem[std::size_t(data_.CurrentSystem - 1)].Source[s];
    if (source.Secchi.SecchiIchiID2.Value() != 1) return;
    const int fid = CInt(source.Secchi.SecchiFloorID.Value());
    const int u = src_.KikaishituNo(fid, data_.CurrentSystem, s);
    if (u == 0) return;
    const int fl = data_.GetFloorIndex(fid);
    const int v = data_.FindShituByNo(fl, u);
    if (v < 0) return;
    const int w = data_.FindFarthestShitu(fl, v, 2);
    const double length = data_.GetShituKyori(fl, v, w);

    for (int g = 0; g < entry.Count(); ++g) {
        const double total = GroupLoad(g, mode);
        if (total <= 0) continue;
        const int row = WaterRow(code, total);
        Add(code, -1, 0, g + 1, 0, 0, row, 2 * length);
        const double loss = Loss(code, row) * length;
        for (auto& floor : data_.Floors)
            for (auto& k : floor.Keitou)
                if (k.HaikanKeitou == g) k.Fuka[std::size_t(s)] += loss;
    }
}

void HaikanPhase::CalcTateHaikan(int hf, const std::string& code, int mode, Haikan& entry)
{
    const int fi = mode == 3 ? 0 : mode - 1;
    const int top = data_.FloorRange[1] + 1;
    if (hf < 0 || hf >= int(data_.Floors.size())) Fail(RuntimeError::OutOfRange, code + " 階 " + std::to_string(hf));
    const int s0 = hf != 0 ? data_.Floors[std::size_t(hf)].FloorFrom : top;
    auto entryOf = [&](int m) { return m == top ? 0 : data_.GetFloorIndexByStorey(m); };

    for (int g = 0; g < entry.Count(); ++g) {
        // The upper pass from the roof down to the source's storey, the lower
        // pass from the lowest storey up to the one below it: from the first
        // storey with loads of the group every storey towards the source.
        const struct {
            int first, last, step;
        } passes[2] = {{top, s0, -1}, {data_.FloorRange[0], s0 - 1, 1}};
        for (const auto& pass : passes) {
            double total = 0;
            // The floor entries of the storeys reached so far, each once: the
            // systems of a row of several storeys stand on each of them, and
            // the water of the one farthest from the source passes a section
            // once.
            std::vector<int> reached;
            for (int m = pass.first; pass.step < 0 ? m >= pass.last : m <= pass.last; m += pass.step) {
                const int idx = entryOf(m);
                if (idx < 0) continue;
                // A row's storey farthest from the source is met first; it is
                // taken as the one that needs the most, so that each section
                // carries no less than its storeys may ask.
                const bool farthest = std::find(reached.begin(), reached.end(), idx) == reached.end();
                if (farthest) reached.push_back(idx);
                double plus = 0;
                for (const auto& k : data_.Floors[std::size_t(idx)].Keitou)
                    if (k.HaikanKeitou == g) {
                        const RowLoad load = StoreyLoads(idx, k, mode);
                        plus += farthest ? load.Most : load.Rest;
                    }
                // A storey the group only passes on its way to the storeys
                // beyond still takes the section carrying their water; the
                // source's own storey only for loads of its own.
                if (plus <= 0 && (total <= 0 || m == s0)) continue;
                total += plus;
                const double height = data_.Floors[std::size_t(idx)].Kaidaka;
                const int row = WaterRow(code, total);
                Add(code, -1, 0, g + 1, 0, 0, row, 2 * height);
                // Every system whose water passes this section carries its loss.
                const double loss = Loss(code, row) * height;
                for (int passed : reached)
                    for (auto& k : data_.Floors[std::size_t(passed)].Keitou)
                        if (k.HaikanKeitou == g) k.Fuka[std::size_t(fi)] += loss;
            }
        }
    }
}

void HaikanPhase::CalcKikaishituHaikan(int f, const std::string& code, int mode)
{
    auto& floor = data_.Floors[std::size_t(f)];
    for (auto& k : floor.Keitou) {
        if (k.KikaishituIndex < 0) continue;
        double length;
        const int sh = data_.FindShitu(f, 2, k.ShaftNo);
        if (sh >= 0) {
            length = data_.GetShituKyori(f, sh, k.KikaishituIndex);
        } else {
            const int w = data_.FindFarthestShitu(f, k.KikaishituIndex, 2);
            length = w >= 0 ? data_.GetShituKyori(f, w, k.KikaishituIndex) : 0;
        }
        if (length == 0) continue;
        // The branch to a unit on every storey of a row is sized, as the unit
        // is chosen, for the storey that needs the most.
        const double load = StoreyLoads(f, k, mode).Most;
        if (load <= 0) continue;
        if (code != kCapacity) {
            const int row = WaterRow(code, load);
            Add(code, f, 0, 0, 0, 0, row, 2 * length);
            k.Fuka[std::size_t(LossSlot(mode))] += Loss(code, row) * length;
            AddConnection(f, code, row);
        } else {
            const int row = modCalc::SelectKikaku(buzai_.GetKikakuTable(code).Rows, 3, 1, load / 1000);
            Add(code, f, 0, 0, 0, 0, row, length);
        }
    }
}

// Per-system risers of "040004" from the cooling source's storey to each
// floor, sized by the units recorded for the system.
void HaikanPhase::CalcKobetuTate(int type)
{
    const int cur = data_.CurrentSystem - 1;
    const NetugenSystemRecord& sys = data_.NetugenSystem[std::size_t(cur)];
    const std::string& units = data_.NetugenKikiCode[0];
    if (!buzai_.ExistsBuzai(kCapacity) || units.empty() || !buzai_.ExistsBuzai(units) ||
        sys.Source[0].Secchi.SecchiIchiID2.Value() != 1)
        return;
    const int pos = type == 5 ? CInt(sys.Source[0].Secchi.SecchiIchiID1.Value())
                              : CInt(data_.KuucyouSystem[std::size_t(cur)].KuucyoukiSecchi.SecchiIchiID1.Value());
    const int hf = data_.GetFloorIndex(CInt(sys.Source[0].Secchi.SecchiFloorID.Value()));
    for (int f = 0; f < int(data_.Floors.size()); ++f) {
        const double h = MeanRise(hf, f);
        if (h == 0) continue;
        for (const auto& k : data_.Floors[std::size_t(f)].Keitou) {
            buzai_.SelectBuzai(units);
            buzai_.AddKikaku(f, pos, 0, k.KeitouID, 0);
            if (buzai_.GetSuuryouCount() < 1) continue;
            buzai_.SetSuuryouIndex(0);
            const int model = buzai_.GetSuuryouKey();
            const double n = buzai_.GetSuuryou();
            const BuzaiKikakuTable& table = buzai_.GetKikakuTable();
            if (model < 1 || model > table.Count())
                Fail(RuntimeError::OutOfRange, units + " 規格番号 " + std::to_string(model));
            const double capacity = KikakuCapacity(buzai_, units, model) * n;
            const int row = modCalc::SelectKikaku(buzai_.GetKikakuTable(kCapacity).Rows, 3, 1, capacity);
            Add(kCapacity, f, 0, 0, 0, 0, row, h);
        }
    }
}

// The height from the storey of floor index hf up or down to a storey of
// floor index f, averaged over f's storeys: a row's pieces are counted once
// for each of its storeys, so together they reach every storey. For a row
// of one storey the height between the two storeys.
double HaikanPhase::MeanRise(int hf, int f) const
{
    const auto& floor = data_.Floors[std::size_t(f)];
    const int from = data_.Floors[std::size_t(hf)].FloorFrom;
    const int storeys = data_.Storeys(f);
    if (storeys == 1) return data_.SumKaidaka(from, floor.FloorFrom);
    double sum = 0;
    for (int w = floor.FloorFrom; w <= floor.FloorTo; ++w)
        if (w != 0) sum += data_.SumKaidaka(from, w);  // storey 0 would stand for the roof
    return sum / storeys;
}

// The cooling-water riser between the cooling source and the tower, once.
void HaikanPhase::CalcReikyakusuiTate()
{
    const NetugenSystemRecord& sys = data_.NetugenSystem[std::size_t(data_.CurrentSystem - 1)];
    const char* code = "040003";
    if (!buzai_.ExistsBuzai(code) || data_.CoolingUnitsLeftOut || sys.ReikyakuSecchi.SecchiIchiID2.Value() != 1 ||
        sys.Source[0].Secchi.SecchiIchiID2.Value() != 1)
        return;
    const int hf = data_.GetFloorIndex(CInt(sys.Source[0].Secchi.SecchiFloorID.Value()));
    const int cf = data_.GetFloorIndex(CInt(sys.ReikyakuSecchi.SecchiFloorID.Value()));
    // The riser carries the heat the tower rejects, as the cooling-water pumps do.
    const int32_t flow = CoolingWaterFlow(data_.CoolingSourcePeak());
    const double h = data_.SumKaidaka(data_.Floors[std::size_t(hf)].FloorFrom, data_.Floors[std::size_t(cf)].FloorFrom);
    const int row = modCalc::SelectKikaku(buzai_.GetKikakuTable(code).Rows, 2, 1, flow);
    Add(code, -1, 0, 0, 0, 0, row, h);
}

// The largest connection size linked to the models of the units' category
// (of floor index `floor` only, unless it is negative); at least 20.
double HaikanPhase::ConnectionSize(const std::string& unitCode, const std::string& code, int floor)
{
    double size = 20;
    buzai_.SelectBuzai(unitCode);
    for (int i = buzai_.GetKikakuCount() - 1; i >= 0; --i) {
        buzai_.SetKikakuIndex(i);
        if (floor >= 0 && buzai_.GetKikakuKey(1) != floor) continue;
        for (int e = buzai_.GetSuuryouCount() - 1; e >= 0; --e) {
            buzai_.SetSuuryouIndex(e);
            double value = 0;
            if (src_.RendouValue(unitCode, buzai_.GetSuuryouKey(), code, value) && value > size) size = CInt(value);
        }
    }
    return size;
}

// The fuel pipe from storey 1 up to each gas- or oil-fired source.
void HaikanPhase::CalcNenryouHaikan(const std::string& code, int energy)
{
    if (!buzai_.ExistsBuzai(code)) return;
    const NetugenSystemRecord& sys = data_.NetugenSystem[std::size_t(data_.CurrentSystem - 1)];
    for (int s = 0; s < 2; ++s) {
        const std::string units = data_.NetugenKikiCode[std::size_t(s)];
        const NetugenSource& source = sys.Source[s];
        if (units.empty() || source.NetugenEnergyID.Value() != energy) continue;
        // From storey 1 up or down to the source; a source on each floor
        // stands on every storey of a row.
        auto lay = [&](int f, double size, bool everyStorey) {
            const auto& floor = data_.Floors[std::size_t(f)];
            double h = data_.SumKaidaka(floor.FloorFrom, 1);
            if (everyStorey)
                for (int w = floor.FloorFrom + 1; w <= floor.FloorTo; ++w)
                    if (w != 0) h += data_.SumKaidaka(w, 1);
            const int row = modCalc::SelectKikaku(buzai_.GetKikakuTable(code).Rows, 1, 1, size);
            Add(code, -1, 0, 0, 0, 0, row, h);
        };
        const double where = source.Secchi.SecchiIchiID2.Value();
        if (where == 1) {
            const int hf = data_.GetFloorIndex(CInt(source.Secchi.SecchiFloorID.Value()));
            lay(hf, ConnectionSize(units, code, -1), false);
        } else if (where == 2) {
            for (int f = 0; f < int(data_.Floors.size()); ++f) lay(f, ConnectionSize(units, code, f), true);
        }
    }
}

// ---- distributed units ----

void HaikanPhase::CalcBunsankiHaikan(int f, const std::string& code)
{
    const auto& floor = data_.Floors[std::size_t(f)];
    if (floor.Shitu.empty()) return;
    std::vector<double> teikou(floor.Shitu.size(), 0.0);
    KeiroList network;
    // Each storey's rooms and routes on its own loads, where the row's storeys load differently.
    for (const StoreyGroup& group : RoomStoreyGroups(data_, src_, f)) {
        network.Clear();
        std::fill(teikou.begin(), teikou.end(), 0.0);
        CalcBunsankiKeiro(f, code, group, network, teikou);
    }
    CalcDrainHaikan(f);
}

void HaikanPhase::CalcBunsankiKeiro(int f, const std::string& code, const StoreyGroup& group, KeiroList& network,
                                    std::vector<double>& teikou)
{
    const auto& floor = data_.Floors[std::size_t(f)];
    const NetugenSystemRecord& sys = data_.NetugenSystem[std::size_t(data_.CurrentSystem - 1)];
    const bool shafts = sys.Source[0].Secchi.SecchiIchiID2.Value() == 1;
    for (int j = 0; j < int(floor.Shitu.size()); ++j) {
        const ShituData& room = floor.Shitu[std::size_t(j)];
        const ShituKeitouData& plan = floor.ShituKeitou[std::size_t(j)];
        if (room.ShituType != 0 || plan.KuucyoukiKeitouID == 0) continue;
        const int sf = data_.GetFloorIndex(plan.KuucyoukiKeitouFloorID);
        const int k = data_.FindKeitou(sf, plan.KuucyoukiKeitouID);
        if (k < 0) continue;
        // The room is routed with its own system, even when that is listed on another floor.
        const auto& system = data_.Floors[std::size_t(sf)].Keitou[std::size_t(k)];
        if (system.Kubun1 != 2) continue;
        // Units the set could not take were left out with their pipes (the air-conditioner phase said so).
        if (!buzai_.ExistsBuzai(UnitCode(f, j))) continue;
        // A room whose units are left out (none chosen, or their outdoor unit none) takes no pipe.
        if (data_.RoomsLeftOut.count({f, room.ShituNo}) && RoomUnits(UnitCode(f, j), f, room.ShituNo) == 0) continue;
        const InitialWorkData::FukaPair p = src_.ShituFuka(floor.FloorID, room.ShituNo, group.At);
        const double load = CLng(std::max(p[0].Goukei, p[1].Goukei));
        int start;
        if (shafts) {
            start = data_.FindShitu(f, 2, system.ShaftNo);
            if (start < 0) start = data_.FindShitu(f, 2, 1);
            if (start < 0) start = data_.FindFarthestShitu(f, j, 2);
        } else {
            start = data_.FindFarthestShitu(f, j, 1);
        }
        AddKeiro(data_, KeiroKey(sf, k), f, start, j, load, code, "", network);
        CalcShitunaiHaikan(f, j, load, code, teikou[std::size_t(j)], group);
    }
    CalcKeiro(data_, f, network);
    CalcKeiroHaikan(f, network, teikou, group);
}

int HaikanPhase::GroupStoreys(int f, const StoreyGroup& group) const
{
    return group.At == modCalcFuka::RowStorey::Every ? data_.Storeys(f) : group.Count;
}

void HaikanPhase::CalcKeiroHaikan(int f, KeiroList& list, std::vector<double>& teikou, const StoreyGroup& storeyGroup)
{
    const auto& floor = data_.Floors[std::size_t(f)];
    const int storeys = GroupStoreys(f, storeyGroup);
    const double share = double(storeys) / data_.Storeys(f);
    for (const KeiroRecord& route : list.Keiro) {
        const ShituData& start = floor.Shitu[std::size_t(route.KitenShitu)];
        for (const KeiroHoukouRecord& group : route.Houkou) {
            const int16_t d = group.HoukouCode;
            const bool alongX = d == HoukouRight || d == HoukouLeft;
            for (const KansenRecord& trunk : group.Kansen) {
                const std::string& c = trunk.BunruiCode;
                const bool water = c != kCapacity;
                // The size row of a piece carrying `load`.
                auto rowFor = [&](double load) {
                    if (water) return WaterRow(c, load);
                    return int(modCalc::SelectKikaku(buzai_.GetKikakuTable(c).Rows, 3, 1, load / 1000));
                };
                double acc = 0;
                int32_t prevX = 0, prevY = 0;
                for (std::size_t i = 0; i < trunk.Bunki.size(); ++i) {
                    const BunkiRecord& b = trunk.Bunki[i];
                    const double m = acc;
                    const double len = double(AcrossTrunk(d, trunk, b.BunkiX, b.BunkiY)) / 1000;
                    int row = rowFor(b.BunkiRyou);
                    if (water) teikou[std::size_t(b.ShituIndex)] += Loss(c, row) * len;
                    Add(c, f, 0, 0, 0, 0, row, (water ? 2 * len : len) * share);
                    if (m > 0) {
                        const double slen =
                            double(alongX ? std::llabs(int64_t(prevX) - b.BunkiX) : std::llabs(int64_t(prevY) - b.BunkiY)) /
                            1000;
                        row = rowFor(m);
                        if (water) {
                            const double loss = Loss(c, row) * slen;
                            for (std::size_t passed = 0; passed < i; ++passed)
                                teikou[std::size_t(trunk.Bunki[passed].ShituIndex)] += loss;
                        }
                        Add(c, f, 0, 0, 0, 0, row, (water ? 2 * slen : slen) * share);
                    }
                    acc = m + b.BunkiRyou;
                    prevX = b.BunkiX;
                    prevY = b.BunkiY;
                }
                if (acc <= 0) continue;
                // The first section, from the start room's centre to the nearest branch.
                const int64_t across = alongX ? std::llabs(int64_t(start.ChuushinTen.y) - trunk.KitenY)
                                              : std::llabs(int64_t(start.ChuushinTen.x) - trunk.KitenX);
                const int64_t along =
                    alongX ? std::llabs(int64_t(prevX) - trunk.KitenX) : std::llabs(int64_t(prevY) - trunk.KitenY);
                const double flen = double(across + along) / 1000;
                const int row = rowFor(acc);
                if (water) {
                    const double loss = Loss(c, row) * flen;
                    for (const BunkiRecord& b : trunk.Bunki) teikou[std::size_t(b.ShituIndex)] += loss;
                }
                Add(c, f, 0, 0, 0, 0, row, (water ? 2 * flen : flen) * share);
                if (c == kMain) AddConnection(f, c, row, share);
            }
        }
        // The route's system is charged the largest loss of the floor so far,
        // once for each storey of the floor's row over the system's storeys,
        // as rows of one storey each would charge it.
        double h = 0;
        for (double t : teikou) h = std::max(h, t);
        const int sf = int(Val(route.KeiroKey.substr(0, 2)));
        const int k = int(Val(route.KeiroKey.substr(2, 2)));
        if (sf < 0 || sf >= int(data_.Floors.size()) || k < 0 ||
            k >= int(data_.Floors[std::size_t(sf)].Keitou.size()))
            Fail(RuntimeError::OutOfRange, "経路 " + route.KeiroKey);
        data_.Floors[std::size_t(sf)].Keitou[std::size_t(k)].Fuka[0] +=
            StoreyShare(h, storeys, data_.Storeys(sf));
    }
}

void HaikanPhase::CalcShitunaiHaikan(int f, int g, double q, const std::string& code, double& teikou,
                                     const StoreyGroup& group)
{
    const auto& floor = data_.Floors[std::size_t(f)];
    const ShituData& room = floor.Shitu[std::size_t(g)];
    const std::string unit = UnitCode(f, g);
    if (!src_.BunruiExists(unit) || !buzai_.ExistsBuzai(unit)) return;
    const int32_t t = CLng(RoomUnits(unit, f, room.ShituNo));
    if (t == 0) return;
    const double chou = room.BunkatuChouhen, tan = room.BunkatuTanpen;
    // A degenerate outline cannot hold a grid of units.
    if (tan == 0) {
        // Told with the row's first group of storeys.
        if (group.At == modCalcFuka::RowStorey::Every || group.At == modCalcFuka::RowStorey::Top)
            src_.Notice(RoomName(f, g), src_.BunruiName(code));
        return;
    }
    if (room.ShituCount == 0) Fail(RuntimeError::DivisionByZero, RoomName(f, g));
    teikou = 0;

    const double qRoom = q / room.ShituCount;
    // Each piece once for each of the rooms, on the storeys the group stands for.
    const double rooms = room.ShituCount * (double(GroupStoreys(f, group)) / data_.Storeys(f));
    int32_t c = int32_t(std::floor(std::sqrt(t * chou / tan) + 0.5));
    if (c == 0) c = 1;
    const int32_t d = t / c;
    const int32_t u = t - c * d;
    const int32_t w = u == 0 ? d : d + 1;
    const double dx = chou / c;
    const double dy = tan / w;
    const double perUnit = qRoom / t;
    const bool water = code == kMain;

    const BuzaiKikakuTable& table = buzai_.GetKikakuTable(code);
    auto size = [&](double load) -> int {
        if (water) return modCalc::SelectKikaku(table.Rows, 2, 1, CalcMizuRyuuryou(CLng(load), CInt(src_.Keisuu(101))));
        return modCalc::SelectKikaku(table.Rows, 3, 1, load / 1000);
    };
    auto piece = [&](double load, double length, double times, bool friction) {
        const int row = size(load);
        if (friction) teikou += Loss(code, row) * length;
        Add(code, f, 0, 0, 0, room.ShituNo, row, times * length);
    };

    // Along the full rows, the piece after each unit.
    for (int32_t b = 1; b <= c; ++b) {
        const double l = water ? (b == c ? (c - 1) * dx + dx / 2 : 2 * dx) : (b == c ? dx / 2 : dx);
        piece(b * perUnit, l, rooms * d, water);
    }
    // Along the partial row.
    for (int32_t b = 1; b <= u; ++b) {
        const double l = water ? (b == u ? (u - 1) * dx + dx / 2 : 2 * dx) : (b == u ? dx / 2 : dx);
        piece(b * perUnit, l, rooms, false);
    }
    // Across the rows, the partial row first.
    for (int32_t k = 1; k <= w - 1; ++k) {
        const double load = u == 0 ? c * perUnit * k : c * perUnit * (k - 1) + perUnit * u;
        piece(load, water ? 2 * dy : dy, rooms, water && !(k == 1 && u != 0));
    }
    // The connection of the room.
    piece(qRoom, water ? dy : dy / 2, rooms, water);
}

void HaikanPhase::CalcDrainHaikan(int f)
{
    if (!buzai_.ExistsBuzai(kDrain)) return;
    const auto& floor = data_.Floors[std::size_t(f)];
    int32_t n = 0;
    double area = 0;
    for (int i = 0; i < int(floor.Shitu.size()); ++i) {
        const ShituData& room = floor.Shitu[std::size_t(i)];
        if (room.ShituType != 0) continue;
        const std::string unit = UnitCode(f, i);
        if (!buzai_.ExistsBuzai(unit)) continue;  // left out with its units
        const double units = RoomUnits(unit, floor.Index, room.ShituNo);
        if (units == 0) continue;
        n = modCalcFuka::ToLong(std::nearbyint(n + units), unit);
        area += room.Menseki;
    }
    if (area == 0) return;
    // Rooms with area but no whole unit leave nothing to drain.
    if (n == 0) {
        src_.Notice(FloorLabel(floor), src_.BunruiName(kDrain));
        return;
    }

    const BuzaiKikakuTable& table = buzai_.GetKikakuTable(kDrain);
    const int smallest = modCalc::SelectKikaku(table.Rows, 1, 1, src_.Keisuu(203));
    const int riser = modCalc::SelectKikaku(table.Rows, 1, 1, src_.Keisuu(201));
    auto size = [&](double units) {
        int p = modCalc::SelectKikaku(table.Rows, 4, 1, units);
        if (p < smallest) p = smallest;
        if (p > riser) p = riser;
        return p;
    };
    auto add = [&](int p, double length) { Add(kDrain, f, 0, 0, 0, 0, p, length); };

    // The units spread in a grid over the square of the floor's unit area.
    const double sx = std::sqrt(area), sy = sx;
    const int32_t cols = int32_t(std::floor(std::sqrt(sx * n / sy)));
    const int32_t full = n / cols;
    const int32_t rest = n - cols * full;
    const int32_t rows = rest == 0 ? full : full + 1;
    const double dx = sx / cols, dy = sy / rows;

    const double c = src_.Keisuu(202);
    const int32_t pitch = CLng(c);
    if (pitch == 0) Fail(RuntimeError::DivisionByZero, FloorLabel(floor) + " " + src_.BunruiName(kDrain));
    const int32_t nr = CLng(sy + c - 1) / pitch;
    const int32_t nc = CLng(sx + c - 1) / pitch;

    for (int32_t dRow = 1; dRow <= nr; ++dRow)
        for (int32_t e = 1; e <= nc; ++e) {
            const int32_t i0 = int32_t(std::floor(((e - 1) * c + dx / 2) / dx));
            const int32_t i1 = int32_t(std::floor((e * c + dx / 2) / dx));
            int32_t m;
            if (i0 > cols)
                m = 0;
            else
                m = (e * c <= sx && i1 <= cols) ? i1 - i0 : cols - i0;

            const int32_t j0 = int32_t(std::floor(((dRow - 1) * c + dy / 2) / dy));
            const int32_t j1 = int32_t(std::floor((dRow * c + dy / 2) / dy));
            int32_t k = 0, t = 0, q = 0;
            // Rows are counted from 0: a cell starting at row `rows` lies past the
            // last row and holds none (no negative run, no partial row twice).
            if (j0 >= rows) {
                k = t = 0;
            } else if (dRow * c <= sy && j1 <= full) {
                k = t = j1 - j0;
            } else {
                k = t = full - j0;
                if (rest != 0 && i0 <= rest) {
                    if (e * c <= sx && i1 <= rest) {
                        k = k + 1;
                        t = k;
                    } else {
                        q = rest - i0;
                        t = k + 1;
                    }
                }
            }

            for (int32_t x = 1; x <= m; ++x) add(size(x), dx * k);
            for (int32_t x = 1; x <= q; ++x) add(size(x), dx);
            for (int32_t x = 1; x <= t; ++x) add(size(k == t ? m * x : (x - 1) * m + q), dy);
            add(riser, floor.Kaidaka);
        }
}

}  // namespace initialcost
