#pragma once
// The room settings review: every air-conditioned room of the project in one
// grid, its use, holiday pattern and hours (HEIMENZ1.WK$) and, for the plan
// chosen, its system, unit type and outdoor-air system (HEIMENZ3.WK<plan>).
// Plain C++: the window shows the rows and hands the user's edits over.
//
// A list cell whose stored code is not among today's items shows empty and,
// unless the user changes it, is written back as stored: opening and closing
// the review must not erase assignments the lists cannot show.
#include "core/records/HeimenzuRecords.h"
#include "design/plans/FloorGroups.h"
#include "design/plans/KeitouList.h"
#include "design/plans/PlanUnits.h"
#include "design/plans/RoomChoiceLists.h"
#include "platform/KeyCodes.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ShituKakuninModel {
public:
    enum Column {
        ColFloor = 0,
        ColName = 1,
        ColUse = 2,
        ColHoliday = 3,
        ColStart = 4,
        ColTilde = 5,
        ColEnd = 6,
        ColSystem = 7,
        ColKeishiki = 8,
        ColGaicyouki = 9,
        ColCount = 10,
    };
    static constexpr const char* kCaption = "室設定内容確認";

    struct Row {
        int32_t Data = 0;       // FloorID * 500 + slot: the room's record is Data + 1
        int16_t FloorIndex = 0;  // its group in Floors()
        std::string Name;
        bool GroupEnd = false;  // the last row of its floor group
        int Use = -1, Holiday = -1;  // positions in the lists, -1 none
        int StoredUse = 0, StoredHoliday = 0;  // the numbers as stored
        std::array<std::string, 2> Hours;
        // The plan's columns. Rows of a floor share the floor's system list.
        int System = -1;
        const std::vector<std::string>* Keishiki = nullptr;
        int KeishikiSel = -1;
        bool KeishikiLocked = true;
        std::shared_ptr<const GaicyoukiChoices> Gaicyouki;
        int GaicyoukiSel = -1;
        bool GaicyoukiLocked = false;
        // What the room has, carried over a move to another system: its
        // distributed unit's type by name (and by its number as stored, which
        // a system of another kind leaves as it is) and its outdoor-air
        // system by its codes.
        std::string WantKeishiki;
        int WantKeishikiN = 0;
        int32_t WantGaicyouki = 0;
    };

    // ---- Opening (each raises VrkError with the file's or the master's text)
    // The room uses, holiday patterns, floor groups and plan list.
    void LoadListsAndPlans();
    // The rows and their plan-independent columns.
    void LoadRooms();
    // The lists, the rows and the first plan.
    void Open();

    const std::vector<ShituYoutoItem>& ShituYoutoItems() const { return uses_; }
    const std::vector<KyuujituItem>& KyuujituItems() const { return holidays_; }
    const std::vector<FloorGroup>& Floors() const { return floors_; }

    // ---- Plans
    const std::vector<int>& Plans() const { return plans_; }
    // "プラン１" to "プラン３".
    static std::string PlanText(int plan);
    int CurrentPlanIndex() const { return current_; }
    // The plan change: the plan left is saved, then the chosen one loaded.
    // Choosing the plan shown, or no plan, does nothing.
    void SelectPlan(int index, bool mend = false);
    bool PreviousEnabled() const { return current_ > 0; }
    bool NextEnabled() const { return current_ + 1 < static_cast<int>(plans_.size()); }
    void LoadPlan(int plan);
    // Writes the plan columns of the rows the user changed to
    // HEIMENZ3.WK<plan>, each record only when a figure changes; a change
    // sets the heat-load stage flag to "0". A row the user left alone is
    // written only with `mend` (the user's yes to Mends()). True when a
    // record was written. No file is created when nothing changes.
    bool SavePlan(int plan, bool mend = false);
    // Likewise the plan-independent columns of the rows the user changed to
    // HEIMENZ1.WK$.
    bool SaveRooms();
    // Saves the plan shown, then the rooms. Both are tried; the first failure
    // is raised afterwards.
    void Close(bool mend = false);
    // The rows of the plan shown that the grid shows other than stored though
    // the user left them alone (a unit type the system's list no longer
    // holds, after a change in the system windows), each as
    // "1F: 事務室 (取付型式)": the window asks before they are written. None
    // while a file the review reads is refused (LoadNotice): lists made from
    // it mend nothing.
    std::vector<std::string> Mends() const;
    // What the rooms of the plan shown that the user moved to another
    // system could not keep there, each with before and after
    // ("2F: 会議室 外調機系統 [RF01] 大型全熱交 → (天井扇)"); the window
    // names them when it saves the plan.
    std::vector<std::string> NotKept() const;
    // The words for them, the plan named.
    static std::string NotKeptText(int plan, const std::vector<std::string>& lines);
    // What opening found of the files the review reads that the runs
    // refuse (the file, why and the step); empty when all read whole.
    const std::string& LoadNotice() const { return loadNotice_; }

    // ---- The grid (rows from 0)
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const Row& RowAt(int row) const;
    std::string FloorText(int row) const;
    // The entries of a list cell (columns 2, 3, 7, 8, 9); empty otherwise.
    std::vector<std::string> Items(int row, int col) const;
    int Selected(int row, int col) const;
    // The stored number of a room's use or holiday pattern its list lacks
    // (kept until an entry is chosen); 0 where an entry is chosen or none is stored.
    int KeptNumber(int row, int col) const;
    // The text the cell shows.
    std::string Text(int row, int col) const;
    bool Locked(int row, int col) const;
    // The system entries of a row's system and outdoor-air cells.
    const std::vector<KeitouListEntry>& SystemItems(int row) const;
    const KeitouListEntry* SelectedEntry(int row, int col) const;

    // ---- Edits
    // The user chose an entry of a list cell (-1 or out of range: none, which
    // takes the first). A new use resets both hours to its own. A new system
    // keeps the room's unit type and outdoor-air system where it offers
    // them (else its default type, and the first outdoor-air entry); a
    // system of another kind than distributed units shows its own type and
    // leaves the room's stored for a move back.
    // Locked cells ignore it.
    void Choose(int row, int col, int index);
    // An hour cell was edited: clamped to 0 to 24.
    void SetHour(int row, int col, std::string_view text);
    // The key filter of the hour cells: digits that would make more than 24
    // are refused (key set to 0).
    static void FilterHourKey(const TextEditState& edit, int& key);
    // The column the active cell lands in when moving from `from` to `to`:
    // the name and "～" columns are never active.
    static int EnterColumn(int from, int to);
    static bool ReplacesOnTyping(int col) { return col == ColStart || col == ColEnd; }

