#pragma once
// One plan's table of air-conditioning systems ("KEITOU.WK" & plan) as the
// system editor shows it: a block of rows per floor group, each row one
// system (or a locked placeholder of an empty group), and the rules that tie
// a row's cells to the plan's heat-source design. Plain C++: the window only
// shows the rows and hands the user's actions over.
//
// A group's systems are stored packed from slot 1 in the order of the rows;
// a system keeps its number (1 to 10) for life, a new one gets the smallest
// free number of its group when the table is saved.
#include "core/modUtilities.h"
#include "core/records/SystemRecords.h"
#include "design/plans/FloorGroups.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class PlanEditorServices;

// What the table needs of one heat-source system of the plan (0 main, 1 sub).
struct KeitouUnitSet {
    bool NetugenKubun1 = false;   // its combination is 1: provider, outdoor-air cooling and piping apply
    bool GaikiSyori = false;      // the main scheme has a humidifier: the humidifier cell can be chosen
    bool Kuucyouki0200 = false;   // its AC unit is of class "0200": outdoor-air cooling can be chosen
    int UnitCount = 0;            // non-blank unit codes; 0 for a sub combined with the main
    std::array<std::string, 4> UnitName;  // unit kinds 1 to 4 at 0 to 3, half-width; empty none
};
// SYSTEM.WK<plan> records 1 to 4 with the class names of the master. Raises
// the error of a file or master that cannot be read.
std::array<KeitouUnitSet, 2> ReadKeitouUnitSets(int plan);

// A drop-down cell's state: open or locked, and the chosen entry (-1 none).
struct KeitouChoice {
    bool Open = false;
    int Index = -1;
};

// One offered outdoor-air provider. Key 0 is "(なし)", -1 the built-in total
// heat exchanger, otherwise the provider row's Serial.
struct KeitouProvider {
    int Key = 0;
    std::string Text;  // the label cut and padded to 20 bytes
};

struct KeitouRow {
    // The row's tag: 1 to 10 a stored system, -1 one added since loading, 0 a placeholder.
    int16_t FloorID = 0;
    int16_t KeitouID = 0;
    int Serial = 0;       // stays with the row while it lives; other rows name their provider by it
    std::string Name;     // column 1
    int HeatSource = 0;   // column 2: 1 main, 2 sub, 0 none chosen
    KeitouChoice Unit;    // column 3: Index holds the unit kind 1 to 4 (0 none)
    bool ProviderOpen = false;
    int Provider = 0;     // column 4: a KeitouProvider key
    std::vector<KeitouProvider> Providers;  // what column 4 offers
    KeitouChoice Reidan;       // column 5 (hidden): 0 cooling, 1 heating, 2 both
    KeitouChoice Kashituki;    // column 6: 0 none, 1 present
    bool KashitukiInherited = false;  // shows the provider's humidifier in parentheses
    KeitouChoice GaikiReibou;  // column 7
    KeitouChoice Haikan;       // column 8 (hidden): 0 "  2", 1 "  4"
    std::string MachineRoom;   // column 9: number, "-" none, empty for a distributed unit
    std::string Shaft;         // column 10
    bool Cyan = false;         // some row takes its outdoor air from this system

    bool IsSystem() const { return KeitouID != 0; }
    int UnitKind() const { return Unit.Index > 0 ? Unit.Index : 0; }
};

// Machine room, shaft and piping of a stored system, kept with it when its slot moves.
struct KeitouLinks {
    int16_t HaikanKeitou1 = 0, HaikanKeitou2 = 0, KikaishituNo = 0, ShaftNo = 0;
};

struct KeitouGroup {
    int FloorIndex = -1;  // position in the floor list; -1 not a group of the building
    int KeitouCount = 0;
    CodeList KeitouIDList;
    std::array<KeitouLinks, 11> Links;  // by system number
};

struct KeitouButtons {
    bool Delete = false, Insert = false, Copy = false, Add = false;
};

class KeitouTableModel {
public:
    static constexpr int kMaxPerGroup = 10;

    explicit KeitouTableModel(PlanEditorServices& editor) : editor_(editor) {}

    // Reads "TATEMONO.WK$": the roof and the floor rows.
    void LoadFloors();
    void SetFloors(std::vector<FloorGroup> floors) { floors_ = std::move(floors); }
    const std::vector<FloorGroup>& Floors() const { return floors_; }

