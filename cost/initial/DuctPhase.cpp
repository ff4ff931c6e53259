/*
 * Sizes ducts, fans and room terminals from the rooms' air volumes and adds their quantities to
 * the bill of materials. CalcDuct clears the volumes held for each system, then goes through the
 * storey groups of each floor row: a room adds its terminals, its routes to the group's network,
 * and its air to the systems serving it and those linked behind them. Keitou then turns the
 * collected volumes into risers, intake ducts and fans, so it must not run before the rooms are
 * booked. A stop request during the room pass returns at once and leaves what was already added in
 * place.
 */
#include "cost/initial/DuctPhase.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/loads/LoadRecords.h"
#include "core/modVrkBukkenUtilities.h"
#include "cost/initial/BuzaiEntries.h"
#include "cost/initial/HaikanPhase.h"
#include "cost/initial/PhaseSources.h"
#include "cost/initial/clsInitialBuzai.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace initialcost {

namespace {

using modCalcFuka::Fail;

// Masks of the room flags: an outdoor-air system serves the room; the room
// has some outdoor-air provision; a heat exchanger is involved.
constexpr int32_t kGaicyouki = 4 | 8;
// Bits 4 to 512: what GetShituKuuchouFlags can set besides 1 and 2.
constexpr int32_t kGaiki = 0x3FC;
// kGaiki without 4 and 16, the two bits that a system of Kubun1 3 sets.
constexpr int32_t kZennetu = 0x3E8;

// Total pressure of a fan, mm of water.
constexpr double kFanPressure = 10;

// Widened to 64 bits before subtracting, so that two far-apart coordinates cannot overflow.
int64_t Distance(int32_t a, int32_t b) { return std::llabs(int64_t(a) - int64_t(b)); }

// a \ b of two whole numbers; b 0 fails naming what was divided.
int32_t IntDiv(int32_t a, int32_t b, const std::string& what)
{
    if (b == 0) Fail(RuntimeError::DivisionByZero, what);
    return a / b;
}

}  // namespace

double DuctPhase::Keisuu(int id) { return src_.Keisuu(id); }

// CurrentSystem counts from 1, so it has to be set before a duct method asks for the scheme.
int DuctPhase::DuctHoushiki() const
{
    return CInt(data_.KuucyouSystem[std::size_t(data_.CurrentSystem - 1)].DuctHoushiki.Value());
}

// ---- sizing ----

int32_t DuctPhase::GetMaruDuctSize(int32_t volume) { return src_.MaruDuctSize(volume); }

// Splits the volume over 1, 2, 3 and more parallel ducts until one duct fits. It fits when its
// height is within coefficient 301, or when, pressed down to that height, its width to height
// ratio is within coefficient 302. Sizes are in mm. A round size of 650 gives an area of 353553,
// hence 420 high and 841 wide; with 300 allowed it becomes 300 by 1178, a ratio of 3.9, and a
// limit of 3 sends the loop on to two ducts.
DuctPhase::KakuDuct DuctPhase::GetKakuDuctSize(int32_t volume)
{
    const int32_t smallest = GetMaruDuctSize(0);
    const double allowed = Keisuu(301);
    const double ratio = Keisuu(302);
    KakuDuct k;
    for (int32_t n = 1;; ++n) {
        if (n > 32767) Fail(RuntimeError::Overflow, "ダクト本数");
        k.Count = int16_t(n);
        const int32_t d = GetMaruDuctSize(CLng(double(volume) / n));
        // The square of equal friction has the side 2^(1/4) × D / 1.3.
        const double area = std::pow(std::pow(4.0, 1.0 / 8) * d / 1.3, 2);
        // A ratio of 1 asks for a square; any other value starts from a rectangle twice as wide as
        // it is high.
        k.Height = ratio == 1 ? CLng(std::sqrt(area)) : CLng(std::sqrt(area / 2));
        if (k.Height <= allowed) {
            if (k.Height == 0) Fail(RuntimeError::DivisionByZero, "ダクト高さ");
            k.Width = CLng(std::trunc(area / k.Height));
            return k;
        }
        k.Height = CLng(allowed);
        if (k.Height == 0) Fail(RuntimeError::DivisionByZero, "天井内許容高 (係数 301)");
        k.Width = CLng(std::trunc(area / k.Height));
        if (double(k.Width) / k.Height <= ratio) return k;
        // Once the round size is the smallest there is, a further split makes nothing narrower, so
        // the duct is taken despite its ratio. This also ends the search for a volume of 0.
        if (d <= smallest) return k;
    }
}

DuctPhase::DuctSuuryou DuctPhase::CalcDuctSuuryou(int32_t volume, double length, const BuzaiKikakuTable& table)
{
    const KakuDuct k = GetKakuDuctSize(volume);
    DuctSuuryou s;
    s.Row = modCalc::SelectKikaku(table.Rows, 2, 1, k.Width);
    // The quantity is the sheet area: two 600 by 400 ducts over 10 m give 2 m of perimeter × 10 ×
    // 2 = 40.
    s.Quantity = (double(k.Width) + k.Height) * 2 / 1000 * length * k.Count;
    s.Count = k.Count;
    return s;
}