private:
    // The position a stored unit type `n` shows in a list of `types`, as
    // every reader reads it; -1 where the list does not hold it.
    static int StoredKeishikiAt(int n, const std::vector<std::string>& types);
    Row& At(int row);
    // The unit-type cell for the row's system: `n` as stored (0 none chosen,
    // the first type), or the position the user had (0 none: the default).
    void FillKeishiki(Row& r, int n, bool stored = true);
    void FillGaicyouki(Row& r);
    int FloorIdOf(const Row& r) const { return r.Data / 500; }
    // The record the row's plan columns make of the stored one.
    KuucyouShituPlan PlanRecord(int row, const KuucyouShituPlan& stored) const;
    bool PlanEdited(int row) const;
    bool RoomEdited(int row) const;
    // The columns of a row as the load showed them.
    struct Shown {
        int Use = -1, Holiday = -1;
        std::array<std::string, 2> Hours;
        int System = -1, Keishiki = -1, Gaicyouki = -1;
        std::string KeishikiText, GaicyoukiText;  // as loaded
        bool KeishikiDistributed = false;         // the type was a distributed unit's
        int32_t GaicyoukiKey = 0;                 // the codes stored
    };
    // Whether the row's system is of distributed units, whose type is the room's.
    bool Distributed(const Row& r) const;
    // A row's unit type and outdoor-air cells for its system, keeping what
    // the room has (Want...) where the lists offer it.
    void FillKept(Row& r);

    std::vector<ShituYoutoItem> uses_;
    std::vector<KyuujituItem> holidays_;
    std::vector<FloorGroup> floors_;
    std::vector<int> plans_;
    int current_ = -1;
    std::vector<Row> rows_;

    std::array<PlanUnitScheme, 2> units_{};
    PlanKeitouList keitou_;
    std::vector<std::vector<KeitouListEntry>> systemLists_;  // by floor group
    std::map<std::pair<int, int>, std::shared_ptr<const GaicyoukiChoices>> gaicyoukiCache_;  // (group, system)
    std::vector<Shown> shown_;  // by row
    std::string loadNotice_;
};
