#pragma once
// The air-conditioning system window's grid as plain data: three plan
// columns of 20 rows (rows 1-9 the main system, 10-18 the sub system, 19 and
// 20 the plan's humidifier), the working data of every plan and system, the
// floor table, and everything the window does on them: the options from the
// catalogue, the cascade that opens, locks and defaults the dependent rows,
// the position cells, the completeness check, the stage-flag reset and the
// save of records 3 and 4 of each plan's "SYSTEM.WK" file with the plan's
// air-conditioning systems kept in step.
//
// Rows by item k of a system block at offset o (0 main, 9 sub): o+1 the
// heat-source names (display only), o+2 AC unit, o+3 its position, o+4 duct
// scheme, o+5 VAV, o+6 distributed unit, o+7 its mounting type, o+8 outdoor-
// air equipment, o+9 its position.
#include "core/HeatSourceCatalogue.h"
#include "design/systems/KuucyouSystemWork.h"
#include "design/systems/SecchiPosition.h"
#include "design/systems/SecchiChooser.h"
#include "design/systems/SenteiCellOps.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class KuuchouHoushikiModel {
public:
    static constexpr int kPlans = 3, kRows = 20, kSubOffset = 9, kHumidifierRow = 19, kHumidifierSourceRow = 20;

    // Plan 1-3, row 1-20; out of range raises VrkError.
    SenteiCell& Cell(int plan, int row);
    const SenteiCell& Cell(int plan, int row) const;
    KuucyouSystemWork& Work(int plan, int system);
    const KuucyouSystemWork& Work(int plan, int system) const;
    const FloorTable& Floors() const { return floors_; }

    // The plan's SYSTEM file existed when the grid was loaded.
    bool PlanLoaded(int plan) const;
    bool Present(int plan, int system) const { return Work(plan, system).Present(); }

    // Builds the floor table and every column from the work files and the
    // catalogue. A plan whose options cannot be read keeps its rows locked
    // and is neither compared nor saved; its message is in LoadErrors.
    void LoadPlans();
    const std::vector<std::string>& LoadErrors() const { return loadErrors_; }
    // What the load keeps as stored though the window cannot offer it now (a
    // humidifier method the plan's equipment cannot price, a steam source its
    // heat source cannot give, after the heat-source window changed the
    // pair): shown as stored and named, one line a value, until the user
    // chooses.
    const std::vector<std::string>& StoredNotices() const { return storedNotices_; }
    // One plan's names, option lists, allowed positions and group locks.
    void LoadPlanOptions(int plan);
    // The cell that is active after loading: the first open row of the lowest loaded plan.
    std::optional<std::pair<int, int>> FirstActiveCell() const;

    // The cascade after a change of (plan, row).
    void CellChanged(int plan, int row);
    // Selects the entry of a list cell (-1 none) and runs the cascade, as the engineer does.
    void Choose(int plan, int row, int index);
    // Selects the first entry with that code; false when none carries it.
    bool ChooseCode(int plan, int row, int code);

    // Only open list cells take edits.
    bool CanEdit(int plan, int row) const;
    static bool IsPositionRow(int row);
    static bool IsDisplayOnlyRow(int row) { return row == 1 || row == 1 + kSubOffset; }
    // An open position cell: the chooser may be offered for it.
    bool CanChoosePosition(int plan, int row) const;
    // The positions the chooser offers for the cell (never each room) and the held one.
    int16_t PositionBits(int plan, int row) const;
    SecchiPosition Position(int plan, int row) const;
    // The chooser's result: stored, shown, and the row's cascade run.
    void SetPosition(int plan, int row, const SecchiPosition& position);
    // The position cell's edit: an open position cell asks the chooser with
    // its equipment's allowed bits and held position; true when one was chosen.
    bool EditPosition(int plan, int row, SecchiChooser& chooser);

    // Where a move of the active cell ends: nothing when it is cancelled.
    // Display-only rows are stepped over in the direction of the move.
    static std::optional<int> LeaveCellRow(int row, int newCol, int newRow);
    // The system-diagram command applies to a plan with a named main system.
    bool SystemZuEnabled(int plan) const;

    // True when the engineer changed the plan's column or its positions since
    // the load. A plan not changed is neither compared nor written, so master
    // data that reads differently today never reaches its files by looking.
    bool PlanEdited(int plan) const;
    bool Edited() const;

    // The first incomplete system as (plan, system); none when all are complete.
    std::optional<std::pair<int, int>> FindIncomplete() const;
    // The window's step flag, character 192 of the project header.
    static int EntryOKFlg();
    static void SetEntryOKFlg(int value);

    // Clears the heat-load flag (193) when any present system differs from its
    // stored record in what the heat load reads, else the initial-cost flag
    // (195) when any differs in what the cost reads.
    void DetectSystemChanges() const;
    // Writes records 3 and 4 of every edited plan and re-creates the systems
    // of every equipment kind whose class or floor placement changed. An
    // equipment group whose rows were left alone keeps its stored fields and
    // systems, even where today's catalogue no longer lists its class.
    // Rooms a deleted system leaves without one are noted (UnsetRooms), and
    // the heat loads made with them are then left undone.
    void SavePlans();
    // The rooms the last SavePlans left without their systems ("プラン1 1F: 事務室").
    const std::vector<std::string>& UnsetRooms() const { return unsetRooms_; }