// Adds to the entry of the code that the caller has just opened with AddKikaku. `times` multiplies
// the quantity but not the volume, so repeated runs keep the size of a single one.
void DuctPhase::AddRun(const std::string& code, double volume, double length, double times)
{
    const DuctSuuryou s = CalcDuctSuuryou(CLng(volume), length, buzai_.GetKikakuTable(code));
    buzai_.AddSuuryou(code, s.Row, s.Quantity * times);
}

// ---- the phase ----

void DuctPhase::CalcDuct(const std::function<bool()>& stop)
{
    const std::size_t floors = data_.Floors.size();
    fuuryou_.assign(floors, {});
    for (std::size_t f = 0; f < floors; ++f) {
        KeitouFuuryou empty;
        empty.Kyuuki.assign(floors, 0);
        empty.KyuukiStorey.assign(floors, {});
        empty.Split.assign(floors, false);
        empty.Gaiki.assign(floors, 0);
        fuuryou_[f].assign(data_.Floors[f].Keitou.size(), empty);
    }
    KeiroList network;
    for (int i = 0; i < int(floors); ++i) {
        const InitialWorkData::FloorData& floor = data_.Floors[std::size_t(i)];
        // Each storey's rooms and routes on its own loads, where the row's storeys load differently.
        const std::vector<StoreyGroup> groups = RoomStoreyGroups(data_, src_, i);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const RoomStoreys storeys{groups[g], StoreyGroupShare(groups[g], data_.Storeys(i)), g == 0};
            // Emptied for each group, because AddKeiroDuct multiplies all routes it finds by the
            // share of one group; routes left over from the group before would be counted again.
            network.Clear();
            for (int r = 0; r < int(floor.Shitu.size()); ++r) {
                if (floor.Shitu[std::size_t(r)].ShituType != 0) continue;
                if (stop && stop()) return;
                Shitu(i, r, network, storeys);
            }
            if (stop && stop()) return;
            CalcKeiro(data_, i, network);
            AddKeiroDuct(i, network, storeys.Share);
        }
    }
    for (int v = 0; v < int(floors); ++v)
        for (int k = 0; k < int(data_.Floors[std::size_t(v)].Keitou.size()); ++k) Keitou(v, k);
}

// Here a and b name the floor and system of the room's unit, c and d those of its outdoor air. The
// call made for a linked system passes -99 as b and 1 or 3 as a, the Kubun1 of that system. Such a
// call sets other bits and does not recurse again, so a ring of links cannot keep it running. A
// unit of Kubun1 1 linked to a system of Kubun1 3 gives 16 | 1 = 17.
int32_t DuctPhase::GetShituKuuchouFlags(int a, int b, int c, int d) const
{
    int32_t r = 0;
    if (b > 0) {
        const int fa = data_.GetFloorIndex(a);
        const int sa = data_.FindKeitou(fa, b);
        if (fa >= 0 && sa >= 0) {
            const InitialWorkData::KeitouData& k = data_.Floors[std::size_t(fa)].Keitou[std::size_t(sa)];
            r = k.Kubun1 == 1 ? GetShituKuuchouFlags(1, -99, k.Kubun2, k.Kubun3) | 1 : 2;
        }
    }
    // An outdoor-air ID of -1 is recorded by who holds it: 512 for the room itself, 32 for a
    // system of Kubun1 1 and 128 for one of Kubun1 3.
    if (d == -1) r |= b != -99 ? 512 : a == 1 ? 32 : 128;
    if (d > 0) {
        const int fo = data_.GetFloorIndex(c);
        const int so = data_.FindKeitou(fo, d);
        if (fo >= 0 && so >= 0) {
            const InitialWorkData::KeitouData& k = data_.Floors[std::size_t(fo)].Keitou[std::size_t(so)];
            if (k.Kubun1 == 3) r |= b == -99 ? 16 : GetShituKuuchouFlags(3, -99, k.Kubun2, k.Kubun3) | 4;
            else if (k.Kubun1 == 4) r |= b != -99 ? 8 : a == 1 ? 64 : 256;
        }
    }
    return r;
}

// Finds the room where a system's route begins on floor i: the machine room on the system's own
// floor, elsewhere the room of its shaft. Without such a room it falls back on FindFarthestShitu,
// measured from the reference room. On the system's own floor the result is -1 when the system is
// not found.
int DuctPhase::StartRoom(int fs, int id, int i, int reference) const
{
    if (fs == i) {
        const int slot = data_.FindKeitou(fs, id);
        return slot < 0 ? -1 : data_.Floors[std::size_t(fs)].Keitou[std::size_t(slot)].KikaishituIndex;
    }
    const InitialWorkData::FloorData& floor = data_.Floors[std::size_t(i)];
    const int shaft = src_.ShaftNo(floor.FloorID, data_.Floors[std::size_t(fs)].FloorID, id);
    const int room = data_.FindShitu(i, 2, shaft);
    return room >= 0 ? room : data_.FindFarthestShitu(i, reference, 2);
}

