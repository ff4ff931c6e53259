#pragma once
// What the machine-room and shaft dialogs show and write: for each plan the
// equipment of the floor shown (system units, heat sources; piping and the
// ducts of the other floors) with the number of the room that holds it. The
// rows of a plan are read when its tab is first shown and live until the
// next showing; OK writes the plans that were shown, each record only when
// its bytes change. Plain C++: the dialogs only show the rows.
#include "design/plans/FloorGroups.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct AssignRow {
    std::string Name;     // "系統名" or "機器名"
    std::string MainSub;  // "ﾒｲﾝ" or "ｻﾌﾞ"
    std::string Unit;     // "機種"; empty in the heat-source rows
    int16_t Number = 0;   // the room holding it, 0 none
    // Where the number is stored: a KEITOU slot of the floor shown; a
    // heat-source cell (s, h); or a duct cell (FloorID, KeitouID).
    int16_t Slot = 0, S = 0, H = 0, FloorID = 0, KeitouID = 0;
};

class RoomAssignModel {
public:
    enum class Kind { Kikaishitu, Shaft };
    // Grid 0: the AC units (machine room) or the piping (shaft); grid 1:
    // the heat sources (machine room) or the ducts (shaft).
    static constexpr int GridCount = 2;

    explicit RoomAssignModel(Kind kind) : kind_(kind) {}

    // At loading: the floor groups of "TATEMONO.WK$".
    void Load();
    const std::vector<FloorGroup>& Floors() const { return floors_; }

    // At each showing: the room's number and the floor shown; every plan's rows are dropped.
    void BeginShowing(int16_t typeId, int16_t floorId);
    int16_t TypeID() const { return typeId_; }
    // The rows of the plan, read from its files the first time in a showing
    // (raises the work file's or the master's error).
    void ShowPlan(int plan);
    int ShownPlan() const { return shown_; }
    const std::vector<AssignRow>& Rows(int grid) const;

    // The number column's text: the number, "-" for none.
    static std::string NumberText(int16_t number);
    // A row the user may move into this room: it names another room or none.
    bool CanAssign(int grid, int row) const;
    // The row now holds this room's number.
    void Assign(int grid, int row);

    // OK: writes the rows of every existing plan shown in this showing.
    void Save();

private:
    struct Plan {
        bool Loaded = false;
        std::array<std::vector<AssignRow>, GridCount> Grids;
    };
    void ReadKikaishitu(int plan, Plan& p) const;
    void ReadShaft(int plan, Plan& p) const;
    void SaveKikaishitu(int plan, const Plan& p) const;
    void SaveShaft(int plan, const Plan& p) const;

    Kind kind_;
    std::vector<FloorGroup> floors_;
    int16_t typeId_ = 0, floorId_ = 0;
    int shown_ = 0;
    std::array<Plan, 3> plans_;
};
