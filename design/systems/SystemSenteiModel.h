#pragma once
// The heat-source system window's grid as plain data: three plan columns of
// 25 rows (rows 1-12 the main system, 13 the sub's use, 14-25 the sub
// system), the working record of every plan and system, the floor table, and
// everything the window does on them: the cascade that opens, locks, refills
// and defaults the dependent rows, the loading and saving of records 1 and 2
// of each plan's "SYSTEM.WK" file, and the stage-flag reset before a save.
//
// Built: rows and cells, the cascade over HeatSourceCatalogue, ExistsSystem,
// IsSameSource, CheckEntry, RefreshEditMenu, position edits (SetPosition,
// the position chooser's result), LoadPlans, SavePlans with
// DeleteSourceKeitou, InitKuucyouSystem and SYUKIKI removal,
// DetectSystemChanges, CopyPlan and DeletePlanOrSub. The window
// frmSystemSentei (F02) shows it and asks the questions.
//
// Catalogue look-ups raise the master's error (a VrkError); the record
// store's failures pass up the same way. Neither is caught here, but an
// engineer's change (Choose, SetPosition, EditPosition) that fails leaves the
// grid and the working data as they were before it.
#include "core/HeatSourceCatalogue.h"
#include "design/systems/NetugenSystemWork.h"
#include "design/systems/SecchiChooser.h"
#include "design/systems/SenteiCell.h"
#include "design/systems/SecchiPosition.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <string>
#include <vector>

class SystemSenteiModel {
public:
    static constexpr int kPlans = 3, kRows = 25, kSubOffset = 13, kSubUseRow = 13;

    // Plan 1-3, row 1-25; out of range raises VrkError.
    SenteiCell& Cell(int plan, int row);
    const SenteiCell& Cell(int plan, int row) const;
    NetugenSystemWork& Work(int plan, int system);
    const FloorTable& Floors() const { return floors_; }
    void SetFloors(FloorTable t) { floors_ = std::move(t); }

    // The combo code of a cell as a number: 0 without selection or code.
    int Code(int plan, int row) const;
    bool ExistsSystem(int plan, int system) const;  // its type row has a selection
    bool IsSameSource(int plan, int system) const;  // one machine serves both sides
    bool SubCombined(int plan) const;               // row 13 reads "メインシステムと併用"

    // Builds the floor table and every column, filling existing plans from disk.
    void LoadPlans();
    // What the last load could not show as stored: a source whose energy's
    // class the catalogue no longer holds, one line each.
    const std::vector<std::string>& LoadNotices() const { return notices_; }
    // The heat sources of plans not edited whose class the plan stores
    // blank where their type is set (no window stores one so), each with the
    // class the grid gives it: "プラン1 メインシステムの温熱源: 000500".
    std::vector<std::string> BlankClasses() const;
    // Stores those classes, nothing else of the plans; the capacities, which
    // size the sources by them, are left undone.
    void SaveBlankClasses();
    // The cascade after a change of (plan, row).
    void CellChanged(int plan, int row);
    // Selects the item of a combo cell (-1 none) and runs the cascade, as the engineer does.
    void Choose(int plan, int row, int index);
    // Selects the first item with that code; false when none carries it.
    bool ChooseCode(int plan, int row, int code);
    // A position chooser's result for a position row (k = 3, 6 or 10).
    void SetPosition(int plan, int row, const SecchiPosition& position);
    // The position cell's edit: only an open static-text cell of a position
    // row asks the chooser, with its equipment's allowed bits and held
    // position; true when a position was chosen and stored.
    bool EditPosition(int plan, int row, SecchiChooser& chooser);

    // The heat-source stage flag, header character 191.
    static int16_t EntryOKFlg();
    static void SetEntryOKFlg(int16_t value);

    void ClearSystemColumn(int plan, int system);
    void FillSourceTypeList(int plan, int system, int side);  // side 1 cooling, 2 heating
    void FillEnergyList(int plan, int system, int side);
    void RebuildSystemOptions(int plan, int system);

    // True when every chosen system is complete (rows m+2 to m+11 locked or filled).
    bool CheckEntry() const;
    struct EditMenu { bool del = false, copy = false, systemZu = false; };
    EditMenu RefreshEditMenu(int plan, int row) const;

    // True when the engineer changed the plan's column or its working data
    // since the load (a copy or a delete counts); a plan not changed is
    // neither compared nor written, so master data that reads differently
    // today never reaches its files by looking.
    bool PlanEdited(int plan) const;
    bool Edited() const;