// Books a room's air twice: by the floor index it is delivered to, which sizes the risers, and as
// a sum, which sizes fans, intake ducts and connections. All figures are for one storey of the
// system's own row, hence the division by s.
void DuctPhase::Record(int f, int k, int i, const StoreyGroup& g, double supply, double outdoor)
{
    KeitouFuuryou& t = fuuryou_[std::size_t(f)][std::size_t(k)];
    const int r = g.Count, s = data_.Storeys(f);
    // What one storey of the group receives, for the risers of a row whose storeys differ.
    using modCalcFuka::RowStorey;
    for (RowStorey at : {RowStorey::Top, RowStorey::Middle, RowStorey::Lowest})
        if (g.At == RowStorey::Every || g.At == at)
            t.KyuukiStorey[std::size_t(i)][StoreyIndex(at)] += StoreyShare(supply, 1, s);
    // From here on AddTateDuct reads KyuukiStorey for this floor instead of Kyuuki. Groups
    // standing for every storey were added to all three slots above, so the switch loses none of
    // their air.
    if (g.At != RowStorey::Every) t.Split[std::size_t(i)] = true;
    // A riser passes each storey of floor index i once: it carries that
    // storey's share of what the room's r storeys send to this system.
    const int perStorey = s * data_.Storeys(i);
    t.Kyuuki[std::size_t(i)] += StoreyShare(supply, r, perStorey);
    t.KyuukiSum += StoreyShare(supply, r, s);
    t.Gaiki[std::size_t(i)] += StoreyShare(outdoor, r, perStorey);
    t.GaikiSum += StoreyShare(outdoor, r, s);
}

// Follows Kubun2 (floor ID) and Kubun3 (system ID) from one system to the next, nearest first and
// without the starting system. If A leads to B and B back to A, the result for A is B alone.
std::vector<std::pair<int, int>> DuctPhase::LinkedSystems(int f0, int k0) const
{
    std::vector<std::pair<int, int>> linked;
    std::pair<int, int> current{f0, k0};
    std::set<std::pair<int, int>> seen{current};
    for (;;) {
        const InitialWorkData::KeitouData& k =
            data_.Floors[std::size_t(current.first)].Keitou[std::size_t(current.second)];
        if (k.Kubun3 < 1) return linked;
        const int f = data_.GetFloorIndex(k.Kubun2);
        const int slot = data_.FindKeitou(f, k.Kubun3);
        // A link outside this heat-source system's systems, or back to one
        // already passed, ends the chain.
        if (slot < 0 || !seen.insert({f, slot}).second) return linked;
        current = {f, slot};
        linked.push_back(current);
    }
}

void DuctPhase::Chain(int f0, int k0, int i, const StoreyGroup& g, double volume, double outdoor)
{
    int at = i;
    for (const auto& [f, slot] : LinkedSystems(f0, k0)) {
        Record(f, slot, at, g, volume, outdoor);
        at = f;
    }
}

DuctPhase::RoomSystems DuctPhase::ServedBy(int i, int r) const
{
    const ShituKeitouData& s = data_.Floors[std::size_t(i)].ShituKeitou[std::size_t(r)];
    RoomSystems served;
    served.Flags = GetShituKuuchouFlags(s.KuucyoukiKeitouFloorID, s.KuucyoukiKeitouID, s.GaicyoukiKeitouFloorID,
                                        s.GaicyoukiKeitouID);
    // Bit 1 is set only after this same lookup has found the system, and bits 4 and 8 only after
    // the one for outdoor air has. Shitu relies on that and uses the indices unchecked, so a
    // change to the flags must keep it true.
    if (served.Flags & 1) {
        const int fa = data_.GetFloorIndex(s.KuucyoukiKeitouFloorID);
        served.Unit = {fa, data_.FindKeitou(fa, s.KuucyoukiKeitouID)};
    }
    if (served.Flags & kGaicyouki) {
        const int fo = data_.GetFloorIndex(s.GaicyoukiKeitouFloorID);
        served.Outdoor = {fo, data_.FindKeitou(fo, s.GaicyoukiKeitouID)};
    }
    return served;
}

double DuctPhase::RoomOutdoorAir(int f, int r) const
{
    const InitialWorkData::FloorData& floor = data_.Floors[std::size_t(f)];
    const ShituData& room = floor.Shitu[std::size_t(r)];
    const int use = room.ShituYoutoID;
    // Uses count from 1, so use 1 reads the first rate. A use outside the table fails with the
    // room's name rather than passing as a room without outdoor air.
    if (use < 1 || use > int(data_.YoutoGaikiRyou.size()))
        Fail(RuntimeError::OutOfRange, RoomLabel(floor, r) + " 室用途 " + std::to_string(use));
    return room.Menseki * data_.YoutoGaikiRyou[std::size_t(use - 1)];
}

bool DuctPhase::ExchangerHasFans(const BuzaiKikakuRow& row)
{
    return row.Figure(0) != 0 || row.Figure(1) != 0 || row.Figure(2) != 0;
}