    // Reads the plan's unit sets and table; the row of the group `showFloorId`
    // to put at the top is returned. Nothing changes when a file or the
    // master cannot be read: the error is raised.
    int Load(int plan, int showFloorId);
    // Loads from unit sets already read (the benchmark, and Load itself).
    int Load(int plan, int showFloorId, const std::array<KeitouUnitSet, 2>& units);
    // Writes the table of the loaded plan, each record only when its bytes
    // change, and marks the heat-load results stale when a system changed.
    // Only rows the user changed are rebuilt from the rules; the others are
    // written back as they were read, so a stored value the plan no longer
    // offers survives an unedited close. Nothing at all is written when
    // neither a row nor the table was changed since loading.
    // New systems get their numbers here; rooms that already named such a
    // number (a system gone without them being told) would take the new
    // system unasked, so they lose that setting first, and are answered
    // ("1F: 会議室"). Nothing is written before a load.
    std::vector<std::string> Save();
    int LoadedPlan() const { return plan_; }

    const std::vector<KeitouRow>& Rows() const { return rows_; }
    const KeitouRow& Row(int r) const { return rows_.at(static_cast<size_t>(r)); }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const KeitouGroup& Group(int floorId) const { return groups_.at(static_cast<size_t>(floorId)); }
    const std::array<KeitouUnitSet, 2>& Units() const { return units_; }

    // "[RF01]", "[B102]", "[ 303]": the floor part and the row's position in its group.
    std::string Label(int r) const;
    int GroupTopRow(int r) const;
    bool IsGroupLastRow(int r) const;
    // The row of a provider key; -1 for the fixed entries and a row that is gone.
    int RowOfSerial(int serial) const;
    // The heat sources offered (1 main, 2 sub) and the units of one.
    std::vector<int> HeatSources() const;
    struct UnitEntry {
        int Kind;
        std::string Name;
    };
    std::vector<UnitEntry> UnitEntries(int heatSource) const;

    KeitouButtons Buttons(int r) const;

    // The commands; each answers the row that becomes active.
    int Add(int r);
    int Insert(int r);
    int Copy(int r);
    // Deletes the row's system (after the user agreed); a stored one is taken
    // from its rooms at once through the plan editor.
    int Delete(int r);
    // The rooms that deleting the row's system leaves without it ("1F: 会議室").
    std::vector<std::string> RoomsOf(int r) const;

    // The user's changes of a cell.
    void SetName(int r, const std::string& name);
    void SetHeatSource(int r, int code);
    void SetUnitKind(int r, int kind);
    void SetProvider(int r, int key);
    void SetKashituki(int r, int index);
    void SetGaikiReibou(int r, int index);

    // Rebuilds the provider lists of all rows and the humidifier cells: after
    // every change of rows, heat sources or unit kinds.
    void RefreshGaikiLists();
    void RefreshKashitukiCells();

private:
    KeitouRow& At(int r);
    KeitouGroup& GroupOf(int floorId);
    void ApplyHeatSource(KeitouRow& row);
    void ApplyUnitKind(KeitouRow& row);
    void ApplyHumidifier(KeitouRow& row);
    void SetNewRowDefaults(KeitouRow& row, int16_t floorId);
    bool SingleStorey(int floorId) const;
    void CheckRow(int r) const;
    // The stored record of a row as loaded and unchanged since; null once the user changed it.
    const KeitouRecord* Unedited(const KeitouRow& row) const;
    void RememberLoaded(std::vector<std::pair<int, KeitouRecord>> records);

    // A row as it was loaded (or last saved) and the record it came from.
    struct LoadedRow {
        KeitouRow Row;
        KeitouRecord Record;
    };

    PlanEditorServices& editor_;
    std::vector<FloorGroup> floors_;
    std::array<KeitouUnitSet, 2> units_{};
    std::array<KeitouGroup, kMaxFloorID + 1> groups_{};
    std::vector<KeitouRow> rows_;
    int plan_ = 0;
    int nextSerial_ = 1;
    std::vector<LoadedRow> loaded_;
    bool reshaped_ = false;  // rows added, copied or deleted since loading
};
