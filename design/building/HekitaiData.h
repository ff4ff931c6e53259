#pragma once
// A wall, roof, glass or soil construction as the building overview keeps it
// in memory and exchanges it with the construction picker.
#include <cstdint>
#include <string>
#include <vector>

// One layer of a construction.
struct KouseiZairyouData {
    int16_t ZairyouID = 0;
    std::string ZairyouName;
    double D = 0;       // thickness, mm
    double Lambda = 0;  // thermal conductivity
    double CRho = 0;    // volumetric heat capacity
    double R = 0;       // thermal resistance
    friend bool operator==(const KouseiZairyouData&, const KouseiZairyouData&) = default;
};

struct HekitaiData {
    int16_t ID = 0;  // master wall type ID, 0 = none
    std::string HekitaiName;
    int16_t TypeID = 0;  // glass kind: 1 transparent, 2 reflective; 0 for walls
    // Glass keeps the count the picker reported but no layers, so the count
    // may exceed the list; walls keep both equal.
    int16_t KouseiZairyouCount = 0;
    std::vector<KouseiZairyouData> KouseiZairyou;
    friend bool operator==(const HekitaiData&, const HekitaiData&) = default;
};