// A system that leads on to another (Kubun3 of 1 or more) has no intake of its own, since Chain
// books its air on the systems behind it. Where Kubun3 is below 1, Kubun1 4 or a Kubun3 of -1
// means an exchanger, and the rest except Kubun1 2 get a fan.
DuctPhase::Intake DuctPhase::SystemIntake(const InitialWorkData::KeitouData& k)
{
    if (k.Kubun1 == 2 || k.Kubun3 >= 1) return Intake::None;
    return k.Kubun1 == 4 || k.Kubun3 == -1 ? Intake::Exchanger : Intake::Fan;
}

// Only a room with bit 2 and without bit 1 can have its own intake. Flags 2 give ceiling fans, 514
// an exchanger, and 6 nothing, because an outdoor-air system already serves that room.
DuctPhase::Intake DuctPhase::RoomIntake(int32_t flags)
{
    if ((flags & 1) || !(flags & 2)) return Intake::None;
    if (flags & 512) return Intake::Exchanger;
    return flags & kGaiki ? Intake::None : Intake::CeilingFans;
}

// Lists who takes in outdoor air without adding anything to the bill. It decides with the same
// RoomIntake and SystemIntake as Shitu and Keitou, so a condition changed there has to be changed
// here as well. A room's entry has system ID 0, a system's entry has room number 0.
std::vector<DuctPhase::IntakeAt> DuctPhase::IntakeHolders() const
{
    std::vector<IntakeAt> holders;
    // The systems the rooms' outdoor air reaches, by floor index and slot.
    std::vector<std::vector<bool>> reached(data_.Floors.size());
    for (std::size_t v = 0; v < data_.Floors.size(); ++v) reached[v].assign(data_.Floors[v].Keitou.size(), false);
    for (int i = 0; i < int(data_.Floors.size()); ++i) {
        const InitialWorkData::FloorData& floor = data_.Floors[std::size_t(i)];
        for (int r = 0; r < int(floor.Shitu.size()); ++r) {
            if (floor.Shitu[std::size_t(r)].ShituType != 0) continue;
            // Without outdoor air a room sizes no fan, and adds none to its systems.
            if (!(RoomOutdoorAir(i, r) > 0)) continue;
            const RoomSystems served = ServedBy(i, r);
            if (const Intake own = RoomIntake(served.Flags); own != Intake::None)
                holders.push_back({i, 0, floor.Shitu[std::size_t(r)].ShituNo, own});
            for (const auto& [f, k] : {served.Unit, served.Outdoor}) {
                // A slot below 0 means that no system of this kind serves the room.
                if (k < 0) continue;
                reached[std::size_t(f)][std::size_t(k)] = true;
                for (const auto& [fl, kl] : LinkedSystems(f, k)) reached[std::size_t(fl)][std::size_t(kl)] = true;
            }
        }
    }
    for (std::size_t v = 0; v < data_.Floors.size(); ++v)
        for (std::size_t k = 0; k < data_.Floors[v].Keitou.size(); ++k) {
            const InitialWorkData::KeitouData& system = data_.Floors[v].Keitou[k];
            if (const Intake own = SystemIntake(system); own != Intake::None && reached[v][k])
                holders.push_back({int(v), system.KeitouID, 0, own});
        }
    return holders;
}