private:
    void Open(int plan, int row) { Cell(plan, row).locked = false; }
    void LockRows(int plan, int first, int last);
    void ShowPosition(int plan, int row, const SecchiPosition& p);
    void FillFixedLists(int plan);
    void ReadRecord(int plan, int system, const KuucyouSystemRecord& rec);
    void RebuildHumidifierSources(int plan);
    void FillHumidifierMethods(int plan);
    void ShowStoredMethod(int plan, int stored);
    // Whether the window offers method m (電極式, 気化式, 蒸気式) to the plan.
    bool OffersMethod(int plan, int m) const;
    // Whether some system of the plan, as the grid holds it, can hold a
    // humidifier: an air handler or an outdoor-air unit.
    bool HoldsHumidifiers(int plan) const;
    void RefillHumidifierMethods(int plan);
    // The plan's chosen humidifier method by its stored value (a stored one
    // the list lacks, shown as stored, counts); -1 for none chosen.
    int HumidifierMethod(int plan) const;
    struct Differences {
        bool load = false, cost = false;
    };
    Differences Compare(int plan, int system, const KuucyouSystemRecord& rec) const;
    void SaveSystem(int16_t file, int plan, int system);
    // An equipment group's rows (kUnit, kBunsanki, kOutdoor, kHumidifier)
    // and position as the load left them.
    enum Group { kUnit, kBunsanki, kOutdoor, kHumidifier };
    bool GroupEdited(int plan, int system, Group group) const;
    // The group holds equipment: chosen in the grid, or stored and left alone.
    bool Holds(int plan, int system, Group group) const;

    std::array<std::array<SenteiCell, kRows>, kPlans> cells_{};
    std::vector<std::string> unsetRooms_;
    KuucyouSystemWorkTable work_{};
    FloorTable floors_{FloorTableEntry{}};
    std::array<bool, kPlans> loaded_{};
    // The columns, working data and records 3 and 4 as the last load left them.
    std::array<std::array<SenteiCell, kRows>, kPlans> loadedCells_{};
    KuucyouSystemWorkTable loadedWork_{};
    std::array<std::array<KuucyouSystemRecord, 2>, kPlans> loadedRecs_{};
    std::array<bool, kPlans> failed_{};
    bool loading_ = false;
    std::vector<std::string> loadErrors_;
    std::vector<std::string> storedNotices_;
    HeatSourceCatalogue catalogue_;
};
