#pragma once
// What the windows opened from the plan editor (the tool palette, the room
// dialogs and the two table editors) may ask of it. The editor hands itself
// to each of them as this interface; nothing reaches the editor any other
// way, so those windows are built and tested without it. Plain C++.
#include <cstdint>
#include <string>
#include <vector>

class PlanEditorServices {
public:
    virtual ~PlanEditorServices() = default;

    // The plan whose room data the editor and its dialogs show, 1 to 3.
    // Writing only stores the number: no redraw, no file access.
    virtual int16_t CurrentPlanNum() const = 0;
    virtual void SetCurrentPlanNum(int16_t plan) = 0;
    // FloorID of the floor shown; 0 for the roof and when nothing is selected.
    virtual int16_t CurrentFloorID() const = 0;

    // Removes the system (floorId, keitouId) of the plan from every room that
    // uses it, and marks the heat-load results stale when a room changed.
    virtual void DeleteKeitou(int16_t plan, int16_t floorId, int16_t keitouId) = 0;
    // The air-conditioned rooms that name the system of the plan as their
    // air-conditioning or outdoor-air system, as "1F: 会議室", floor by floor:
    // the rooms DeleteKeitou would leave without it.
    virtual std::vector<std::string> KeitouRooms(int16_t /*plan*/, int16_t /*floorId*/, int16_t /*keitouId*/)
    {
        return {};
    }
    // True when an air-conditioned room of the floor shown or of the stored
    // floors names the room use.
    virtual bool IsUsedShituYouto(int16_t shituYoutoId) = 0;
    // The smallest room number of the kind on the floor, 0 when none.
    virtual int16_t GetMinTypeID(int16_t floorId, int16_t shituType) = 0;
    // Asks, then deletes the selected drawing objects.
    virtual void EditObjectDelete() = 0;

    // The palette's choices: mode (1 line, 2 rectangle, 3 text, 4 room
    // setting, -1 select); line type 0 to 2 or room kind 0 to 4, -1 removes a
    // setting; zoom step 0 to 3. Writing the mode ends the old mode and starts
    // the new one; writing the zoom step re-sizes and redraws the plan.
    virtual int16_t EditObjectClass() const = 0;
    virtual void SetEditObjectClass(int16_t mode) = 0;
    virtual void SetEditObjectType(int16_t type) = 0;
    virtual int16_t ScaleIndex() const = 0;
    virtual void SetScaleIndex(int16_t step) = 0;
    // The enabled state of the editor's "拡大(&I)" and "縮小(&O)" menu items.
    virtual void SetZoomInEnabled(bool enabled) = 0;
    virtual void SetZoomOutEnabled(bool enabled) = 0;
};