void DuctPhase::Shitu(int i, int r, KeiroList& network, const RoomStoreys& storeys)
{
    const InitialWorkData::FloorData& floor = data_.Floors[std::size_t(i)];
    const ShituData& room = floor.Shitu[std::size_t(r)];
    const ShituKeitouData& s = floor.ShituKeitou[std::size_t(r)];
    const double qo = RoomOutdoorAir(i, r);
    const RoomSystems served = ServedBy(i, r);
    const int32_t flags = served.Flags;
    const Intake own = RoomIntake(flags);

    // What the room has on every storey alike is added with the row's first group.
    if (!(flags & 1) && storeys.First) {
        if (own == Intake::Exchanger) {
            AddGaikiHaikiDuct(i, qo);
            AddFan(i, 0, room.ShituNo, qo, qo, true);
            AddShituDuct(i, r, qo, "041003", "041010", "041005", "041012", true, true);
        } else if (own == Intake::CeilingFans) {
            // Ceiling fans for the room's outdoor air, with their exhaust duct.
            int32_t fans = 0;
            // Without 030201 in the bill `fans` stays 0, and the exhaust duct below, counted as
            // coefficient 306 for each fan, comes to 0 too.
            if (buzai_.ExistsBuzai("030201")) {
                int16_t model = 0;
                modCalc::SelectKikakuDaisuu(buzai_.GetKikakuTable("030201").Rows, 1, 1, qo, 1, model, fans);
                buzai_.AddKikaku("030201", i, 0, 0, 0, room.ShituNo);
                if (model >= 1) buzai_.AddSuuryou("030201", model, fans);
            }
            if (buzai_.ExistsBuzai("041008")) {
                const int32_t d = GetMaruDuctSize(CLng(qo));
                const int row = modCalc::SelectKikaku(buzai_.GetKikakuTable("041008").Rows, 1, 1, d);
                buzai_.AddKikaku("041008", i, 0, 0, 0, room.ShituNo);
                buzai_.AddSuuryou("041008", row, fans * Keisuu(306));
            }
        }
    } else if (flags & 1) {
        const auto [fa, sa] = served.Unit;
        const InitialWorkData::FukaPair load = src_.ShituFuka(floor.FloorID, room.ShituNo, storeys.Group.At);
        // The larger of the group's two loads sets the supply air. Where the room has an
        // outdoor-air ID the supply is raised to at least the outdoor air: 800 against 1000
        // becomes 1000.
        double qs = CalcFuuryou(std::max(load[0].ShitunaiGoukei, load[1].ShitunaiGoukei), CInt(Keisuu(112)));
        if (s.GaicyoukiKeitouID != 0 && qo > qs) qs = qo;
        const int start = StartRoom(fa, s.KuucyoukiKeitouID, i, r);
        AddKeiro(data_, KeiroKey(fa, sa), i, start, r, qs, "041000", "041002", network);
        AddShituDuct(i, r, qs, "041000", DuctHoushiki() == 3 ? "041013" : "041009", "041002", "041011", false, false,
                     storeys);
        Record(fa, sa, i, storeys.Group, qs, qo);
        // Umu2 decides what the linked systems must deliver: the whole supply when set, otherwise
        // just the outdoor air. Keitou makes the same choice for the unit's fan and for the
        // connecting duct, so the three have to agree.
        Chain(fa, sa, i, storeys.Group, data_.Floors[std::size_t(fa)].Keitou[std::size_t(sa)].Umu2 ? qs : qo, qo);
    }

    if (flags & kGaicyouki) {
        const auto [fo, so] = served.Outdoor;
        const int start = StartRoom(fo, s.GaicyoukiKeitouID, i, r);
        // The outdoor air's routes join each group's network; the room's terminals and volumes are added once.
        AddKeiro(data_, KeiroKey(fo, so), i, start, r, qo, "041003", flags & kZennetu ? "041005" : "", network);
        // The outdoor air comes from floor area and use, not from the loads, so it is the same for
        // each group. The first group books it for all storeys of the row at once; booking it
        // again would multiply it.
        if (!storeys.First) return;
        if (flags & kZennetu)
            AddShituDuct(i, r, qo, "041003", "041010", "041005", "041012", false, false);
        else
            AddShituDuct(i, r, qo, "041003", "041010", "041007", "041012", false, true);
        const StoreyGroup every{modCalcFuka::RowStorey::Every, data_.Storeys(i)};
        Record(fo, so, i, every, qo, qo);
        Chain(fo, so, i, every, qo, qo);
    }
}

void DuctPhase::AddKeiroDuct(int i, const KeiroList& network, double share)
{
    const InitialWorkData::FloorData& floor = data_.Floors[std::size_t(i)];
    for (const KeiroRecord& route : network.Keiro)
        for (const KeiroHoukouRecord& group : route.Houkou) {
            // Across means that the trunk runs along x: its own pieces are then measured in x and
            // the branches to it in y. Otherwise the two are swapped.
            const bool across = group.HoukouCode == HoukouRight || group.HoukouCode == HoukouLeft;
            for (const KansenRecord& trunk : group.Kansen) {
                const std::string& code = trunk.BunruiCode;
                const auto add = [&](double volume, int64_t mm) {
                    buzai_.SelectBuzai(code);
                    buzai_.AddKikaku(code, i, 0, 0, 0, 0);
                    AddRun(code, volume, double(mm) / 1000, share);
                };
                // `sum` is the air in the trunk so far, growing from branch to branch towards the
                // start room. Branches of 300, 200 and 500 give a piece for 300, then one for 500,
                // and the final run for 1000.
                double sum = 0;
                const BunkiRecord* previous = nullptr;
                for (const BunkiRecord& b : trunk.Bunki) {
                    if (!b.Kousa)
                        add(b.BunkiRyou, across ? Distance(trunk.KitenY, b.BunkiY) : Distance(trunk.KitenX, b.BunkiX));
                    if (sum > 0 && previous)
                        add(sum, across ? Distance(previous->BunkiX, b.BunkiX) : Distance(previous->BunkiY, b.BunkiY));
                    sum += b.BunkiRyou;
                    previous = &b;
                }
                // A trunk that gathered no air gets neither the final run nor a 041100 piece.
                if (!(sum > 0) || !previous) continue;
                const PlanPoint& start = floor.Shitu[std::size_t(route.KitenShitu)].ChuushinTen;
                add(sum, across ? Distance(start.y, trunk.KitenY) + Distance(previous->BunkiX, trunk.KitenX)
                                : Distance(start.x, trunk.KitenX) + Distance(previous->BunkiY, trunk.KitenY));
                // One 041100 piece for each parallel duct of the final run, chosen by the width of
                // that duct.
                if (buzai_.ExistsBuzai("041100")) {
                    const KakuDuct k = GetKakuDuctSize(CLng(sum));
                    buzai_.SelectBuzai("041100");
                    const int row = modCalc::SelectKikaku(buzai_.GetKikakuTable("041100").Rows, 1, 1, k.Width);
                    buzai_.AddKikaku("041100", i, 0, 0, 0, 0);
                    buzai_.AddSuuryou("041100", row, k.Count * share);
                }
            }
        }
}

