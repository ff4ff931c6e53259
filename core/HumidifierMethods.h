#pragma once
// The humidifier methods a plan stores (KuucyouSystemRecord::KashitukiHoushiki)
// and the category of each method's humidifiers in the catalogue: what the
// air-conditioning window offers and the initial cost prices agree on it.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kashituki {

inline constexpr int kNone = 0, kDenkyoku = 1, kKika = 2, kJouki = 3;
// The methods' names by their stored value.
inline constexpr std::array<const char*, 4> kNames{"なし", "電極式", "気化式", "蒸気式"};

// 気化式 "030401", 蒸気式 "030402"; 電極式 and any other value "030400".
inline constexpr const char* BunruiCode(int method)
{
    return method == kKika ? "030401" : method == kJouki ? "030402" : "030400";
}

// Where 蒸気式 humidifiers take their steam (KuucyouSystemRecord::KashitukiNetugen):
// a generator of their own (単独設置), or the plan's main or sub heat source.
inline constexpr int kOwnSteam = 0, kMainSteam = 1, kSubSteam = 2;
// The sources' names by their stored value.
inline constexpr std::array<const char*, 3> kSourceNames{"単独設置", "メイン温熱源を利用", "サブ温熱源を利用"};

// Whether steam source `source` can be offered to a plan whose main and sub
// heat-source systems heat with the categories `mainHeating` and
// `subHeating` (SYSTEM records 1 and 2, Source(1).BunruiCode): a generator
// of the humidifiers' own always; the main's or the sub's heat source only
// where it is a steam boiler (family "0051").
inline bool SteamSourceOffered(int source, std::string_view mainHeating, std::string_view subHeating)
{
    if (source == kOwnSteam) return true;
    if (source == kMainSteam) return mainHeating.substr(0, 4) == "0051";
    if (source == kSubSteam) return subHeating.substr(0, 4) == "0051";
    return false;
}

// The name a stored steam source is shown and named by.
inline std::string SteamSourceName(int source)
{
    return source >= 0 && source < int(kSourceNames.size()) ? kSourceNames[std::size_t(source)]
                                                            : "加湿熱源 " + std::to_string(source);
}

// Why a stored steam source cannot be offered, for the window and the runs:
// "メイン温熱源を利用" on a main whose heating source is no steam boiler.
inline std::string SteamSourceNotOffered(int plan, int source)
{
    const std::string why = source == kMainSteam ? "メインの温熱源が蒸気ボイラでないため"
                            : source == kSubSteam ? "サブの温熱源が蒸気ボイラでないため"
                                                  : "この値の加湿熱源はないため";
    return "プラン" + std::to_string(plan) + ": 加湿器の加湿熱源「" + SteamSourceName(source) + "」は、" + why +
           "使えません。";
}

// The step that lets a system's rooms, which no unit of theirs can hold a
// humidifier for, be humidified: an outdoor-air unit chosen in the
// air-conditioning window (where the pair holds one) and the rooms given
// its system in the room review; where the pair has none, the method なし.
inline std::string HeldByNoneStep(bool outdoorChosen, bool outdoorOffered)
{
    if (outdoorChosen) return "「室設定内容確認」でこの系統の室に外調機系統を選ぶと計上されます";
    if (outdoorOffered)
        return "「空調システム」で外調機を選び、「室設定内容確認」でこの系統の室に外調機系統を選ぶと計上されます";
    return "この熱源の組み合わせには外調機がないため、加湿しないときは「空調システム」で加湿器の方式を「なし」にしてください";
}

// Whether a plan can hold and price method m's humidifiers: the equipment
// of each of its systems (`sets`, the classes each system's pair brings)
// holds the method's class, and one of its systems has a unit that can
// carry a humidifier (`holder`: an air handler or an outdoor-air unit;
// distributed units and heat exchangers carry none).
inline bool MethodOffered(int m, const std::vector<std::vector<std::string>>& sets, bool holder)
{
    if (!holder || sets.empty() || m < kDenkyoku || m > kJouki) return false;
    for (const std::vector<std::string>& set : sets)
        if (std::find(set.begin(), set.end(), BunruiCode(m)) == set.end()) return false;
    return true;
}

// The holder the estimate gives the humidifiers' own steam generator: a
// category of the steam-boiler family "0051" held by the whole heat-source
// system (floor -1, no piping group, system or room), where the plan's
// method is 蒸気式 on steam of its own. A plant's boiler stands on a floor.
// A steam boiler ("0051") of the whole heat-source system, on no floor: only
// the humidifiers' own generator stands so.
inline bool IsWholeSystemSteamBoiler(std::string_view code, int floor)
{
    return code.substr(0, 4) == "0051" && floor == -1;
}

inline bool IsOwnSteamSourceHolder(int method, int source, std::string_view code, int floor, int slot, int keitou,
                                   int room)
{
    return method == kJouki && source == kOwnSteam && IsWholeSystemSteamBoiler(code, floor) && slot == 0 &&
           keitou == 0 && room == 0;
}

}  // namespace kashituki
