/*
 * Works out a room's loads on both design days, and keeps peak records for the storeys of rooms
 * whose storeys load differently. Parts first asks Differ, then looks in its cache, and loads the
 * inputs once for all rooms before it splits a room and calculates each part.
 */
#include "calc/heatload/ShituStoreyRecords.h"

#include "calc/heatload/clsCalcNetuFuka.h"
#include "calc/loads/OutouKeisuu.h"
#include "calc/loads/ShituFuka.h"

void CalcShituDesignDays(const NetuFukaInput& input, const HekitaiSet& hekitai, FukaShitu& shitu,
                         ShituFukaResult& result)
{
    // Only the storage load uses the room's response factors.
    if (input.Jouken.ChikunetuFLG != 0) modCalcFuka::CalcShituOutouKeisuu(input.Jouken, hekitai, shitu);
    // The cooling day must go to result[0] and the heating day to result[1], in line with the
    // order of input.Sekkei.
    modCalc::CalcShituJikokuFuka(kModeReibou, kSeasonReibou, input.Kisyou, input.Sekkei[0], input.Jouken, hekitai,
                                 shitu, result[0]);
    modCalc::CalcShituJikokuFuka(kModeDanbou, kSeasonDanbou, input.Kisyou, input.Sekkei[1], input.Jouken, hekitai,
                                 shitu, result[1]);
}

ShituStoreyRecords::ShituStoreyRecords(dao::Database& master, const clsCalcKeisuu& keisuu)
    : master_(master), keisuu_(keisuu)
{
}

ShituStoreyRecords::~ShituStoreyRecords() = default;

bool ShituStoreyRecords::Differ(int storeys, const ShituData& room)
{
    // The zeros and empty label stand in for floor data, since only the number of parts is wanted
    // here.
    return modCalcFuka::StoreyParts(modCalcFuka::MakeFukaShitu(room, 0, 0, 0, 0, std::string()), storeys).size() > 1;
}

const std::vector<ShituStoreyRecords::Part>& ShituStoreyRecords::Parts(int floorId, int storeys, const ShituData& room)
{
    // Gives the returned reference something lasting to point to when there is nothing to store.
    static const std::vector<Part> alike;
    if (!Differ(storeys, room)) return alike;
    const auto key = std::make_pair(floorId, int(room.ShituNo));
    if (const auto it = parts_.find(key); it != parts_.end()) return it->second;
    if (!input_) {
        input_ = std::make_unique<NetuFukaInput>();
        clsCalcNetuFuka::ReadInputData(master_, keisuu_, *input_);
    }
    // The entry is made before the floor is looked up, so an unknown floor is remembered as empty
    // as well. References handed out earlier stay valid, because inserting into a std::map does
    // not move its elements.
    std::vector<Part>& parts = parts_[key];
    const int f = FindFloorIndex(input_->Floor, floorId);
    if (f < 1) return parts;
    const FloorData& floor = input_->Floor[std::size_t(f)];
    FukaShitu shitu = modCalcFuka::MakeFukaShitu(room, floor.FloorFrom, int16_t(f - 1), floor.Kaidaka,
                                                 floor.TenjouDaka, floor.Label + " " + modCalcFuka::ShituLabel(room));
    const int32_t recordNo = Maxfuka1RecordNo(floorId, room.ShituNo);
    for (modCalcFuka::StoreyPart& part : modCalcFuka::StoreyParts(shitu, floor.FloorCount)) {
        ShituFukaResult result;
        CalcShituDesignDays(*input_, input_->Hekitai[std::size_t(f - 1)], part.Shitu, result);
        parts.push_back({part.Count, part.Top, part.Bottom,
                         MakeMaxfuka1Record(result, clsCalcNetuFuka::kMaxfuka1, recordNo)});
    }
    // A row the work files give one storey: its room's own record holds.
    if (parts.size() == 1) parts.clear();
    return parts;
}