void DuctPhase::Keitou(int v, int k)
{
    const InitialWorkData::FloorData& floor = data_.Floors[std::size_t(v)];
    const InitialWorkData::KeitouData& system = floor.Keitou[std::size_t(k)];
    const KeitouFuuryou& t = fuuryou_[std::size_t(v)][std::size_t(k)];
    const double g = t.GaikiSum;
    const Intake own = SystemIntake(system);
    if (system.Kubun1 == 2) return;
    if (system.Kubun1 == 1) {
        // The risers are added even when the rooms bring no outdoor air; only the intake duct and
        // the fan depend on it.
        AddTateDuct(v, t, "041000", "041002");
        if (g > 0 && own != Intake::None) {
            const double volume = system.Umu2 ? t.KyuukiSum : g;
            AddGaikiHaikiDuct(v, volume);
            AddFan(v, system.KeitouID, 0, volume, g, own == Intake::Exchanger);
        }
        return;
    }
    if (!(g > 0)) return;
    AddTateDuct(v, t, "041003", "041005");
    if (own != Intake::None) {
        AddGaikiHaikiDuct(v, t.KyuukiSum);
        AddFan(v, system.KeitouID, 0, t.KyuukiSum, g, own == Intake::Exchanger);
    }
    // Connections from the machine room of every system linked to this one.
    for (int b = 0; b < int(data_.Floors.size()); ++b) {
        const auto& list = data_.Floors[std::size_t(b)].Keitou;
        for (int j = 0; j < int(list.size()); ++j) {
            const InitialWorkData::KeitouData& linked = list[std::size_t(j)];
            if (linked.Kubun2 != floor.FloorID || linked.Kubun3 != system.KeitouID) continue;
            // Within one floor row the connection ends at this system's machine room, on another
            // row at the room where this system's route begins there. If either room is missing,
            // or both are the same, there is no duct to add.
            const int target =
                b == v ? system.KikaishituIndex : StartRoom(v, system.KeitouID, b, linked.KikaishituIndex);
            if (linked.KikaishituIndex < 0 || target < 0 || linked.KikaishituIndex == target) continue;
            const double length = data_.GetShituKyori(b, linked.KikaishituIndex, target);
            const KeitouFuuryou& tl = fuuryou_[std::size_t(b)][std::size_t(j)];
            const double volume = linked.Kubun1 == 1 && !linked.Umu2 ? tl.GaikiSum : tl.KyuukiSum;
            for (const char* code : {"041003", "041005"}) {
                buzai_.SelectBuzai(code);
                buzai_.AddKikaku(code, b, 0, 0, 0, 0);
                AddRun(code, volume, length);
            }
        }
    }
}

// Walks the storeys towards the system, from the top down and then from the bottom up, so that
// each piece carries the air of the storeys beyond it as well. With a system on storey 3 and 400
// and 600 delivered to storeys 1 and 2, the piece on storey 1 is sized for 400 and that on storey
// 2 for 1000.
void DuctPhase::AddTateDuct(int v, const KeitouFuuryou& t, const std::string& code1, const std::string& code2)
{
    // Floor index 0 is treated as one storey above the highest of FloorRange, both as the system's
    // own place and as a storey served.
    const int top = data_.FloorRange[1] + 1;
    const int own = v == 0 ? top : data_.Floors[std::size_t(v)].FloorFrom;
    double sum = 0;
    const auto storey = [&](int h) {
        const int x = h == top ? 0 : data_.GetFloorIndexByStorey(h);
        // The other storeys of the system's own row have units of their own.
        if (x < 0 || x == v) return;
        // Each storey of a row whose storeys differ receives its own.
        const double q = t.Split[std::size_t(x)]
                             ? t.KyuukiStorey[std::size_t(x)][StoreyIndex(data_.StoreyOfRow(x, h))]
                             : t.Kyuuki[std::size_t(x)];
        if (!(q > 0)) return;
        sum = CLng(sum + q);
        for (const std::string* code : {&code1, &code2}) {
            buzai_.SelectBuzai(*code);
            buzai_.AddKikaku(*code, -1, 0, 0, 0, 0);
            AddRun(*code, sum, data_.Floors[std::size_t(x)].Kaidaka);
        }
    };
    for (int h = top; h >= own + 1; --h) storey(h);
    // The air from above must not be counted in the pieces below the system.
    sum = 0;
    for (int h = data_.FloorRange[0]; h <= own - 1; ++h) storey(h);
}

