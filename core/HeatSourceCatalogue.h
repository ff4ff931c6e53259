#pragma once
// The master catalogue as the heat-source and air-conditioning windows see
// it: the only way those windows reach the master. Every look-up opens
// "Vrk33.mdb" exclusively and read-only and closes it before it returns; a
// master that cannot be opened raises the engine's error (dao::Error, a
// VrkError) and the look-up gives nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A heat-source type (NetugenSystem) as a list offers it.
struct SourceTypeItem {
    int16_t NetugenSystemID = 0;
    std::string Name;
    std::string BunruiCode;  // the type's family code
};

// An energy a type can run on, with the class of that energy's equipment.
struct SourceEnergyItem {
    int16_t EnergyID = 0;    // the equipment kind's main energy
    std::string Name;        // EnergyType.EnergyName
    std::string BunruiCode;  // the class, the source's category code
};

// A chosen pair of sources with their energies (the key of NetugenSystemBuzai).
struct SourcePair {
    int16_t CoolingType = 0, CoolingEnergy = 0, HeatingType = 0, HeatingEnergy = 0;
};

// Which cooling types a list offers: the main system's, the sub system's
// (never a multi-split, family "0011"), or those of a sub combined with the
// main (only types whose first pair is a central plant, class 1, and no
// ice-storage unit, family "0007").
enum class CoolingList { Main, Sub, SubCombined };

// The four equipment groups of the air-conditioning window.
enum EquipmentGroup { kGroupKuucyouki = 0, kGroupBunsanki = 1, kGroupGaicyouki = 2, kGroupZennetu = 3 };
using EquipmentGroups = std::array<std::string, 4>;  // class code of each group, empty when none

// A sub-class entry of a distributed unit (its mounting type): the short
// name in 40 bytes, 10 blanks, then the two-digit code from byte 51.
struct BunruiOption {
    std::string Entry;
    std::string Name;
    std::string Code;  // "01", "02", …
};

// What a pair's components mean for the heat-source window.
struct PairOptions {
    int16_t ChikunetuSouType = 0;  // storage tank: 1 water, 2 ice (a later row wins)
    bool KoriChikunetu = false;    // an ice-storage heat-source unit
    std::string TowerCode;         // first cooling-tower class, empty when none
    // The tower kinds the set prices: open "010000", closed "010001".
    std::array<bool, 2> TowerKinds{};
    // The set prices a water heat exchanger "030000" (beside a water tank).
    bool Exchanger = false;
    // The primary/secondary pump choice (central plants only), where the
    // set prices the secondary pumps "010305".
    bool TwoPumpKanou = false;
    std::string BuzaiBunruiCode[2];  // AC unit and distributed unit classes (a later row wins)
};

class HeatSourceCatalogue {
public:
    // Only pairs the master can build are offered: a pair of types with its
    // energies in NetugenSystemData and an equipment set for it in
    // NetugenSystemBuzai; for the main system a set with an air side too
    // (an equipment group of the air-conditioning window), so that its rooms
    // have a system. A sub without one still heats or gives steam.
    //
    // Types with such a pair that has them as the cooling source, in display order.
    std::vector<SourceTypeItem> CoolingTypes(CoolingList list) const;
    // Types that pair so with the cooling type as the heating source; none for -1.
    std::vector<SourceTypeItem> HeatingTypes(int16_t coolingType, CoolingList list = CoolingList::Sub) const;
    // The energies of a type in class order: one per class of the type's
    // family whose equipment kind and energy the catalogue holds.
    std::vector<SourceEnergyItem> Energies(int16_t type) const;
    // Those of the energies of the pair's side (1 cooling, 2 heating) that
    // make a pair the master can build with what the pair has chosen: the
    // cooling side with any heating source of the cooling type, the heating
    // side with the chosen cooling type and energy.
    std::vector<SourceEnergyItem> OfferedEnergies(const SourcePair& chosen, int side, CoolingList list) const;
    // The combination class of a pair of types, none when the pair is not allowed.
    std::optional<int16_t> PairClass(int16_t coolingType, int16_t heatingType) const;
    // The classes a pair with its energies brings, in key order.
    std::vector<std::string> PairComponents(const SourcePair& pair) const;
    // Allowed-position bits of a class's equipment kind; 0 for an empty code
    // or a class or kind the catalogue lacks.
    int16_t GetSecchiIchiBit(const std::string& bunruiCode) const;
    // The type's name; empty when the catalogue lacks it.
    std::string TypeName(int16_t type) const;
    // The pair's components sorted into the four equipment groups.
    EquipmentGroups GetEquipmentGroups(const SourcePair& pair) const;
    // The short name of the first class from the four-character prefix on
    // (empty when none begins with it); with subClasses, and only when the
    // family's own row exists, its sub-classes are appended to entries,
    // coded "01", "02" … from the code's last two digits.
    std::string GetBunruiOptions(const std::string& prefix, bool subClasses, std::vector<BunruiOption>* entries) const;
};

// The group of a class code (by its first four characters), -1 for none.
int EquipmentGroupOf(const std::string& bunruiCode);
// Codes sorted into groups; in each group the first code met counts.
EquipmentGroups SortEquipmentGroups(const std::vector<std::string>& codes);
// The heat-source window's reading of a pair's components; the pump choice
// applies only to a central plant (class 1).
PairOptions ReadPairOptions(const std::vector<std::string>& codes, int16_t pairClass);
