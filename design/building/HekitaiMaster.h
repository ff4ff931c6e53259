#pragma once
// The master's constructions as the construction picker lists them.
#include "design/building/HekitaiData.h"

#include <cstdint>
#include <string>
#include <vector>

struct HekitaiType {
    int16_t HekitaiID = 0;
    std::string HekitaiKigou;
    std::string HekitaiName;
    double K = 0;  // for soil its conductivity
    double SC = 0;
    int16_t TypeID = 0;  // glass: 1 transparent, 2 reflective
};

// The types of one kind (HekitaiTypeID) in ID order; types with a K of 0 are not offered.
std::vector<HekitaiType> ReadHekitaiTypes(int16_t kind);
// The layers of one type in layer order.
std::vector<KouseiZairyouData> ReadHekitaiLayers(int16_t kind, int16_t id);