void DuctPhase::AddGaikiHaikiDuct(int f, double volume)
{
    const InitialWorkData::FloorData& floor = data_.Floors[std::size_t(f)];
    for (const auto& [code, coefficient] : {std::pair<const char*, int>{"041006", 303}, {"041007", 305}}) {
        if (!buzai_.ExistsBuzai(code)) continue;
        // One duct for each storey of the row; basement storeys reach the
        // ground through the storeys above them.
        const int storeys = data_.Storeys(f);
        // A row of 3 storeys with a coefficient of 5 gives 15 m, to which the loop below adds the
        // way up for each storey numbered below 0.
        double length = storeys == 1 ? Keisuu(coefficient) : Keisuu(coefficient) * storeys;
        for (int e = floor.FloorFrom; e <= floor.FloorTo; ++e)
            if (e < 0) length += data_.SumKaidaka(e, 1);
        buzai_.SelectBuzai(code);
        buzai_.AddKikaku(code, -1, 0, 0, 0, 0);
        AddRun(code, volume, length);
    }
}

void DuctPhase::AddFan(int f, int id, int no, double fanVolume, double outdoorVolume, bool exchanger)
{
    // A separate fan is needed from the start only without an exchanger. With one, it is decided
    // by the model chosen, so if 030100 is not in the bill or no model is found, no fan is added
    // either.
    bool fan = !exchanger;
    if (exchanger && buzai_.ExistsBuzai("030100")) {
        const BuzaiKikakuTable& table = buzai_.GetKikakuTable("030100");
        int16_t model = 0;
        int32_t count = 0;
        // The exchanger is sized by the outdoor air alone, whereas the fan below is sized by the
        // volume it moves, which can be the whole supply.
        modCalc::SelectKikakuDaisuu(table.Rows, 1, 1, outdoorVolume, 1, model, count);
        buzai_.AddKikaku("030100", f, 0, 0, id, no);
        if (model >= 1) {
            buzai_.AddSuuryou("030100", model, count);
            // An exchanger without fans of its own needs one.
            const BuzaiKikakuRow& chosen = KikakuRow(buzai_, "030100", model);
            for (int field = 0; field < 3; ++field) chosen.Input(field, modCalc::MayRunWithout("030100"));
            fan = !ExchangerHasFans(chosen);
        }
    }
    if (!fan || !buzai_.ExistsBuzai("030200")) return;
    const BuzaiKikakuTable& table = buzai_.GetKikakuTable("030200");
    int16_t model = 0;
    int32_t count = 0;
    modCalc::SelectKikakuDaisuu(table.Rows, 2, 1, fanVolume, 1, model, count);
    // Returning here also keeps the count out of the division below.
    if (count == 0) return;
    const double efficiency = Keisuu(117);
    if (efficiency == 0) Fail(RuntimeError::DivisionByZero, "ファン全圧効率 (係数 117)");
    // Shaft power of one fan in kW, from its volume per minute: 6000 over 2 fans is 50 a minute,
    // and with an efficiency of 0.5 that makes 50 × 10 / 3060 = 0.16.
    const double power = fanVolume / count / 60 * kFanPressure / (efficiency * 6120);
    model = modCalc::SelectKikakuByJouken(table.Rows, {{2, fanVolume}, {3, power}});
    buzai_.SelectBuzai("030200");
    buzai_.AddKikaku("030200", f, 0, 0, id, no);
    if (model >= 1) buzai_.AddSuuryou("030200", model, count);
}

// ---- room terminals ----

void DuctPhase::AddShituDuct(int f, int r, double q, const std::string& supply, const std::string& outlet,
                             const std::string& collect, const std::string& grille, bool feedless, bool shortSide,
                             const RoomStoreys& storeys)
{
    if (!(q > 0)) return;
    // Supply and return are each laid only if both duct and terminal are in the bill, so one side
    // can be missing without stopping the other.
    const bool outlets = buzai_.ExistsBuzai(supply) && buzai_.ExistsBuzai(outlet);
    const bool grilles = buzai_.ExistsBuzai(collect) && buzai_.ExistsBuzai(grille);
    if (!outlets && !grilles) return;
    const InitialWorkData::FloorData& floor = data_.Floors[std::size_t(f)];
    const ShituData& room = floor.Shitu[std::size_t(r)];
    // A room without a short side has no grid to lay: named, and the rest goes on.
    if (!(room.BunkatuTanpen > 0)) {
        // Reported with the first group only, so a row whose storeys load differently names the
        // room once.
        if (storeys.First) src_.Notice(RoomLabel(floor, r), src_.BunruiName(outlets ? outlet : grille));
        return;
    }
    if (outlets) AddFukidashiguchi(f, r, q, supply, outlet, feedless, storeys.Share);
    if (grilles) AddSuikomiguchi(f, r, q, collect, grille, shortSide, storeys.Share);
}

