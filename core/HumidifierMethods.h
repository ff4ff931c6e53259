#pragma once
// The humidifier methods a plan stores (KuucyouSystemRecord::KashitukiHoushiki)
// and the category of each method's humidifiers in the catalogue: what the
// air-conditioning window offers and the initial cost prices agree on it.
#include <array>

namespace kashituki {

inline constexpr int kNone = 0, kDenkyoku = 1, kKika = 2, kJouki = 3;
// The methods' names by their stored value.
inline constexpr std::array<const char*, 4> kNames{"なし", "電極式", "気化式", "蒸気式"};

// 気化式 "030401", 蒸気式 "030402"; 電極式 and any other value "030400".
inline constexpr const char* BunruiCode(int method)
{
    return method == kKika ? "030401" : method == kJouki ? "030402" : "030400";
}

}  // namespace kashituki