    // Marks the earliest stale stage of the header from what the grid differs
    // from records 1 and 2; every system of every edited plan is compared.
    void DetectSystemChanges() const;
    // The earliest stage flag (2 to 6) the comparison marks, -1 for none:
    // over the edited plans, or over one plan whether edited or not.
    int StaleStage() const;
    int StaleStageOf(int plan) const;
    // Writes every edited plan whose main system is chosen.
    void SavePlans();
    // After a save: every choice the air-conditioning window stored that a
    // new pair no longer allows, plan by plan: a humidifier method no unit of
    // the plan can hold or its equipment price, 蒸気式 humidifiers on steam
    // from a heat source that is no steam boiler now, an outdoor-air unit or
    // large heat exchanger the pair has none of. The air-conditioning
    // systems' stage is then left undone, and the text names each choice
    // with the window that mends it; empty when every choice stands.
    std::string StoredChoicesLost() const;
    // After a save: what of the saved plans' columns the window did not
    // keep as the plan stored it, the user's own choices and placing aside:
    // each heat source and cooling tower gone, new, another in its place
    // or the same elsewhere (a pair changed in an earlier sitting and back
    // puts a source where the window finds room for it), and each choice
    // of storage, tower kind, pumps and the sub's use the pair reset. One
    // line each with then and now; empty when everything stands.
    std::string SettingsNotKept() const;
    // Writes the plan as the grid shows it even when it was not edited (the
    // catalogue's class taken on the engineer's yes).
    void SavePlan(int plan);
    // What the delete command removes from the active cell: 2 the sub system
    // (from row 13 on, once the sub has a type), else 1 the whole plan.
    int DeleteTarget(int plan, int row) const;
    // Plan (1): its work files are deleted at once; either: its block is reset.
    void DeletePlanOrSub(int plan, int system);
    // Systems of the plan's KEITOU file served by the heat-source system go
    // (of unit kind `kind` only, 1 to 4, where it is given), with their
    // rooms' assignments; the capacity flag is reset when any went, the
    // heat-load flag when a room lost its settings.
    void DeleteSourceKeitou(int16_t systemFile, int plan, int system, int kind = 0);
    // The rooms the last SavePlans left without their systems ("プラン1 1F: 事務室").
    const std::vector<std::string>& UnsetRooms() const { return unsetRooms_; }
    // The plans the last SavePlans wrote (1 to 3).
    std::vector<int> SavedPlans() const;
    // A new or changed system's air-conditioning record (3 or 4) from the
    // catalogue, and its AC-unit and distributed-unit systems on the floors.
    void InitKuucyouSystem(int16_t systemFile, int plan, int system);
    // A system whose pair changed: what its air-conditioning record stores
    // stays where the new pair holds the same class (its systems and their
    // rooms with it); an AC unit or distributed unit it does not hold gives
    // way to the new pair's (as a new system's, `classChanged` or not), an
    // outdoor-air unit or heat exchanger goes and is named.
    void RegroupKuucyouSystem(int16_t systemFile, int plan, int system, bool classChanged);
    // The AC-unit and distributed-unit classes of the system's pair written
    // into `rec` (or cleared where the pair has none), with their systems on
    // the floors, for the groups asked.
    void MakeUnitSystems(int16_t systemFile, int plan, int system, KuucyouSystemRecord& rec, bool unit, bool bunsanki);

    // The plan a copy goes to: the lowest with no main system in the grid and
    // no SYSTEM file on disk, so a copy never overwrites a stored plan; 0 when none.
    int CopyTarget() const;
    // The working data, every per-plan work file that exists and the column.
    void CopyPlan(int source, int target);
    // How often the grid would have been repainted (once per outermost change).
    int Repaints() const { return repaints_; }

private:
    struct RepaintGuard;
    // The rows whose choice a pair changed and back gives again: storage,
    // water heat exchanger, tower kind, pumps and their control, the sub's use.
    static bool Remembered(int row);
    // The cell's choice, as the latest of its row.
    void Remember(int plan, int row);
    // A cell the cascade opens without a selection takes the latest choice
    // of its row that its list holds (made here or loaded), else its first entry.
    void SelectAsBefore(int plan, int row);
    void Lock(int plan, int row, bool clearSelection = true);
    void Open(int plan, int row);
    void PositionCell(int plan, int row, const SecchiPosition& p);
    void EmptyPositionCell(int plan, int row);
    void FillFixedLists(int plan);
    std::string SourceCategory(int plan, int system, int side) const;
    // The list of cooling types the system's column offers.
    CoolingList ListOf(int plan, int system) const;

    std::array<std::array<SenteiCell, kRows>, kPlans> cells_{};
    NetugenSystemWorkTable work_{};
    FloorTable floors_{FloorTableEntry{}};
    HeatSourceCatalogue catalogue_;
    int repaintOff_ = 0;
    int repaints_ = 0;
    bool loading_ = false;
    void NoteRoomsOf(int16_t rooms, int16_t plans, int plan, int16_t floorId, int16_t id);

    std::vector<std::string> notices_;
    // Where each source (plan, system, slot 0 cooling / 1 heating / 2 the
    // tower) of each category last stood while the window is open: a pair
    // changed and back puts it where it stood, wherever the pair between
    // put it. The slots the user placed with the chooser since the load.
    using PlaceKey = std::tuple<int, int, int, std::string>;
    std::map<PlaceKey, SecchiPosition> placed_;
    // Each slot's place as the plan stored it: a source the slot has not
    // held in this sitting stands there where its kind may.
    std::map<std::tuple<int, int, int>, SecchiPosition> stored_;
    std::set<std::tuple<int, int, int>> userPlaced_;
    // Each remembered row's choices while the window is open, the latest
    // first (entries as listed), and the one the user last made.
    std::map<std::pair<int, int>, std::vector<std::string>> chosen_;
    std::map<std::pair<int, int>, std::string> userChose_;
    // Puts `position` where the category last stood in the slot, then fits
    // it to `bits`; remembers what it then is.
    void PlaceAsBefore(int plan, int system, int slot, const std::string& category, int16_t bits,
                       SecchiPosition& position);
    // The sources (plan, system, side 0 cooling / 1 heating) stored with a type and no class.
    std::vector<std::array<int, 3>> blankClasses_;
    std::vector<std::string> unsetRooms_;
    // What the last SavePlans took from the air-conditioning records, as
    // StoredChoicesLost names it; the plans it saved.
    std::vector<std::string> dropped_;
    std::array<bool, kPlans> saved_{};
    // The columns and working data as the last load left them.
    std::array<std::array<SenteiCell, kRows>, kPlans> loadedCells_{};
    NetugenSystemWorkTable loadedWork_{};
};