void DuctPhase::AddFukidashiguchi(int f, int r, double q, const std::string& duct, const std::string& outlet,
                                  bool feedless, double share)
{
    const int scheme = DuctHoushiki();
    if (scheme == 2 || scheme == 3) return;
    if (!buzai_.ExistsBuzai(outlet)) return;
    const InitialWorkData::FloorData& floor = data_.Floors[std::size_t(f)];
    const ShituData& room = floor.Shitu[std::size_t(r)];
    const std::string what = RoomLabel(floor, r);
    if (!(room.ShituCount > 0)) Fail(RuntimeError::DivisionByZero, what);
    const double chouhen = room.BunkatuChouhen, tanpen = room.BunkatuTanpen;
    const double m = q / room.ShituCount;

    // Outlet positions by the spacing, at least one.
    const int32_t spacing = CLng(Keisuu(304));
    // A room of 10 by 6 with a spacing of 3 has 3 × 2 = 6 positions. For 1200 of air that is 200
    // each, and the model is picked for this volume.
    int32_t n = IntDiv(CLng(chouhen), spacing, "吹出口配置間隔 (係数 304)") *
                IntDiv(CLng(tanpen), spacing, "吹出口配置間隔 (係数 304)");
    if (n == 0) n = 1;
    const BuzaiKikakuTable& outlets = buzai_.GetKikakuTable(outlet);
    int16_t spec = modCalc::SelectKikaku(outlets.Rows, 2, 1, m / n);
    const double capacity = KikakuRow(buzai_, outlet, spec).Capacity(2);
    int32_t count = 0;
    if (m / n > capacity) {
        modCalc::SelectKikakuDaisuu(outlets.Rows, 2, 1, m, 1, spec, count);
    } else {
        count = IntDiv(CLng(m + capacity - 1), CLng(capacity), what + " " + outlet);
    }
    if (count < 1) return;

    // The grid: rows of `cols` outlets along the long side, and a last, partial row.
    const int32_t cols = std::max<int32_t>(1, int32_t(std::floor(std::sqrt(count * chouhen / tanpen) + 0.5)));
    const int32_t full = count / cols, rest = count % cols;
    const int32_t rows = full + (rest > 0 ? 1 : 0);
    buzai_.SelectBuzai(outlet);
    buzai_.AddKikaku(outlet, floor.Index, 0, 0, 0, room.ShituNo);
    buzai_.AddSuuryou(outlet, spec, CLng(count * double(room.ShituCount)) * share);

    // Each run once for each of the rooms, on the storeys the share stands for.
    const double rooms = room.ShituCount * share;
    const double a = chouhen / cols, b = tanpen / rows, one = m / count;
    buzai_.SelectBuzai(duct);
    buzai_.AddKikaku(duct, floor.Index, 0, 0, 0, room.ShituNo);
    // Each row is sized from its far end: with 240 an outlet the pieces carry 240, 480 and 720.
    // The last piece is half a spacing, because it ends at the room's centre line.
    for (int w = 1; w <= cols; ++w) AddRun(duct, std::floor(w * one + 0.5), w == cols ? a / 2 : a, full * rooms);
    for (int w = 1; w <= rest; ++w) AddRun(duct, std::floor(w * one + 0.5), w == rest ? a / 2 : a, rooms);
    for (int w = 1; w <= rows - 1; ++w) {
        // The partial row lies at the far end, so the first piece between rows carries its air
        // alone and each further piece one full row more.
        const double v = rest > 0 ? cols * one * (w - 1) + one * rest : cols * one * w;
        AddRun(duct, std::floor(v + 0.5), b, rooms);
    }
    if (!feedless) AddRun(duct, m, b / 2, rooms);
}

void DuctPhase::AddSuikomiguchi(int f, int r, double q, const std::string& duct, const std::string& grille,
                                bool shortSide, double share)
{
    const InitialWorkData::FloorData& floor = data_.Floors[std::size_t(f)];
    const ShituData& room = floor.Shitu[std::size_t(r)];
    const double rooms = room.ShituCount;
    if (!(rooms > 0)) Fail(RuntimeError::DivisionByZero, RoomLabel(floor, r));
    const double h = q / rooms;
    // Computed for a length of 1 m, so that the quantity can be multiplied by the real length
    // below. It is needed under every scheme, as the number of parallel ducts also sets the number
    // of grilles.
    const DuctSuuryou s = CalcDuctSuuryou(CLng(h), 1.0, buzai_.GetKikakuTable(duct));
    const int scheme = DuctHoushiki();
    if (scheme == 0 || scheme == 1) {
        const double length = shortSide ? room.BunkatuTanpen : (room.BunkatuTanpen + room.BunkatuChouhen) / 2;
        buzai_.SelectBuzai(duct);
        buzai_.AddKikaku(duct, floor.Index, 0, 0, 0, room.ShituNo);
        buzai_.AddSuuryou(duct, s.Row, s.Quantity * length * rooms * share);
    }
    if (buzai_.ExistsBuzai(grille)) {
        buzai_.SelectBuzai(grille);
        // One grille for each parallel duct: 2000 of air in 2 ducts selects a grille for 1000.
        const int spec = modCalc::SelectKikaku(buzai_.GetKikakuTable(grille).Rows, 3, 1, h / s.Count);
        buzai_.AddKikaku(grille, floor.Index, 0, 0, 0, room.ShituNo);
        buzai_.AddSuuryou(grille, spec, CLng(s.Count * rooms) * share);
    }
}

}  // namespace initialcost
