#pragma once
// A small building model for the piping and humidifier phases, built
// directly in the engine's working data, with the loads, systems and
// catalogue answers the phases ask for given by hand.
#include "cost/initial/InitialWorkData.h"
#include "cost/initial/PhaseSources.h"
#include "cost/initial/clsInitialBuzai.h"

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace initialtest {

using FukaPair = InitialWorkData::FukaPair;

// Loads of a system or room: the cooling and heating totals (W) and the
// heating humidifying water (kg/h).
inline FukaPair Fuka(int32_t cool, int32_t heat, double water = 0)
{
    FukaPair p;
    p[0].Goukei = cool;
    p[1].Goukei = heat;
    p[1].KashituRyou = water;
    return p;
}

// Catalogue rows from their Kikaku1..Kikaku4 texts.
inline BuzaiKikakuTable Rows(const std::vector<std::vector<std::string>>& rows)
{
    BuzaiKikakuTable t;
    for (const auto& r : rows) {
        BuzaiKikakuRow row;
        for (std::size_t i = 0; i < r.size() && i < 5; ++i) row.Kikaku[i] = r[i];
        t.Rows.push_back(row);
    }
    return t;
}

// A rectangular room: type 0 air-conditioned, 1 machine room, 2 shaft.
inline ShituData Rect(int shituNo, int type, int typeId, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    ShituData r;
    r.ShituNo = int16_t(shituNo);
    r.ShituIndex = int16_t(shituNo - 1);
    r.ShituName = "室" + std::to_string(shituNo);
    r.ShituType = int16_t(type);
    r.TypeID = int16_t(typeId);
    r.Chouten = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    r.ChuushinTen = {int32_t((int64_t(x0) + x1) / 2), int32_t((int64_t(y0) + y1) / 2)};
    const double w = (x1 - x0) / 1000.0, h = (y1 - y0) / 1000.0;
    r.Menseki = w * h;
    r.Chouhen = r.BunkatuChouhen = w > h ? w : h;
    r.Tanpen = r.BunkatuTanpen = w > h ? h : w;
    return r;
}

class FakeSources : public initialcost::PhaseSources {
public:
    FukaPair KeitouFuka(int floorId, int keitouId) override { return keitou[{floorId, keitouId}]; }
    FukaPair KeitouStoreyFuka(int floorId, int keitouId) override { return storey[{floorId, keitouId}]; }
    FukaPair ShituFuka(int floorId, int shituNo) override { return shitu[{floorId, shituNo}]; }
    FukaPair ShituFuka(int floorId, int shituNo, modCalcFuka::RowStorey at) override
    {
        const auto it = shituStorey.find({floorId, shituNo, at});
        return it == shituStorey.end() ? ShituFuka(floorId, shituNo) : it->second;
    }
    bool ShituStoreysDiffer(int floorId, int shituNo) override
    {
        for (const auto& [key, loads] : shituStorey)
            if (std::get<0>(key) == floorId && std::get<1>(key) == shituNo) return true;
        return false;
    }
    FukaPair NetugenFuka(int system) override { return netugen[std::size_t(system - 1)]; }
    bool KeitouData(int floorId, int slot, InitialWorkData::KeitouData& d) override
    {
        auto it = slots.find({floorId, slot});
        if (it == slots.end()) return false;
        d = it->second;
        return true;
    }
    int KikaishituNo(int floorId, int system, int source) override { return kikaishitu[{floorId, system, source}]; }
    int ShaftNo(int floorId, int systemFloorId, int keitouId) override
    {
        auto it = shafts.find({floorId, systemFloorId, keitouId});
        return it == shafts.end() ? 0 : it->second;
    }
    int32_t MaruDuctSize(int32_t volume) override
    {
        if (ductSizes.empty()) return 100;
        for (const auto& [v, size] : ductSizes)
            if (v >= volume) return size;
        return ductSizes.rbegin()->second;
    }
    bool BunruiExists(const std::string& code) override { return bunrui.count(code) > 0; }
    std::string BunruiName(const std::string& code) override { return "名" + code; }
    bool RendouValue(const std::string& code, int kikakuId, const std::string& rendouCode, double& value) override
    {
        auto it = rendou.find({code, kikakuId, rendouCode});
        if (it == rendou.end()) return false;
        value = it->second;
        return true;
    }
    double Keisuu(int id) override { return keisuu.at(id); }
    void Notice(const std::string& where, const std::string& what) override { notices.push_back(where + " " + what); }

    std::map<std::pair<int, int>, FukaPair> keitou, shitu;
    std::map<std::pair<int, int>, FukaPair> storey;  // a row's storey that needs the most
    // A room's loads on the top, middle and lowest storeys of its row, where they differ.
    std::map<std::tuple<int, int, modCalcFuka::RowStorey>, FukaPair> shituStorey;
    std::array<FukaPair, 2> netugen{};
    std::map<std::pair<int, int>, InitialWorkData::KeitouData> slots;
    std::map<std::tuple<int, int, int>, int> kikaishitu;
    std::map<std::tuple<int, int, int>, int> shafts;  // (floor, system's floor, system) -> shaft TypeID
    std::map<int32_t, int32_t> ductSizes;             // volume m³/h -> circular size mm
    std::set<std::string> bunrui;
    std::map<std::tuple<std::string, int, std::string>, double> rendou;
    // 101 chilled-water ΔT 5 K, 107/108 cooling-water ΔT, 109/110 cooling
    // factors (compression, absorption), 201-203 drains.
    std::map<int, double> keisuu{{101, 5},  {107, 5},   {108, 8},  {109, 1.25},
                                 {110, 2},  {201, 100}, {202, 10}, {203, 20}};
    std::vector<std::string> notices;
};

// The working data of one plan with the roof entry and the given floor rows
// (FloorID, from, to, storey height), main system current.
inline InitialWorkData Building(const std::vector<std::tuple<int, int, int, double>>& rows)
{
    InitialWorkData d;
    d.Floors.assign(1, InitialWorkData::FloorData{});
    int lowest = 0, highest = 0;
    for (const auto& [id, from, to, height] : rows) {
        InitialWorkData::FloorData f;
        f.Index = int16_t(d.Floors.size());
        f.FloorID = int16_t(id);
        f.FloorFrom = int16_t(from);
        f.FloorTo = int16_t(to);
        f.FloorCount = int16_t(to - from + 1);
        f.Kaidaka = height;
        d.Floors.push_back(f);
        if (d.Floors.size() == 2 || from < lowest) lowest = from;
        if (d.Floors.size() == 2 || to > highest) highest = to;
    }
    d.FloorRange = {int16_t(lowest), int16_t(highest)};
    d.CurrentPlan = 1;
    d.CurrentSystem = 1;
    return d;
}

// Adds a room to a floor row with its plan assignment.
inline void AddRoom(InitialWorkData& d, int f, const ShituData& room, int keitouFloorId = 0, int keitouId = 0,
                    int unitType = 0)
{
    auto& floor = d.Floors[std::size_t(f)];
    floor.Shitu.push_back(room);
    ShituKeitouData k;
    k.KuucyoukiKeitouFloorID = int16_t(keitouFloorId);
    k.KuucyoukiKeitouID = int16_t(keitouId);
    k.BunsankiKeishikiID = int16_t(unitType);
    floor.ShituKeitou.push_back(k);
}

// Adds a system to a floor row: unit kind, piping group, machine room
// position (-1 none) and shaft number.
inline InitialWorkData::KeitouData& AddKeitou(InitialWorkData& d, int f, int id, int kind, int group,
                                              int kikaishitu = -1, int shaftNo = 0)
{
    InitialWorkData::KeitouData k;
    k.KeitouID = int16_t(id);
    k.NetugenSystemNo = 1;
    k.Kubun1 = int16_t(kind);
    k.ReidanKubun = 3;
    k.HaikanKeitou = int16_t(group);
    k.KikaishituIndex = int16_t(kikaishitu);
    k.ShaftNo = int16_t(shaftNo);
    d.Floors[std::size_t(f)].Keitou.push_back(k);
    return d.Floors[std::size_t(f)].Keitou.back();
}

// One entry's models as "key×quantity" texts, or "-" when the entry is absent.
inline std::string Entries(clsInitialBuzai& b, const std::string& code, std::array<int, 5> key)
{
    if (!b.ExistsBuzai(code)) return "-";
    const int spec = b.FindKikaku(code, key[0], key[1], key[2], key[3], key[4]);
    if (spec < 0) return "-";
    b.SelectBuzai(code);
    b.SetKikakuIndex(spec);
    std::string text;
    for (int e = 0; e < b.GetSuuryouCount(); ++e) {
        b.SetSuuryouIndex(e);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s%dx%.3f", text.empty() ? "" : " ", b.GetSuuryouKey(), b.GetSuuryou());
        text += buf;
    }
    return text;
}

// The number of specs of a category (0 when it is absent).
inline int SpecCount(clsInitialBuzai& b, const std::string& code)
{
    return b.ExistsBuzai(code) ? b.GetKikakuCount(code) : 0;
}

}  // namespace initialtest
