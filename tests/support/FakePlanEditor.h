#pragma once
// A plan editor for testing the windows opened from it (palette, room
// dialogs, table editors): it remembers what they set and call and answers
// from what the test gives it.
#include "design/plans/PlanEditorServices.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vrktest {

class FakePlanEditor : public PlanEditorServices {
public:
    int16_t PlanNum = 1;
    int16_t FloorID = 1;
    std::set<int16_t> UsedShituYouto;                       // uses IsUsedShituYouto answers true for
    std::map<std::pair<int16_t, int16_t>, int16_t> MinTypeIDs;  // (FloorID, room kind) → number; 0 when absent
    std::vector<int16_t> PlansSet;                          // every plan number written, in order
    std::vector<std::array<int16_t, 3>> DeletedKeitou;      // (plan, FloorID, KeitouID) per call
    int EditObjectDeletes = 0;
    int16_t Mode = 0, Type = 0, Scale = 0;
    std::optional<bool> ZoomIn, ZoomOut;

    int16_t CurrentPlanNum() const override { return PlanNum; }
    void SetCurrentPlanNum(int16_t plan) override
    {
        PlanNum = plan;
        PlansSet.push_back(plan);
    }
    int16_t CurrentFloorID() const override { return FloorID; }
    void DeleteKeitou(int16_t plan, int16_t floorId, int16_t keitouId) override
    {
        DeletedKeitou.push_back({plan, floorId, keitouId});
    }
    bool IsUsedShituYouto(int16_t id) override { return UsedShituYouto.count(id) != 0; }
    int16_t GetMinTypeID(int16_t floorId, int16_t type) override
    {
        const auto it = MinTypeIDs.find({floorId, type});
        return it == MinTypeIDs.end() ? 0 : it->second;
    }
    void EditObjectDelete() override { ++EditObjectDeletes; }
    int16_t EditObjectClass() const override { return Mode; }
    void SetEditObjectClass(int16_t mode) override { Mode = mode; }
    void SetEditObjectType(int16_t type) override { Type = type; }
    int16_t ScaleIndex() const override { return Scale; }
    void SetScaleIndex(int16_t step) override { Scale = step; }
    void SetZoomInEnabled(bool enabled) override { ZoomIn = enabled; }
    void SetZoomOutEnabled(bool enabled) override { ZoomOut = enabled; }
};

}  // namespace vrktest
