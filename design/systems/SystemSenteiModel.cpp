/*
 * Keeps the heat-source choices of the plans as a grid of cells with a work record per system, and
 * moves them between the user and the plan files. A choice enters through Choose, and CellChanged
 * passes its effects down the column, with RebuildSystemOptions asking the catalogue what the pair
 * allows. LoadPlans replays the stored records through the same cascade and then takes the
 * snapshot PlanEdited compares with. StaleStage and DetectSystemChanges compare with the files, so
 * they belong before SavePlans. StoredChoicesLost and SettingsNotKept report on the plans
 * SavePlans marked, so they belong after it.
 */
#include "design/systems/SystemSenteiModel.h"

#include "base/ByteLength.h"
#include "base/FileErrorText.h"
#include "base/FileIO.h"
#include "base/VrkError.h"
#include "core/HumidifierMethods.h"
#include "core/ProjectFile.h"
#include "core/StoredSteamSources.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modUtilities.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/HeimenzuRecords.h"
#include "design/systems/KeitouSync.h"
#include "design/systems/SenteiCellOps.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

int ToInt(const std::string& s) { return CodeValue(s); }

// Source type codes are shown with two digits: 3 becomes "03".
std::string Two(int v)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// Row 13, the sub's use, counts as the sub's here, though RefreshEditMenu groups it with the main.
int SystemOfRow(int row) { return row < SystemSenteiModel::kSubUseRow ? 1 : 2; }
// Added to a row number within a system, this gives the grid row: storage is row 7 for the main
// and 13 + 7 = 20 for the sub.
int Offset(int system) { return system == 1 ? 0 : SystemSenteiModel::kSubOffset; }

const char* const kStorageNames[] = {"なし", "水蓄熱槽(冷房)", "水蓄熱槽(冷暖房)", "氷蓄熱槽(冷房)", "氷蓄熱槽(冷暖房)",
                                     "氷蓄熱(冷房)", "氷蓄熱(冷暖房)"};

}  // namespace

// A combo answers with its whole selected entry, code included, and with nothing when no valid
// entry is selected. Callers therefore need no check of their own before taking the code out of
// it.
std::string SenteiCell::Text() const
{
    if (kind != Combo) return text;
    if (selection < 0 || selection >= static_cast<int>(entries.size())) return {};
    return entries[selection];
}

// Repainting goes off with the outermost change and back on only when that one ends.
struct SystemSenteiModel::RepaintGuard {
    SystemSenteiModel& m;
    explicit RepaintGuard(SystemSenteiModel& model) : m(model) { ++m.repaintOff_; }
    ~RepaintGuard()
    {
        // Cascades nest, so the depth is counted; one repaint is noted when the outermost guard
        // goes, also when it goes because of an exception.
        if (--m.repaintOff_ == 0) ++m.repaints_;
    }
};

// Plans and rows count from 1. The check here covers the cascade, which computes its rows by
// adding offsets and would otherwise read beyond the array.
SenteiCell& SystemSenteiModel::Cell(int plan, int row)
{
    if (plan < 1 || plan > kPlans || row < 1 || row > kRows)
        throw VrkError("熱源システムのセル (" + std::to_string(plan) + ", " + std::to_string(row) + ") はありません。");
    return cells_[plan - 1][row - 1];
}

const SenteiCell& SystemSenteiModel::Cell(int plan, int row) const
{
    return const_cast<SystemSenteiModel*>(this)->Cell(plan, row);
}

NetugenSystemWork& SystemSenteiModel::Work(int plan, int system)
{
    if (plan < 1 || plan > kPlans || system < 1 || system > 2) throw VrkError("熱源システムの番号が正しくありません。");
    return work_[plan - 1][system - 1];
}

// The result is 0 both for an entry whose code is 0 and for a cell with nothing selected. Where
// the two must be told apart, test the selection as well.
int SystemSenteiModel::Code(int plan, int row) const { return ToInt(GetComboCode(Cell(plan, row).Text())); }

// The selection is tested and not the code, because a system may have cooling type 0 (none) and
// still exist with a heating source.
bool SystemSenteiModel::ExistsSystem(int plan, int system) const
{
    return Cell(plan, Offset(system) + 1).selection >= 0;
}

bool SystemSenteiModel::IsSameSource(int plan, int system) const
{
    // A cell without selection reads 0, so two empty cells count as the same.
    const int m = Offset(system);
    return Code(plan, m + 1) == Code(plan, m + 4);
}

// Index 0 is the sub run alone and index 1 the sub run with the main; a row without selection (-1)
// counts as alone.
bool SystemSenteiModel::SubCombined(int plan) const { return Cell(plan, kSubUseRow).selection > 0; }

// The rows whose choices come back after a detour: the sub's use (0), storage (7), exchanger (8),
// tower kind (9), pumps (11) and their control (12). Types and energies are left out, and
// positions have their own memory in placed_.
bool SystemSenteiModel::Remembered(int row)
{
    const int k = row == kSubUseRow ? 0 : row - Offset(SystemOfRow(row));
    return k == 0 || k == 7 || k == 8 || k == 9 || k == 11 || k == 12;
}

// Keeps the entries chosen in a row, latest first and without duplicates: choosing A, B and A
// again leaves A, B. Whole entries are kept, not indexes, since the same index may mean another
// entry once the list is rebuilt.
void SystemSenteiModel::Remember(int plan, int row)
{
    const SenteiCell& c = Cell(plan, row);
    if (!Remembered(row) || c.locked || c.selection < 0) return;
    std::vector<std::string>& was = chosen_[{plan, row}];
    const std::string& entry = c.entries[std::size_t(c.selection)];
    was.erase(std::remove(was.begin(), was.end(), entry), was.end());
    was.insert(was.begin(), entry);
}

// Fills an empty selection and leaves an existing one alone. With the history "あり", "なし" and a
// list that now holds "なし" alone, the first is passed over and "なし" is selected. A caller that
// wants a fresh decision has to set the selection to -1 beforehand.
void SystemSenteiModel::SelectAsBefore(int plan, int row)
{
    SenteiCell& c = Cell(plan, row);
    if (c.selection >= 0) return;
    // The latest choice of the row this list holds, the first entry else.
    if (const auto was = chosen_.find({plan, row}); was != chosen_.end())
        for (const std::string& entry : was->second) {
            const auto at = std::find(c.entries.begin(), c.entries.end(), entry);
            if (at == c.entries.end()) continue;
            c.selection = static_cast<int>(at - c.entries.begin());
            return;
        }
    ::SelectFirstIfNone(c);
}

void SystemSenteiModel::Lock(int plan, int row, bool clearSelection) { LockCell(Cell(plan, row), clearSelection); }

void SystemSenteiModel::Open(int plan, int row) { Cell(plan, row).locked = false; }

void SystemSenteiModel::PositionCell(int plan, int row, const SecchiPosition& p)
{
    ShowPositionCell(Cell(plan, row), SecchiIchiText(floors_, p));
}

void SystemSenteiModel::EmptyPositionCell(int plan, int row) { ::EmptyPositionCell(Cell(plan, row)); }

void SystemSenteiModel::FillFixedLists(int plan)
{
    for (int m : {0, kSubOffset}) {
        // SavePlan stores the index of this row, not a code, so "なし" must stay at 0 and "あり" at 1.
        // The pump row below works the same way, while the tower kind and the pump control are
        // stored by their codes.
        Cell(plan, m + 8).entries = {"なし", "あり"};
        Cell(plan, m + 9).entries = {MakeComboEntry("開放式", "1"), MakeComboEntry("密閉式", "2")};
        Cell(plan, m + 11).entries = {"ワンポンプ", "ツーポンプ"};
        Cell(plan, m + 12).entries = {MakeComboEntry("なし", "0"), MakeComboEntry("ｲﾝﾊﾞｰﾀ", "1"),
                                      MakeComboEntry("台数制御", "2"), MakeComboEntry("ｲﾝﾊﾞｰﾀ＋台数制御", "3")};
        for (int k : {8, 9, 11, 12}) Cell(plan, m + k).selection = -1;
    }
    Cell(plan, kSubUseRow).entries = {"単独", "メインシステムと併用"};
    Cell(plan, kSubUseRow).selection = -1;
}

// ---- catalogue lists ----

void SystemSenteiModel::FillSourceTypeList(int plan, int system, int side)
{
    // Refills the list of cooling types (side 1) or heating types (side 2) and keeps the chosen
    // type if it is still offered. The heating types depend on the cooling type, so the cooling
    // cell must be settled first; without one the heating list stays empty.
    const int m = Offset(system);
    const int row = m + (side == 1 ? 1 : 4);
    // Here -1 stands for nothing selected, because 0 is itself a code and would otherwise count as
    // a chosen type.
    const int prevCool = Cell(plan, m + 1).selection < 0 ? -1 : Code(plan, m + 1);
    const int prev = Cell(plan, row).selection < 0 ? -1 : Code(plan, row);
    std::vector<SourceTypeItem> types;
    if (side == 1) {
        types = catalogue_.CoolingTypes(ListOf(plan, system));
    } else if (prevCool >= 0) {
        types = catalogue_.HeatingTypes(static_cast<int16_t>(prevCool), ListOf(plan, system));
    }
    SenteiCell& c = Cell(plan, row);
    c.kind = SenteiCell::Combo;
    c.entries.clear();
    for (const auto& t : types) c.entries.push_back(MakeComboEntry(t.Name, Two(t.NetugenSystemID)));
    c.selection = -1;
    // The old type is looked up by code, as its position may have moved. With 03 chosen and a new
    // list of 01 and 05 the selection stays -1, and the caller decides what follows.
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].NetugenSystemID == prev) {
            c.selection = static_cast<int>(i);
            break;
        }
}

void SystemSenteiModel::FillEnergyList(int plan, int system, int side)
{
    // Refills the energy list beside a type. Unlike the type list it never ends without a
    // selection while it has entries: the former energy is kept if offered, otherwise the first
    // one is taken.
    const int m = Offset(system);
    const int typeRow = m + (side == 1 ? 1 : 4);
    const int type = Code(plan, typeRow);
    SenteiCell& c = Cell(plan, typeRow + 1);
    // Read before the list is emptied, since a selection into an empty list has no text and its
    // code would read 0.
    const int prev = Code(plan, typeRow + 1);
    c.kind = SenteiCell::Combo;
    c.entries.clear();
    // Only the energies that make a pair the master can build.
    const SourcePair chosen{static_cast<int16_t>(Code(plan, m + 1)), static_cast<int16_t>(Code(plan, m + 2)),
                            static_cast<int16_t>(type), 0};
    for (const auto& e : catalogue_.OfferedEnergies(chosen, side, ListOf(plan, system)))
        c.entries.push_back(MakeComboEntry(e.Name, std::to_string(e.EnergyID)));
    // The first entry is only a starting value; the loop replaces it when the former energy is in
    // the new list.
    c.selection = c.entries.empty() ? -1 : 0;
    for (std::size_t i = 0; i < c.entries.size(); ++i)
        if (ToInt(GetComboCode(c.entries[i])) == prev) {
            c.selection = static_cast<int>(i);
            break;
        }
}

// The class of the chosen energy itself, found by its code: a catalogue
// that lacks a class of the family, or an energy the list leaves out,
// shifts list positions, so a position would name another class.
std::string SystemSenteiModel::SourceCategory(int plan, int system, int side) const
{
    // The type and energy sit at m + 1 and m + 2 on either side. For the sub's heating m is 13 + 3
    // = 16, which gives rows 17 and 18.
    const int m = Offset(system) + (side == 1 ? 0 : 3);
    if (Cell(plan, m + 2).selection < 0) return {};
    const int energy = Code(plan, m + 2);
    for (const SourceEnergyItem& e : catalogue_.Energies(static_cast<int16_t>(Code(plan, m + 1))))
        if (e.EnergyID == energy) return e.BunruiCode;
    return {};
}

CoolingList SystemSenteiModel::ListOf(int plan, int system) const
{
    // The sub's list depends on how it is used, which is why a change in row 13 has to refill the
    // sub's types.
    return system == 1 ? CoolingList::Main : (SubCombined(plan) ? CoolingList::SubCombined : CoolingList::Sub);
}

// Brings a system's options into line with its chosen pair: class of pair, equipment classes,
// places, storage, exchanger, tower, pumps and, for the main, whether a sub may run with it. The
// work record holds the pair last handled, and the method returns at once when the cells still
// show it. The cascade can therefore call it from several rows for one choice without repeating
// the work or disturbing selections already made.
void SystemSenteiModel::RebuildSystemOptions(int plan, int system)
{
    const int m = Offset(system);
    NetugenSystemWork& w = Work(plan, system);
    NetugenSystemWork& wm = Work(plan, 1);
    const int16_t type[2] = {static_cast<int16_t>(Code(plan, m + 1)), static_cast<int16_t>(Code(plan, m + 4))};
    const int16_t energy[2] = {static_cast<int16_t>(Code(plan, m + 2)), static_cast<int16_t>(Code(plan, m + 5))};
    if (type[0] == w.NetugenSystemID[0] && type[1] == w.NetugenSystemID[1] && energy[0] == w.NetugenEnergyID[0] &&
        energy[1] == w.NetugenEnergyID[1])
        return;
    RepaintGuard repaint(*this);
    // The pair is recorded before the catalogue has answered. If a later step throws, Choose puts
    // the whole model back, so the half-built pair is not taken for a finished one.
    for (int i = 0; i < 2; ++i) {
        w.NetugenSystemID[i] = type[i];
        w.NetugenEnergyID[i] = energy[i];
    }
    // The class read from the file stays with the pair it was stored for, even where the catalogue
    // gives another. Suppose the file says class 3 and the catalogue 2: the stored pair gets 3,
    // another pair gets the catalogue's class, and going back to the stored pair gives 3 again. A
    // LoadedKubunID of 0 means there is no stored class to keep.
    const bool storedPair = w.LoadedKubunID != 0 && type[0] == w.LoadedSystemID[0] &&
                            type[1] == w.LoadedSystemID[1] && energy[0] == w.LoadedEnergyID[0] &&
                            energy[1] == w.LoadedEnergyID[1];
    if (storedPair)
        w.NetugenSystemKubunID = w.LoadedKubunID;
    else if (auto k = catalogue_.PairClass(type[0], type[1]))
        w.NetugenSystemKubunID = *k;
    // Index 0 is the cooling side and 1 the heating side. A side with type 0 ends up with an empty
    // class, which later code reads as no equipment there.
    for (int i = 0; i < 2; ++i) {
        w.BunruiCode[i].clear();
        if (type[i] > 0 && !catalogue_.TypeName(type[i]).empty()) {
            w.BunruiCode[i] = SourceCategory(plan, system, i + 1);
            // The mask of places where this class of equipment may stand; the position is fitted
            // to it below, so it has to be set first.
            w.SecchiIchiBit[i] = catalogue_.GetSecchiIchiBit(w.BunruiCode[i]);
            // A source without equipment in the catalogue would be sized as
            // nothing; an engineer's choice of it is refused.
            if (!loading_ && w.SecchiIchiBit[i] == 0)
                throw VrkError("熱源 " + catalogue_.TypeName(type[i]) + " の機器 (分類 " +
                               (w.BunruiCode[i].empty() ? std::string("なし") : w.BunruiCode[i]) +
                               ") がマスターにありません。");
            // The heating of a machine that also cools stands where it does.
            if (i == 1 && IsSameSource(plan, system))
                FitSecchiIchi(floors_, w.SecchiIchiBit[i], w.Secchi[i]);
            else
                PlaceAsBefore(plan, system, i, w.BunruiCode[i], w.SecchiIchiBit[i], w.Secchi[i]);
        }
    }
    // The options are read for the class of pair settled above, so this must not move before that
    // choice.
    const PairOptions o =
        ReadPairOptions(catalogue_.PairComponents({type[0], energy[0], type[1], energy[1]}), w.NetugenSystemKubunID);
    w.BuzaiBunruiCode[0] = o.BuzaiBunruiCode[0];
    w.BuzaiBunruiCode[1] = o.BuzaiBunruiCode[1];
    // These flags use -1 for yes and 0 for no, so test them against 0 and not against 1.
    w.TwoPumpKanou = o.TwoPumpKanou ? -1 : 0;
    // The exchanger and each tower kind are offered where the pair's set
    // prices them: a choice the estimate cannot price is not offered.
    const auto offer = [&](int row, std::vector<std::string> entries) {
        // Replaces a list and keeps the choice by its text. If "密閉式" was second and is now the
        // only entry, its index goes from 1 to 0; if it is gone, the selection becomes -1 and
        // SelectAsBefore decides later.
        SenteiCell& c = Cell(plan, row);
        const std::string was = c.selection >= 0 && c.selection < static_cast<int>(c.entries.size())
                                    ? c.entries[static_cast<std::size_t>(c.selection)]
                                    : std::string();
        c.entries = std::move(entries);
        const auto at = std::find(c.entries.begin(), c.entries.end(), was);
        c.selection = was.empty() || at == c.entries.end() ? -1 : static_cast<int>(at - c.entries.begin());
    };
    offer(m + 8, o.Exchanger ? std::vector<std::string>{"なし", "あり"} : std::vector<std::string>{"なし"});
    std::vector<std::string> towers;
    // The open kind is also listed when neither kind is priced, so the list is never empty. With
    // only the closed kind priced, it stands alone.
    if (o.TowerKinds[0] || !o.TowerKinds[1]) towers.push_back(MakeComboEntry("開放式", "1"));
    if (o.TowerKinds[1]) towers.push_back(MakeComboEntry("密閉式", "2"));
    offer(m + 9, std::move(towers));
    if (system == 1) {
        wm.ChikunetuSouType = o.ChikunetuSouType;
        wm.KoriChikunetu = o.KoriChikunetu ? 1 : 0;
    } else {
        // Storage belongs to the main. With both values at 0 the condition below fails for the
        // sub, and its storage row is locked.
        w.ChikunetuSouType = 0;
        w.KoriChikunetu = 0;
    }

    // Storage: the main system only.
    SenteiCell& storage = Cell(plan, m + 7);
    if ((system == 1 && w.ChikunetuSouType != 0) || w.KoriChikunetu != 0) {
        // Storage for cooling and heating is offered only where one source type does both.
        const bool same = type[0] == type[1];
        storage.entries.clear();
        // The first digit of the code is the tank (0 none, 1 water, 2 ice) and the second is 1 for
        // cooling only and 0 for cooling and heating. The meaning of "00" depends on the list: it
        // is no tank in the two tank lists, but ice storage for cooling and heating in the last
        // one. Read it together with the list that offered it.
        auto add = [&](int name, const char* code) { storage.entries.push_back(MakeComboEntry(kStorageNames[name], code)); };
        if (w.ChikunetuSouType == 1) {
            add(0, "00");
            add(1, "11");
            if (same) add(2, "10");
        } else if (w.ChikunetuSouType == 2) {
            // A tank is offered, never imposed: none as with a water tank.
            add(0, "00");
            add(3, "21");
            if (same) add(4, "20");
        } else {
            add(5, "01");
            if (same) add(6, "00");
        }
        // The list is new, so the old index means nothing; it is cleared to let SelectAsBefore
        // find the latest choice this list still holds.
        storage.selection = -1;
        storage.locked = false;
        SelectAsBefore(plan, m + 7);
    } else {
        Lock(plan, m + 7);
    }
    // The storage decides whether the exchanger row is open, so its cascade has to run before the
    // exchanger is given a selection in the next step.
    CellChanged(plan, m + 7);
    if (!Cell(plan, m + 8).locked) SelectAsBefore(plan, m + 8);
    // An empty tower code means the pair needs no tower. The row is then locked and the mask,
    // place and class are emptied, so that nothing of the former pair's tower is compared or
    // saved.
    if (!o.TowerCode.empty()) {
        Open(plan, m + 9);
        SelectAsBefore(plan, m + 9);
        w.ReikyakuSecchiIchiBit = catalogue_.GetSecchiIchiBit(o.TowerCode);
        w.ReikyakuCode = o.TowerCode;
        PlaceAsBefore(plan, system, 2, o.TowerCode, w.ReikyakuSecchiIchiBit, w.ReikyakuSecchi);
        PositionCell(plan, m + 10, w.ReikyakuSecchi);
    } else {
        Lock(plan, m + 9);
        w.ReikyakuSecchiIchiBit = 0;
        w.ReikyakuSecchi = {};
        w.ReikyakuCode.clear();
        EmptyPositionCell(plan, m + 10);
    }
    // A sub run together with the main has the main's pumps: its own stay shut, as the load shows them.
    if (w.TwoPumpKanou && !(system == 2 && SubCombined(plan))) {
        Open(plan, m + 11);
        SelectAsBefore(plan, m + 11);
    } else {
        Lock(plan, m + 11);
    }
    // The pump system opens or shuts the control row, so that row is filled only after this call.
    CellChanged(plan, m + 11);
    if (!Cell(plan, m + 12).locked) SelectAsBefore(plan, m + 12);
    if (system == 1) {
        // Whether the pair takes a sub run together with it; the storage
        // chosen decides at row 13 (as a tank chosen and taken back again
        // does), so that this holds whatever the storage showed here.
        wm.HeiyouKanou = 0;
        if (ExistsSystem(plan, 1) && wm.NetugenSystemKubunID == 1 && wm.BunruiCode[0].rfind("0007", 0) != 0)
            wm.HeiyouKanou = -1;
        if (wm.HeiyouKanou && Code(plan, 7) == 0) {
            Open(plan, kSubUseRow);
            SelectAsBefore(plan, kSubUseRow);
        } else {
            Lock(plan, kSubUseRow);
        }
        // Run even when the row has just been locked: the sub's type list and its storage and pump
        // rows follow from this row.
        CellChanged(plan, kSubUseRow);
    }
}

// ---- the cascade ----

void SystemSenteiModel::ClearSystemColumn(int plan, int system)
{
    {
        RepaintGuard repaint(*this);
        // Clearing the main runs from row 1 to the last row, so the sub and row 13 go with it.
        // Clearing the sub starts at row 14 and leaves its use in row 13 alone.
        const int first = system == 1 ? 1 : 14;
        for (int r = first; r <= kRows; ++r) {
            SenteiCell& c = Cell(plan, r);
            c.text.clear();
            c.selection = -1;
            c.locked = true;
            c.background = 0;
        }
        // Everything was locked above; the cooling type is opened again, as it is the cell from
        // which a system is started.
        Open(plan, first);
        for (int m : system == 1 ? std::vector<int>{0, kSubOffset} : std::vector<int>{kSubOffset})
            for (int k : {3, 6, 10}) EmptyPositionCell(plan, m + k);
    }
    // The cleared cells need their options built anew even if the same pair is chosen next, which
    // the early return in RebuildSystemOptions would otherwise skip.
    Work(plan, system).ForceRebuild();
    FillSourceTypeList(plan, system, 1);
}

// Carries the effect of a changed cell to the cells that depend on it, calling itself for each
// dependent row that has effects of its own. The row is reduced to its number within the system,
// so one set of cases serves main and sub, with 0 for row 13. The selection must be set before the
// call. Positions, the exchanger, the tower kind and the pump control have nothing below them and
// fall through to the default.
void SystemSenteiModel::CellChanged(int plan, int row)
{
    RepaintGuard repaint(*this);
    const int s = SystemOfRow(row);
    const int m = Offset(s);
    const int k = row == kSubUseRow ? 0 : row - m;
    NetugenSystemWork& w = Work(plan, s);
    switch (k) {
    case 1: {
        // Without a cooling type there is no system. For the main this also takes the sub away.
        if (Cell(plan, row).selection < 0) {
            ClearSystemColumn(plan, s);
            return;
        }
        // Clearing the main left the sub's column locked from row 14 down. Once the main has a
        // type again, this opens the sub's first row and fills its list.
        if (s == 1 && !ExistsSystem(plan, 2)) ClearSystemColumn(plan, 2);
        if (Code(plan, row) != 0) {
            // The energy list comes first, then the cascade of the energy row, which settles the
            // position, and then the position is shown. Shown earlier, it would be the place from
            // before the choice.
            FillEnergyList(plan, s, 1);
            Open(plan, row + 1);
            CellChanged(plan, row + 1);
            PositionCell(plan, row + 2, w.Secchi[0]);
        } else {
            Cell(plan, row + 1).entries.clear();
            Lock(plan, row + 1);
            EmptyPositionCell(plan, row + 2);
        }
        // The heating types on offer depend on the cooling type just chosen, so the list is
        // refilled before the heating side is looked at.
        FillSourceTypeList(plan, s, 2);
        SenteiCell& heat = Cell(plan, row + 3);
        // When the former heating type is no longer offered, the first real source is preferred to
        // none: with codes 00 and 04 in the list, 04 is selected. Index 0 remains when there is
        // nothing but none.
        if (heat.selection < 0 && !heat.entries.empty()) {
            heat.selection = 0;
            for (std::size_t i = 0; i < heat.entries.size(); ++i)
                if (ToInt(GetComboCode(heat.entries[i])) != 0) {
                    heat.selection = static_cast<int>(i);
                    break;
                }
        }
        // One machine for both sides: the heating cells repeat the cooling ones and are locked.
        // The energy list is cut down to the cooling energy, so the two codes cannot differ when
        // the pair is rebuilt.
        if (IsSameSource(plan, s)) {
            heat.locked = true;
            SenteiCell& he = Cell(plan, row + 4);
            he.entries.clear();
            if (!Cell(plan, row + 1).Text().empty()) he.entries.push_back(Cell(plan, row + 1).Text());
            he.selection = he.entries.empty() ? -1 : 0;
            he.locked = true;
            // Copied by hand, because RebuildSystemOptions may return without doing anything, and
            // where it runs it fits the heating position but does not take over the cooling one.
            w.BunruiCode[1] = w.BunruiCode[0];
            w.SecchiIchiBit[1] = w.SecchiIchiBit[0];
            w.Secchi[1] = w.Secchi[0];
            SenteiCell& hp = Cell(plan, row + 5);
            // As an Edit cell the heating position is refused by EditPosition, which accepts
            // Static cells only; the place is changed through the cooling row.
            hp.kind = SenteiCell::Edit;
            hp.text = Cell(plan, row + 2).text;
            hp.locked = true;
            RebuildSystemOptions(plan, s);
        } else {
            Open(plan, row + 3);
            CellChanged(plan, row + 3);
        }
        break;
    }
    case 2:
        // Energies are not among the remembered rows, so an empty selection gets the first energy
        // of the list.
        SelectAsBefore(plan, row);
        if (IsSameSource(plan, s)) {
            // The heating energy has to follow before the rebuild, which reads both energies from
            // the cells. Otherwise it would look up a pair with the old heating energy.
            SenteiCell& he = Cell(plan, row + 3);
            he.entries = {Cell(plan, row).Text()};
            he.selection = 0;
        }
        RebuildSystemOptions(plan, s);
        // The rebuild may have fitted the position to the new energy's equipment: show what is kept.
        if (Code(plan, row - 1) != 0 && Cell(plan, row + 1).kind == SenteiCell::Static)
            PositionCell(plan, row + 1, w.Secchi[0]);
        // The rebuild may have moved the cooling position, so class, mask, position and text are
        // copied to the heating side once more.
        if (IsSameSource(plan, s)) {
            w.BunruiCode[1] = w.BunruiCode[0];
            w.SecchiIchiBit[1] = w.SecchiIchiBit[0];
            w.Secchi[1] = w.Secchi[0];
            Cell(plan, row + 4).text = Cell(plan, row + 1).text;
        }
        break;
    case 4:
        SelectAsBefore(plan, row);
        if (Code(plan, row) == 0) {
            // Heating by nothing has no energy and no place. The list is emptied, so the energy
            // code reads 0 in the rebuild that follows.
            Cell(plan, row + 1).entries.clear();
            Lock(plan, row + 1);
            EmptyPositionCell(plan, row + 2);
        } else {
            FillEnergyList(plan, s, 2);
            Open(plan, row + 1);
            CellChanged(plan, row + 1);
            PositionCell(plan, row + 2, w.Secchi[1]);
        }
        // Does the work when heating is none, as the energy row's cascade was not run then. In the
        // other case the pair is usually built already and the call returns at once.
        RebuildSystemOptions(plan, s);
        if (Code(plan, row) != 0) PositionCell(plan, row + 2, w.Secchi[1]);
        break;
    case 5:
        // The position is shown after the rebuild, because the new energy may bring equipment that
        // cannot stand where the old one did.
        RebuildSystemOptions(plan, s);
        if (Code(plan, row - 1) != 0 && !IsSameSource(plan, s)) PositionCell(plan, row + 1, w.Secchi[1]);
        break;
    case 7: {
        const std::string code = GetComboCode(Cell(plan, row).Text());
        // The first character is the tank. In "11" it is '1', a water tank, which opens the
        // exchanger; in "21" it is '2', an ice tank, which shuts it.
        const char tank = code.empty() ? '0' : code[0];
        if (tank != '0') {
            if (tank == '1') {
                Open(plan, row + 1);
                SelectAsBefore(plan, row + 1);
            } else {
                Lock(plan, row + 1);
            }
            if (s == 1) {
                // A main with a tank takes no sub run together with it, so the use row is shut and
                // the sub's rows are brought into line.
                Lock(plan, kSubUseRow);
                CellChanged(plan, kSubUseRow);
            }
        } else {
            Lock(plan, row + 1);
            // The full code is tested as well as the tank: "01" has no tank but reads 1, so the
            // use row is not opened for it. HeiyouKanou must be up to date here;
            // RebuildSystemOptions works it out only after calling this case, and then sets the
            // row itself.
            if (s == 1 && Work(plan, 1).HeiyouKanou != 0 && Code(plan, 7) == 0) {
                Open(plan, kSubUseRow);
                SelectAsBefore(plan, kSubUseRow);
                CellChanged(plan, kSubUseRow);
            }
        }
        break;
    }
    case 11:
        // Index 0 is the single pump, which has no control to choose; -1 is treated the same way.
        if (Cell(plan, row).selection < 1) {
            Lock(plan, row + 1);
        } else {
            Open(plan, row + 1);
            SelectAsBefore(plan, row + 1);
        }
        break;
    case 0: {  // row 13, the sub's use
        // A sub run alone and one run with the main have different type lists. The refill keeps
        // the sub's type if the new list has it; if not, the sub no longer exists and its column
        // is cleared below.
        FillSourceTypeList(plan, 2, 1);
        if (ExistsSystem(plan, 2)) {
            if (Cell(plan, kSubUseRow).selection < 1) {
                // Run alone again, the sub gets its own pump row back, provided its pair allows
                // two pumps.
                if (Work(plan, 2).TwoPumpKanou) {
                    Open(plan, 24);
                    SelectAsBefore(plan, 24);
                }
            } else {
                // Rows 20 and 24 are the sub's storage and pumps, 13 + 7 and 13 + 11. Run with the
                // main, it has neither of its own.
                Lock(plan, 20);
                Lock(plan, 24);
            }
            // The exchanger (21) and the pump control (25) depend on these two rows and are opened
            // or locked by their cascades.
            CellChanged(plan, 20);
            CellChanged(plan, 24);
        } else {
            ClearSystemColumn(plan, 2);
        }
        break;
    }
    default:
        break;
    }
}

// The entry point for a choice, used by the user and by the load. An index of -1 clears the cell,
// and anything else outside the list throws before the model is touched. If the cascade throws,
// the model is put back as it was and the error goes on to the caller.
void SystemSenteiModel::Choose(int plan, int row, int index)
{
    SenteiCell& c = Cell(plan, row);
    if (index < -1 || index >= static_cast<int>(c.entries.size()))
        throw VrkError("項目 " + std::to_string(index) + " はありません。");
    // A master that fails half-way must not leave half a cascade behind.
    const SystemSenteiModel before = *this;
    try {
        c.selection = index;
        CellChanged(plan, row);
        // What the load selects is no choice of the user's; LoadPlans records the stored choices
        // itself at its end.
        if (!loading_ && Remembered(row)) {
            Remember(plan, row);
            // SettingsNotKept does not report a row while it still shows the text noted here. It
            // is read after the cascade, so it is what the row really ended up with.
            userChose_[{plan, row}] = Cell(plan, row).Text();
        }
    } catch (...) {
        *this = before;
        throw;
    }
}

// Selects the first entry with this code. False means the list does not hold it and the cell is as
// before; LoadPlans relies on this to notice stored equipment the catalogue no longer offers.
bool SystemSenteiModel::ChooseCode(int plan, int row, int code)
{
    const SenteiCell& c = Cell(plan, row);
    for (std::size_t i = 0; i < c.entries.size(); ++i)
        if (ToInt(GetComboCode(c.entries[i])) == code) {
            Choose(plan, row, static_cast<int>(i));
            return true;
        }
    return false;
}

bool SystemSenteiModel::EditPosition(int plan, int row, SecchiChooser& chooser)
{
    const SenteiCell& c = Cell(plan, row);
    // Refuses locked positions and the heating position of a machine that also cools, which is an
    // Edit cell repeating the cooling place.
    if (c.kind != SenteiCell::Static || c.locked) return false;
    const int s = SystemOfRow(row);
    const int k = row == kSubUseRow ? 0 : row - Offset(s);
    const NetugenSystemWork& w = Work(plan, s);
    int16_t bits = 0;
    // The chooser works on a copy, so a cancelled dialog leaves the model unchanged.
    SecchiPosition position;
    if (k == 3 || k == 6) {
        bits = w.SecchiIchiBit[k == 3 ? 0 : 1];
        position = w.Secchi[k == 3 ? 0 : 1];
    } else if (k == 10) {
        bits = w.ReikyakuSecchiIchiBit;
        position = w.ReikyakuSecchi;
    } else {
        return false;
    }
    if (!chooser.Choose(bits, position)) return false;
    // Goes through SetPosition so that the place is remembered as the user's and, for a single
    // machine, reaches the heating side too.
    SetPosition(plan, row, position);
    return true;
}

int16_t SystemSenteiModel::EntryOKFlg()
{
    BukkenHeaderRecord header;
    // Read from the header file at each call, so there is no copy in the model that could fall
    // behind it.
    ReadHeaderFile(App().WorkDir + kHeaderWorkFile, header);
    return static_cast<int16_t>(ToInt(header.StageFlag(1).Text()));
}

void SystemSenteiModel::SetEntryOKFlg(int16_t value)
{
    UpdateHeader([&](BukkenHeaderRecord& header) { header.StageFlag(1).SetRightText(std::to_string(value)); });
}

// Finds the place for a source when its pair is rebuilt; slot 0 is cooling, 1 heating and 2 the
// tower. First comes the place this class of equipment had in this slot during the sitting. Next
// is the slot's stored place, if the new class may stand there. Failing both, the current position
// is fitted to the mask. The category is part of the key, so changing to another source and back
// restores each one's own place.
void SystemSenteiModel::PlaceAsBefore(int plan, int system, int slot, const std::string& category, int16_t bits,
                                      SecchiPosition& position)
{
    const PlaceKey key{plan, system, slot, category};
    if (loading_) {
        // Placed as stored once the load has read it.
    } else if (const auto at = placed_.find(key); at != placed_.end()) {
        // Where this source stood in this sitting, as stored or placed:
        // the same source there again, whatever the chooser would offer.
        position = at->second;
        return;
    } else if (const auto was = stored_.find({plan, system, slot}); was != stored_.end()) {
        // Where the slot's source stood as stored, where this kind may stand.
        SecchiPosition there = was->second;
        // The fit is tried on a copy. If it comes back unchanged, the stored place is allowed for
        // this equipment and is taken; if it was moved, the current position is used as the
        // starting point instead.
        FitSecchiIchi(floors_, bits, there);
        if (there == was->second) position = there;
    }
    FitSecchiIchi(floors_, bits, position);
    // What the load passes through is no place: the load records the stored ones.
    if (!category.empty() && !loading_) placed_[key] = position;
}

void SystemSenteiModel::SetPosition(int plan, int row, const SecchiPosition& p)
{
    const int s = SystemOfRow(row);
    const int m = Offset(s);
    NetugenSystemWork& w = Work(plan, s);
    const int k = row - m;
    // The user's placing: remembered for the source it places, never named as lost.
    const int slot = k == 3 ? 0 : k == 6 ? 1 : 2;
    userPlaced_.insert({plan, s, slot});
    // With one machine for both sides, placing the cooling also places the heating, so
    // SettingsNotKept must not report either of them.
    if (k == 3 && IsSameSource(plan, s)) userPlaced_.insert({plan, s, 1});
    // Recorded under the current class, so PlaceAsBefore finds this place again when the user
    // leaves the source and returns to it.
    if (k == 3 || k == 6) placed_[{plan, s, slot, w.BunruiCode[std::size_t(slot)]}] = p;
    if (k == 3 && IsSameSource(plan, s)) placed_[{plan, s, 1, w.BunruiCode[1]}] = p;
    if (k == 10) placed_[{plan, s, 2, w.ReikyakuCode}] = p;
    if (k == 3) {
        w.Secchi[0] = p;
        PositionCell(plan, row, p);
        if (IsSameSource(plan, s)) {
            w.Secchi[1] = p;
            // Only the text is copied: the heating cell keeps its kind and its lock, and so stays
            // closed to EditPosition.
            Cell(plan, row + 3).text = Cell(plan, row).text;
        }
    } else if (k == 6) {
        w.Secchi[1] = p;
        PositionCell(plan, row, p);
    } else if (k == 10) {
        w.ReikyakuSecchi = p;
        PositionCell(plan, row, p);
    } else {
        throw VrkError("位置の行ではありません。");
    }
}

// ---- checks and menus ----

bool SystemSenteiModel::CheckEntry() const
{
    for (int p = 1; p <= kPlans; ++p)
        for (int m : {0, kSubOffset}) {
            // Only systems with a cooling type are checked; an unused column is complete as it is.
            if (Trim(GetComboCode(Cell(p, m + 1).Text())).empty()) continue;
            for (int r = m + 2; r <= m + 11; ++r) {
                const SenteiCell& c = Cell(p, r);
                // A locked cell does not apply to the pair and may be empty. An open one must show
                // something, be it a selected entry or a position text.
                if (!c.locked && Trim(c.Text()).empty()) return false;
            }
        }
    return true;
}

SystemSenteiModel::EditMenu SystemSenteiModel::RefreshEditMenu(int plan, int row) const
{
    EditMenu e;
    // Rows 1 to 13 give 1 and later rows 2: row 13 gives 12 / 13 + 1 = 1, row 14 gives 13 / 13 + 1
    // = 2.
    const int s = (row - 1) / 13 + 1;
    e.del = ExistsSystem(plan, s);
    // Copying needs a system to copy and a free plan to put it in; CopyTarget answers 0 when there
    // is none.
    e.copy = e.del && CopyTarget() != 0;
    e.systemZu = ExistsSystem(plan, 1);
    return e;
}

// ---- loading ----

void SystemSenteiModel::LoadPlans()
{
    // What was remembered belongs to the sitting before and would otherwise steer the selections
    // and places of the project being loaded.
    notices_.clear();
    blankClasses_.clear();
    placed_.clear();
    stored_.clear();
    userPlaced_.clear();
    chosen_.clear();
    userChose_.clear();
    // The flag is reset by the destructor, so a load that throws does not leave later choices
    // treated as part of loading.
    struct Loading {
        bool& flag;
        explicit Loading(bool& f) : flag(f) { flag = true; }
        ~Loading() { flag = false; }
    } loading(loading_);
    // The floor table is needed by each position text and each fit below, so it is read before any
    // cell is filled.
    floors_ = ReadSystemFloorTable();
    for (auto& plan : work_) plan = {};
    for (int p = 1; p <= kPlans; ++p) {
        // The column is cleared before the fixed lists go in. A plan without files stays in this
        // state, with the main's cooling type open for a first choice.
        ClearSystemColumn(p, 1);
        FillFixedLists(p);
    }
    for (int p = 1; p <= kPlans; ++p) {
        if (!ExistsPlan(p)) continue;
        WorkFileHandle f(App().WorkDir + GetPlanFileName("SYSTEM.WK", p), true, NetugenSystemRecord::Length);
        for (int s = 1; s <= 2; ++s) {
            NetugenSystemRecord rec;
            GetNetugenSystemRec(f, s, rec);
            if (!DescribesSystem(rec)) continue;
            const int m = Offset(s);
            NetugenSystemWork& w = Work(p, s);
            // A source stored without its class is noted here; BlankClasses names it and
            // SaveBlankClasses writes the class found by the catalogue.
            for (int i = 0; i < 2; ++i)
                if (rec.Source[i].NetugenSystemID.Int() != 0 && rec.Source[i].BunruiCode.IsBlank())
                    blankClasses_.push_back({p, s, i});
            for (int i = 0; i < 2; ++i) {
                // The stored pair and class must be in place before the cells are replayed,
                // because RebuildSystemOptions compares with them to decide whether the stored
                // class stays.
                w.LoadedSystemID[i] = static_cast<int16_t>(rec.Source[i].NetugenSystemID.Int());
                w.LoadedEnergyID[i] = static_cast<int16_t>(rec.Source[i].NetugenEnergyID.Int());
            }
            w.LoadedKubunID = static_cast<int16_t>(rec.NetugenSystemKubunID.Int());
            FillSourceTypeList(p, s, 1);
            for (int i = 0; i < 2; ++i) {
                const int r = m + 3 * i + 1;
                const NetugenSource& src = rec.Source[i];
                // Cleared first, so that a type the list lacks is not hidden by the selection the
                // cascade made.
                Cell(p, r).selection = -1;
                if (!ChooseCode(p, r, src.NetugenSystemID.Int())) CellChanged(p, r);
                // Without a cooling type the column has been cleared and there is nothing left to
                // load for this system.
                if (Cell(p, r).selection < 0) break;
                Cell(p, r + 1).selection = -1;
                // A side chosen as none (heating なし) has no energy and no class to find.
                if (Code(p, r) != 0 && !ChooseCode(p, r + 1, src.NetugenEnergyID.Int())) {
                    // The stored energy's class is gone from the catalogue:
                    // the list offers another, which the engineer must see.
                    notices_.push_back("プラン" + std::to_string(p) + (s == 1 ? " メイン" : " サブ") + "システムの" +
                                       (i == 0 ? "冷" : "温") + "熱源の機器 (分類 " +
                                       Trim(src.BunruiCode.Text()) + ") がマスターにありません。");
                    CellChanged(p, r + 1);
                }
                // The cascade has fitted some place of its own; the stored one replaces it and is
                // shown as it is.
                w.Secchi[i] = ReadSecchi(src.Secchi);
                if (Code(p, r) != 0) PositionCell(p, r + 2, w.Secchi[i]);
                // For a single machine the cascade has already filled the heating side from the
                // cooling one. Only the heating's own stored position is still read, and the
                // second turn of the loop is skipped.
                if (i == 0 && IsSameSource(p, s)) {
                    w.Secchi[1] = ReadSecchi(rec.Source[1].Secchi);
                    Cell(p, r + 5).text = SecchiIchiText(floors_, w.Secchi[1]);
                    Cell(p, r + 5).background = kSenteiPositionBack;
                    break;
                }
            }
            if (!ExistsSystem(p, s)) continue;
            if (!Cell(p, m + 7).locked) {
                Cell(p, m + 7).selection = -1;
                // Joins the two stored numbers in the way the entries are coded: tank 2 and kind 1
                // give 21, the ice tank for cooling.
                const int code = rec.ChikunetusouTypeID.Int() * 10 + rec.ChikunetuReiDanKubun.Int();
                const SenteiCell& st = Cell(p, m + 7);
                for (std::size_t i = 0; i < st.entries.size(); ++i)
                    if (ToInt(GetComboCode(st.entries[i])) == code && GetComboCode(st.entries[i]).size() == 2) {
                        Cell(p, m + 7).selection = static_cast<int>(i);
                        break;
                    }
            }
            // Opens or shuts the exchanger and the sub's use for the stored storage, so the
            // selections below meet the right locks.
            CellChanged(p, m + 7);
            // Leaves locked cells alone and turns an index the list does not have into no
            // selection, so a shorter list cannot be read beyond its end.
            auto selectAt = [&](int row, int index) {
                SenteiCell& c = Cell(p, row);
                if (!c.locked) c.selection = index >= 0 && index < static_cast<int>(c.entries.size()) ? index : -1;
            };
            auto selectCode = [&](int row, int code) {
                SenteiCell& c = Cell(p, row);
                if (c.locked) return;
                c.selection = -1;
                for (std::size_t i = 0; i < c.entries.size(); ++i)
                    if (ToInt(GetComboCode(c.entries[i])) == code) {
                        c.selection = static_cast<int>(i);
                        break;
                    }
            };
            selectAt(m + 8, rec.MizuNetukoukanki.Int());
            // No tower kind stored while the pair had no tower: the runs price
            // the closed one (any kind but the open one) where the rebuild
            // placed it, so that is what is shown.
            const bool towerUnstored = rec.ReikyakutouType.Int() == 0 && !Cell(p, m + 9).locked;
            selectCode(m + 9, towerUnstored ? 2 : rec.ReikyakutouType.Int());
            // The stored tower place is taken only where a tower kind was stored; otherwise the
            // place the rebuild found stays.
            if (!Cell(p, m + 10).locked && !towerUnstored) {
                w.ReikyakuSecchi = ReadSecchi(rec.ReikyakuSecchi);
                Cell(p, m + 10).text = SecchiIchiText(floors_, w.ReikyakuSecchi);
            }
            Cell(p, m + 10).background = kSenteiPositionBack;
            selectAt(m + 11, rec.PumpHoushiki.Int());
            // The control row is opened by this cascade. Without it the stored control below would
            // meet a locked cell and be ignored.
            CellChanged(p, m + 11);
            selectCode(m + 12, rec.PumpSeigyo.Int());
            if (s == 2 && !Cell(p, kSubUseRow).locked) {
                // The sub's use is set last, since its cascade refills the sub's type list and may
                // shut its storage and pump rows, which have to be loaded by then.
                Cell(p, kSubUseRow).selection = rec.SubRiyouKeitai.Int() == 0 ? 0 : 1;
                CellChanged(p, kSubUseRow);
            }
        }
    }
    // Where each source stands as stored: a pair changed and back puts it there again.
    for (int p = 1; p <= kPlans; ++p)
        for (int s = 1; s <= 2; ++s) {
            const NetugenSystemWork& w = work_[std::size_t(p - 1)][std::size_t(s - 1)];
            if (!ExistsSystem(p, s)) continue;
            for (int i = 0; i < 2; ++i)
                if (!w.BunruiCode[i].empty()) {
                    placed_[{p, s, i, w.BunruiCode[i]}] = w.Secchi[i];
                    // Kept by slot without the class, as the fallback in PlaceAsBefore for a
                    // source that has not stood there in this sitting.
                    stored_[{p, s, i}] = w.Secchi[i];
                }
            if (!w.ReikyakuCode.empty()) {
                placed_[{p, s, 2, w.ReikyakuCode}] = w.ReikyakuSecchi;
                stored_[{p, s, 2}] = w.ReikyakuSecchi;
            }
        }
    // And the choices as stored: a pair changed and back shows them again.
    for (int p = 1; p <= kPlans; ++p)
        for (int row = 1; row <= kRows; ++row) Remember(p, row);
    // Taken after the last change of the load, so a project just opened does not count as edited.
    // SettingsNotKept compares with the same snapshot.
    loadedCells_ = cells_;
    loadedWork_ = work_;
}

bool SystemSenteiModel::PlanEdited(int plan) const
{
    if (plan < 1 || plan > kPlans) throw VrkError("熱源システムの番号が正しくありません。");
    const std::size_t p = static_cast<std::size_t>(plan - 1);
    // What a cell shows and whether it is open: its colour and the list it
    // offers follow from those, and differ by the path the cascade took.
    for (std::size_t r = 0; r < std::size_t(kRows); ++r) {
        const SenteiCell &a = cells_[p][r], &b = loadedCells_[p][r];
        if (a.kind != b.kind || a.locked != b.locked || a.Text() != b.Text() || a.text != b.text) return true;
    }
    // The work records are compared too, so a change the cells do not show, such as the class of
    // pair, still counts as an edit.
    return work_[p] != loadedWork_[p];
}

std::vector<std::string> SystemSenteiModel::BlankClasses() const
{
    std::vector<std::string> named;
    for (const auto& [p, s, i] : blankClasses_) {
        const std::string& code = work_[std::size_t(p - 1)][std::size_t(s - 1)].BunruiCode[std::size_t(i)];
        // An edited plan is left out because SavePlan writes the classes of its sources itself. An
        // empty code means the catalogue gave no class to name.
        if (PlanEdited(p) || code.empty()) continue;
        named.push_back("プラン" + std::to_string(p) + (s == 1 ? " メイン" : " サブ") + "システムの" + (i == 0 ? "冷" : "温") +
                        "熱源: " + code);
    }
    return named;
}

void SystemSenteiModel::SaveBlankClasses()
{
    bool saved = false;
    for (const auto& [p, s, i] : blankClasses_) {
        const std::string& code = work_[std::size_t(p - 1)][std::size_t(s - 1)].BunruiCode[std::size_t(i)];
        if (PlanEdited(p) || code.empty()) continue;
        WorkFileHandle f(App().WorkDir + GetPlanFileName("SYSTEM.WK", p), false, NetugenSystemRecord::Length);
        NetugenSystemRecord rec;
        GetNetugenSystemRec(f, s, rec);
        // The record is read afresh and written only if the class is still blank, so a class
        // stored in the meantime is not overwritten.
        if (!rec.Source[i].BunruiCode.IsBlank()) continue;
        rec.Source[i].BunruiCode.SetText(code);
        PutNetugenSystemRec(f, s, rec);
        saved = true;
    }
    // The list is used up, and a second call writes nothing.
    blankClasses_.clear();
    // The stage flag is reset only when a class was really written, so a project with nothing to
    // fill in keeps its results.
    if (saved) UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag(4).SetText("0"); });
}

bool SystemSenteiModel::Edited() const
{
    for (int p = 1; p <= kPlans; ++p)
        if (PlanEdited(p)) return true;
    return false;
}

// ---- stage flags ----

void SystemSenteiModel::DetectSystemChanges() const
{
    // Has to run before SavePlans: afterwards the files hold the new choices and no difference
    // would be found. With -1 the header is not touched.
    const int stage = StaleStage();
    if (stage >= 0) UpdateHeader([stage](BukkenHeaderRecord& h) { h.StageFlag(stage).SetText("0"); });
}

int SystemSenteiModel::StaleStage() const
{
    int stage = -1;
    for (int p = 1; p <= kPlans; ++p) {
        if (!PlanEdited(p)) continue;
        const int s = StaleStageOf(p);
        // The earliest stage wins: if one plan needs stage 4 and another stage 2, the answer is 2.
        if (s >= 0 && (stage < 0 || s < stage)) stage = s;
    }
    return stage;
}

int SystemSenteiModel::StaleStageOf(int p) const
{
    // Five marks for the flags 192 to 196, standing for stages 2 to 6. A difference sets the mark
    // of the stage it affects, and the lowest mark is the answer.
    bool mark[5] = {};  // flags 192 to 196
    auto differ = [&](int flag, int a, int b) {
        if (a != b) mark[flag - 192] = true;
    };
    if (!ExistsSystem(p, 1)) return -1;
    const std::string path = App().WorkDir + GetPlanFileName("SYSTEM.WK", p);
    NetugenSystemRecord stored[2];
    // For a plan without a file the two records stay as they were constructed, and the choices are
    // compared with those.
    if (std::filesystem::exists(path)) {
        WorkFileHandle f(path, true, NetugenSystemRecord::Length);
        GetNetugenSystemRec(f, 1, stored[0]);
        GetNetugenSystemRec(f, 2, stored[1]);
    }
    const bool combined = SubCombined(p);
    for (int s = 1; s <= 2; ++s) {
        const int m = Offset(s);
        const NetugenSystemRecord& r = stored[s - 1];
        const NetugenSystemWork& w = work_[p - 1][s - 1];
        for (int i = 0; i < 2; ++i) {
            const NetugenSource& src = r.Source[i];
            // Types and energies are compared even for a system not chosen, whose codes read 0.
            // This is how a deleted sub is noticed.
            differ(194, Code(p, m + 3 * i + 1), src.NetugenSystemID.Int());
            differ(194, Code(p, m + 3 * i + 2), src.NetugenEnergyID.Int());
        }
        // A sub that is not chosen keeps stale working data: its removal shows in the types alone.
        if (!ExistsSystem(p, s)) continue;
        for (int i = 0; i < 2; ++i) {
            const NetugenSource& src = r.Source[i];
            const SecchiPosition stp = ReadSecchi(src.Secchi);
            // The parts of a position count for different stages: ID1 marks 195, while ID2 and the
            // floor mark the earlier 193.
            differ(195, w.Secchi[i].ID1, stp.ID1);
            differ(193, w.Secchi[i].ID2, stp.ID2);
            differ(193, w.Secchi[i].FloorID, stp.FloorID);
        }
        differ(192, w.NetugenSystemKubunID, r.NetugenSystemKubunID.Int());
        // The code is split as SavePlan stores it: "21" compares 2 with the tank under 194 and 1
        // with the kind under 196. A cell without text counts as 0 for both.
        const std::string storage = GetComboCode(Cell(p, m + 7).Text());
        differ(194, storage.size() > 0 ? ToInt(storage.substr(0, 1)) : 0, r.ChikunetusouTypeID.Int());
        differ(196, storage.size() > 1 ? ToInt(storage.substr(1, 1)) : 0, r.ChikunetuReiDanKubun.Int());
        differ(194, Cell(p, m + 8).selection == 1 ? 1 : 0, r.MizuNetukoukanki.Int());
        differ(195, Code(p, m + 9), r.ReikyakutouType.Int());
        const SecchiPosition tower = ReadSecchi(r.ReikyakuSecchi);
        differ(195, w.ReikyakuSecchi.ID1, tower.ID1);
        differ(195, w.ReikyakuSecchi.ID2, tower.ID2);
        differ(195, w.ReikyakuSecchi.FloorID, tower.FloorID);
        // A sub run with the main is saved with the main's pumps, so its own pump rows have
        // nothing to say.
        if (s == 1 || !combined) {
            differ(195, Cell(p, m + 11).selection == 1 ? 1 : 0, r.PumpHoushiki.Int());
            if (!Cell(p, m + 12).locked) differ(195, Code(p, m + 12), r.PumpSeigyo.Int());
        }
        if (s == 2) differ(193, combined ? 1 : 0, r.SubRiyouKeitai.Int());
    }
    // The first mark found is the earliest stage: with 194 and 195 set, i is 2 and the result is
    // 4.
    for (int i = 0; i < 5; ++i)
        if (mark[i]) return i + 2;
    return -1;
}

std::string SystemSenteiModel::StoredChoicesLost() const
{
    // Plan by plan: the method, its steam source, the outdoor-air equipment taken.
    std::vector<std::string> lines;
    // Needs the plans as saved, because the method, the pairs and the equipment are read from the
    // files and not from the cells.
    const std::vector<std::string> sources = SteamSourcesNotOffered();
    bool method = false;
    for (int p = 1; p <= kPlans; ++p) {
        const std::string plan = "プラン" + std::to_string(p);
        if (saved_[std::size_t(p - 1)] && ExistsPlan(p)) {
            WorkFileHandle f(App().WorkDir + GetPlanFileName("SYSTEM.WK", p), true, NetugenSystemRecord::Length);
            KuucyouSystemRecord scheme;
            // The humidifier method is kept once per plan, in the main's air-conditioning record,
            // and is checked against the pairs of both systems.
            GetKuucyouSystemRec(f, SystemRecords::KuucyouMain, scheme);
            const int m = scheme.KashitukiHoushiki.Int();
            std::vector<std::vector<std::string>> sets;
            bool holder = false;
            for (int s = 1; s <= 2; ++s) {
                NetugenSystemRecord n;
                GetNetugenSystemRec(f, s, n);
                // A sub combined with the main has no air side of its own.
                if (!DescribesSystem(n) || (s == 2 && n.SubRiyouKeitai.Int() != 0)) continue;
                sets.push_back(catalogue_.PairComponents({int16_t(n.Source[0].NetugenSystemID.Int()),
                                                          int16_t(n.Source[0].NetugenEnergyID.Int()),
                                                          int16_t(n.Source[1].NetugenSystemID.Int()),
                                                          int16_t(n.Source[1].NetugenEnergyID.Int())}));
                KuucyouSystemRecord r;
                // The air-conditioning record of system s lies at s + 2 in the same file.
                GetKuucyouSystemRec(f, s + 2, r);
                // A plan has somewhere to put a humidifier as soon as one of its systems has an
                // air-conditioning unit or an outdoor-air unit.
                holder = holder || !Trim(r.KuucyoukiCode.Text()).empty() || !Trim(r.GaicyoukiCode.Text()).empty();
            }
            if (m >= kashituki::kDenkyoku && m <= kashituki::kJouki && !kashituki::MethodOffered(m, sets, holder)) {
                method = true;
                lines.push_back(plan + ": 加湿器の方式「" + kashituki::kNames[std::size_t(m)] + "」は、" +
                                (holder ? "新しい熱源の組み合わせでは計上できないため"
                                        : "加湿器を設けられる空調機・外調機がなくなったため") +
                                "使えません。");
            }
        }
        // The character after the number is part of the comparison, so "プラン1 " does not match a
        // line of plan 10. The steam source lines have a colon in that place.
        for (const std::string& line : dropped_)
            if (line.rfind(plan + " ", 0) == 0) lines.push_back(line);
        for (const std::string& line : sources)
            if (line.rfind(plan + ":", 0) == 0) lines.push_back(line);
    }
    if (lines.empty()) return {};
    // Asking for this text also has an effect: when something was lost, the flag of the
    // air-conditioning step is reset so that the step counts as open. With nothing lost the header
    // is left alone.
    UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag2.SetText("0"); });
    std::string text = "熱源を変えたため、空調システムで選ばれている次の設定が使えなくなりました。";
    for (const std::string& line : lines) text += "\r\n    " + line;
    // Names what to choose again. Outdoor-air equipment is named only when neither the method nor
    // the steam source is affected.
    std::string what = method ? "加湿器の方式" : "";
    if (!sources.empty()) what += (what.empty() ? "" : "と") + std::string("加湿熱源");
    if (what.empty()) what = "外調機";
    return text + "\r\n\r\n「空調システム」を開いて" + what +
           "を選び直してください。選び直すまで「空調システム」は完了していないものとなり、「各階平面図」から先へは進めません。";
}

std::string SystemSenteiModel::SettingsNotKept() const
{
    std::vector<std::string> lines;
    // The rows whose choice is named, with their captions and what the row
    // stores while it is shut (no tank, one pump, alone).
    const struct {
        int Row;
        const char* Caption;
        const char* Shut;
    } rows[] = {{7, "蓄熱槽の種類", "なし"},           {8, "蓄熱槽の水熱交換器", "なし"},
                {9, "冷却塔の方式", ""},              {11, "冷温水ポンプの1次･2次", "ワンポンプ"},
                {12, "冷温水ポンプの制御方式", "なし"}, {0, "利用形態", "単独"}};
    for (int p = 1; p <= kPlans; ++p) {
        // Plans that SavePlans did not write are as they were loaded and have nothing to report.
        if (!saved_[std::size_t(p - 1)]) continue;
        const std::array<SenteiCell, kRows>& loaded = loadedCells_[std::size_t(p - 1)];
        for (int s = 1; s <= 2; ++s) {
            const int m = Offset(s);
            const NetugenSystemWork& was = loadedWork_[std::size_t(p - 1)][std::size_t(s - 1)];
            const NetugenSystemWork& now = work_[std::size_t(p - 1)][std::size_t(s - 1)];
            // A system new or deleted here has nothing to keep.
            if ((was.NetugenSystemKubunID == 0 && was.LoadedKubunID == 0) || !ExistsSystem(p, s)) continue;
            const std::string system = "プラン" + std::to_string(p) + (s == 1 ? " メイン" : " サブ") + "システムの";
            // What stands in a slot, by the name its row shows, the tower with its kind, and its place.
            const auto what = [&](const NetugenSystemWork& w, int slot, const std::string& kind) {
                if (slot != 2) return catalogue_.TypeName(w.NetugenSystemID[std::size_t(slot)]) + " " +
                                      SecchiIchiText(floors_, w.Secchi[std::size_t(slot)]);
                return std::string("冷却塔 ") + (kind.empty() ? "" : kind + " ") + SecchiIchiText(floors_, w.ReikyakuSecchi);
            };
            // The name a cell shows, without its code; a locked cell gives nothing, whatever it
            // may still hold.
            const auto kindOf = [&](const SenteiCell& c) {
                return c.locked ? std::string() : Trim(LeftB(c.Text(), 50));
            };
            // The loaded array counts from 0, so index m + 8 is row m + 9, the tower kind.
            const std::string towerWas = kindOf(loaded[std::size_t(m + 8)]), towerNow = kindOf(Cell(p, m + 9));
            // Each source and the tower: another in its place, gone, new, or
            // the same elsewhere, unless the user placed it.
            for (int slot = 0; slot < 3; ++slot) {
                if (userPlaced_.count({p, s, slot})) continue;
                const std::string& before = slot == 2 ? was.ReikyakuCode : was.BunruiCode[std::size_t(slot)];
                const std::string& after = slot == 2 ? now.ReikyakuCode : now.BunruiCode[std::size_t(slot)];
                const SecchiPosition& then = slot == 2 ? was.ReikyakuSecchi : was.Secchi[std::size_t(slot)];
                const SecchiPosition& there = slot == 2 ? now.ReikyakuSecchi : now.Secchi[std::size_t(slot)];
                if (before.empty() && after.empty()) continue;
                // The same machine (its energy aside) where it stood is kept.
                const bool same = slot == 2 ? before == after
                                            : !before.empty() && !after.empty() &&
                                                  was.NetugenSystemID[std::size_t(slot)] == now.NetugenSystemID[std::size_t(slot)];
                // Kept means the same source type, or for the tower the same class, in the same
                // place. A source whose energy alone changed is therefore not reported while it
                // stays where it was.
                if (same && there == then) continue;
                const char* role = slot == 0 ? "冷熱源" : slot == 1 ? "温熱源" : "冷却塔";
                lines.push_back(system + role + ": " + (before.empty() ? "(なし)" : what(was, slot, towerWas)) + " → " +
                                (after.empty() ? "(なし)" : what(now, slot, towerNow)));
            }
            // Each choice of the column the window did not keep, the user's own aside.
            for (const auto& r : rows) {
                if (r.Row == 0 && s == 1) continue;
                const int row = r.Row == 0 ? kSubUseRow : m + r.Row;
                // A tower new or gone is named with its place above.
                if (r.Row == 9 && (towerWas.empty() || towerNow.empty())) continue;
                // The user's choice excuses the row only while it is still shown. If a later
                // change of source replaced it, the row is reported like the others.
                if (const auto mine = userChose_.find({p, row}); mine != userChose_.end() && mine->second == Cell(p, row).Text())
                    continue;
                // A locked row is compared by what it means when saved. A storage row showing "なし"
                // and later locked gives "なし" both times and makes no line.
                const auto stores = [&](const SenteiCell& c) {
                    const std::string shown = kindOf(c);
                    return shown.empty() ? std::string(r.Shut) : shown;
                };
                const std::string then = stores(loaded[std::size_t(row - 1)]), here = stores(Cell(p, row));
                if (then != here) lines.push_back(system + r.Caption + ": " + then + " → " + here);
            }
        }
    }
    if (lines.empty()) return {};
    std::string text = "熱源を変えたため、次の機器と設定は元のままではありません。";
    for (const std::string& line : lines) text += "\r\n    " + line;
    return text + "\r\n\r\n熱源を元に戻したときも、設置位置 (機器置場のある階など) と蓄熱槽・冷却塔・ポンプの設定は"
                  "この画面で確かめ、選び直してください。";
}

// ---- saving ----

void SystemSenteiModel::DeleteSourceKeitou(int16_t systemFile, int plan, int system, int kind)
{
    const std::string& dir = App().WorkDir;
    WorkFileHandle keitou(dir + GetPlanFileName("KEITOU.WK", plan), false, KeitouRecord::Length);
    WorkFileHandle rooms(dir + "HEIMENZ1.WK$", false, ShituRecord::Length);
    WorkFileHandle plans(dir + GetPlanFileName("HEIMENZ3.WK", plan), false, KuucyouShituPlan::Length);
    WorkFileHandle cells(dir + GetPlanFileName("HEIMENZ4.WK", plan), false, HeimenzuFloorRecord::Length);
    bool any = false;
    const std::size_t unsetBefore = unsetRooms_.size();
    for (const FloorTableEntry& e : floors_) {
        // The numbers are collected first and deleted afterwards, because the slots being scanned
        // belong to the same file that DeleteKeitou is given.
        std::vector<int16_t> ids;
        for (int slot = 0; slot < SystemRecords::KeitouPerFloor; ++slot) {
            KeitouRecord k;
            GetKeitouRec(keitou, SystemRecords::Keitou(e.FloorID, slot), k);
            // The scan of a floor ends at the first slot without a number, so the slots of a floor
            // have to be filled without gaps.
            if (k.KeitouID.Int() == 0) break;
            // A kind of 0 takes the systems of every kind; 1 to 4 limit the deletion to one group
            // of equipment.
            if (k.NetugenSystemNo.Int() == system && (kind == 0 || k.KuucyoukiKubun.Int() == kind))
                ids.push_back(static_cast<int16_t>(k.KeitouID.Int()));
        }
        for (int16_t id : ids) {
            // The rooms are noted before the deletion, while they can still be found by the system
            // they belong to.
            NoteRoomsOf(rooms, plans, plan, e.FloorID, id);
            DeleteKeitou(systemFile, keitou, rooms, plans, cells, e.FloorID, id);
        }
        any = any || !ids.empty();
    }
    // The later results are marked stale only when a system was really deleted, and the heat loads
    // only when further rooms were noted.
    if (any) SetHeaderFlag4(0);
    // Rooms left without their settings: the heat loads were made with them.
    if (unsetRooms_.size() > unsetBefore) SetHeaderFlag3(0);
}

void SystemSenteiModel::NoteRoomsOf(int16_t rooms, int16_t plans, int plan, int16_t floorId, int16_t id)
{
    NoteRoomsOfKeitou(floors_, rooms, plans, plan, floorId, id, unsetRooms_);
}

// Tells which plans the last SavePlans wrote; before that call it says nothing about the current
// edits.
std::vector<int> SystemSenteiModel::SavedPlans() const
{
    std::vector<int> plans;
    for (int p = 1; p <= kPlans; ++p)
        if (saved_[std::size_t(p - 1)]) plans.push_back(p);
    return plans;
}

void SystemSenteiModel::SavePlans()
{
    // The notes for the user are started afresh, so they describe this save and not the one
    // before.
    unsetRooms_.clear();
    dropped_.clear();
    saved_ = {};
    for (int p = 1; p <= kPlans; ++p)
        if (PlanEdited(p)) SavePlan(p);
}

void SystemSenteiModel::SavePlan(int p)
{
    // A plan without a main is not written here. Taking a whole plan away is done by
    // DeletePlanOrSub, which removes its files.
    if (!ExistsSystem(p, 1)) return;
    saved_[std::size_t(p - 1)] = true;
    bool textChanged = false;
    const bool combined = ExistsSystem(p, 2) && SubCombined(p);
    {
        WorkFileHandle f(App().WorkDir + GetPlanFileName("SYSTEM.WK", p), false, NetugenSystemRecord::Length);
        for (int s = 1; s <= 2; ++s) {
            const int m = Offset(s);
            // What happens to the air side is decided here while the old record can still be read,
            // and carried out after the new one is written. At most one of the three is set for a
            // system.
            bool deleteKeitou = false, init = false, regroup = false;
            NetugenSystemRecord rec;
            GetNetugenSystemRec(f, s, rec);
            const NetugenSystemWork& w = work_[p - 1][s - 1];
            // The class stored before this save; 0 means that no system was stored here.
            const int storedKubun = rec.NetugenSystemKubunID.Int();
            if (ExistsSystem(p, s)) {
                // A class alone is no change of pair: the one stored may
                // predate the catalogue, and the systems and rooms made
                // for this pair stay.
                bool pairChanged = false;
                // Compared before the next loop overwrites the stored codes; later there would be
                // nothing left to differ.
                for (int i = 0; i < 2; ++i)
                    pairChanged = pairChanged || Code(p, m + 3 * i + 1) != rec.Source[i].NetugenSystemID.Int() ||
                                  Code(p, m + 3 * i + 2) != rec.Source[i].NetugenEnergyID.Int();
                for (int i = 0; i < 2; ++i) {
                    NetugenSource& src = rec.Source[i];
                    const int type = Code(p, m + 3 * i + 1);
                    if (type != src.NetugenSystemID.Int()) textChanged = true;
                    src.NetugenSystemID.SetInt(type);
                    src.NetugenEnergyID.SetInt(Code(p, m + 3 * i + 2));
                    WriteSecchi(src.Secchi, w.Secchi[i]);
                    src.BunruiCode.SetText(w.BunruiCode[i]);
                }
                if (s == 2 && combined) {
                    // A sub that ran alone until now loses its own systems when it joins the main.
                    // One that was already combined had none, so nothing is deleted.
                    deleteKeitou = storedKubun != 0 && rec.SubRiyouKeitai.Int() == 0;
                } else if (storedKubun == 0 || (s == 2 && rec.SubRiyouKeitai.Int() != 0)) {
                    // A new system, or a sub that ran with the main and now runs alone, has no air
                    // side yet and gets a complete one.
                    init = true;
                } else if (pairChanged) {
                    // What the new pair can still hold stays, the rest is named.
                    regroup = true;
                }
                rec.NetugenSystemKubunID.SetInt(w.NetugenSystemKubunID);
                // A locked storage cell is saved as none. Otherwise the code is split, so "11" is
                // stored as tank 1 and kind 1.
                const std::string storage = Cell(p, m + 7).locked ? "" : GetComboCode(Cell(p, m + 7).Text());
                rec.ChikunetusouTypeID.SetInt(storage.size() > 0 ? ToInt(storage.substr(0, 1)) : 0);
                rec.ChikunetuReiDanKubun.SetInt(storage.size() > 1 ? ToInt(storage.substr(1, 1)) : 0);
                const SenteiCell& hx = Cell(p, m + 8);
                rec.MizuNetukoukanki.SetInt(hx.locked || hx.selection < 0 ? 0 : hx.selection);
                if (!Cell(p, m + 9).locked) {
                    rec.ReikyakutouType.SetInt(Code(p, m + 9));
                    WriteSecchi(rec.ReikyakuSecchi, w.ReikyakuSecchi);
                } else {
                    rec.ReikyakutouType.SetInt(0);
                    WriteSecchi(rec.ReikyakuSecchi, {});
                }
                // The main and a combined sub are both written with the main's pump rows; a sub
                // run alone uses rows 24 and 25.
                const int pm = (s == 1 || combined) ? 0 : kSubOffset;
                const SenteiCell& pump = Cell(p, pm + 11);
                rec.PumpHoushiki.SetInt(pump.locked || pump.selection < 0 ? 0 : pump.selection);
                rec.PumpSeigyo.SetInt(Cell(p, pm + 12).locked ? 0 : Code(p, pm + 12));
                if (combined) {
                    // The combined use is written into both records, the main's included. Without
                    // it the ratio and hours of running together are put back to 0.
                    rec.SubRiyouKeitai.SetInt(1);
                } else {
                    rec.SubRiyouKeitai.SetInt(0);
                    rec.HeiyouRitu.SetInt(0);
                    rec.HeiyouJikan[0].SetInt(0);
                    rec.HeiyouJikan[1].SetInt(0);
                }
            } else if (storedKubun != 0) {
                // The sub was removed: its systems are deleted, its air-conditioning record is
                // emptied, and a blank record takes its place below.
                DeleteSourceKeitou(f, p, s);
                PutKuucyouSystemRec(f, s + 2, KuucyouSystemRecord{});
                rec = NetugenSystemRecord{};
                textChanged = true;
            }
            PutNetugenSystemRec(f, s, rec);
            // The new record is in the file by now. The three steps work through the same handle,
            // so they do not meet the old pair there.
            if (deleteKeitou) DeleteSourceKeitou(f, p, s);
            if (init) InitKuucyouSystem(f, p, s);
            if (regroup) RegroupKuucyouSystem(f, p, s, storedKubun != w.NetugenSystemKubunID);
        }
    }
    // This file is removed when a source type changed or a sub was deleted; a change of energy
    // alone keeps it.
    const std::string syukiki = App().WorkDir + GetPlanFileName("SYUKIKI.WK", p);
    if (textChanged && std::filesystem::exists(syukiki)) std::filesystem::remove(syukiki);
}

int SystemSenteiModel::DeleteTarget(int plan, int row) const
{
    // From row 13 down the sub is meant if there is one; otherwise the whole plan is. Row 20 gives
    // 2 with a sub and 1 without.
    return row >= kSubUseRow && !Trim(Cell(plan, 14).Text()).empty() ? 2 : 1;
}

void SystemSenteiModel::DeletePlanOrSub(int plan, int system)
{
    // Deleting the main removes the plan's files at once. Deleting the sub changes only the model
    // here, and its record goes with the next SavePlans.
    if (system == 1) {
        // The plan's records go with its files: a pair chosen again is new.
        for (int s = 1; s <= 2; ++s) Work(plan, s).LoadedKubunID = 0;
        WorkFileList list;
        InitWorkFileList(list, plan);
        for (const auto& e : list) {
            std::error_code ec;
            std::filesystem::remove(App().WorkDir + e.FileName, ec);
            // A file that does not exist is no error for remove; only one that cannot be deleted
            // raises this.
            if (ec) throw VrkError(e.FileName + " を削除できません。" + ec.message());
        }
    }
    // What was chosen for the system deleted is never given to one chosen anew.
    for (int row = system == 1 ? 1 : kSubOffset + 1; row <= kRows; ++row) {
        // Rows start at 14 for the sub, so what was remembered for its use in row 13 stays.
        chosen_.erase({plan, row});
        userChose_.erase({plan, row});
    }
    ClearSystemColumn(plan, system);
}

// Gives a system its first air side. The four groups are synchronised with the floor records, and
// the AC and distributed units are made from the pair. Outdoor-air equipment is not made: its
// classes and place are emptied and left for the user to choose.
void SystemSenteiModel::InitKuucyouSystem(int16_t systemFile, int plan, int system)
{
    for (int16_t kind = 1; kind <= 4; ++kind)
        SyncHeimenzuSystem(floors_, systemFile, plan, static_cast<int16_t>(system), kind);
    KuucyouSystemRecord rec;
    GetKuucyouSystemRec(systemFile, system + 2, rec);
    MakeUnitSystems(systemFile, plan, system, rec, true, true);
    rec.GaicyoukiCode.Clear();
    rec.ZennetuKoukankiCode.Clear();
    rec.GaicyoukiSecchi = SecchiIchi{};
    PutKuucyouSystemRec(systemFile, system + 2, rec);
}

// Makes the AC unit, the distributed unit or both, as the two flags ask. A unit the pair does not
// offer has its fields cleared, and one that is not asked for keeps them. The record is changed
// only in memory, so the caller has to write it.
void SystemSenteiModel::MakeUnitSystems(int16_t systemFile, int plan, int system, KuucyouSystemRecord& rec, bool unit,
                                        bool bunsanki)
{
    int16_t piping = 0, sequence = 0;
    // The piping and sequence numbers are fetched once and handed to both units.
    NewHaikanKeitouNo(plan, static_cast<int16_t>(system), piping, sequence);
    // The humidifier method is the plan's, kept in the main record.
    KuucyouSystemRecord scheme = rec;
    if (system != 1) GetKuucyouSystemRec(systemFile, SystemRecords::KuucyouMain, scheme);
    const bool humidify = scheme.KashitukiHoushiki.Int() != 0;
    const NetugenSystemWork& w = Work(plan, system);
    if (unit && !w.BuzaiBunruiCode[0].empty()) {
        // Only the first four characters are stored, and RegroupKuucyouSystem compares the same
        // length when it decides whether the unit can stay.
        rec.KuucyoukiCode.SetText(w.BuzaiBunruiCode[0].substr(0, 4));
        SecchiPosition pos{2, 2, 0};
        // The standard place is moved where this equipment may stand before it is stored and
        // passed on, so the record and the systems agree.
        FitSecchiIchi(floors_, catalogue_.GetSecchiIchiBit(w.BuzaiBunruiCode[0]), pos);
        WriteSecchi(rec.KuucyoukiSecchi, pos);
        rec.DuctHoushiki.SetInt(1);
        rec.VavSeigyo.SetInt(0);
        SyncKeitouSystem(floors_, plan, static_cast<int16_t>(system), 1, pos.ID2, pos.FloorID, piping, sequence,
                         humidify);
    } else if (unit) {
        rec.KuucyoukiCode.Clear();
        rec.KuucyoukiSecchi = SecchiIchi{};
        rec.DuctHoushiki.Clear();
        rec.VavSeigyo.Clear();
    }
    if (bunsanki && !w.BuzaiBunruiCode[1].empty()) {
        rec.BunsankiCode.SetText(w.BuzaiBunruiCode[1].substr(0, 4));
        rec.BunsankiToritukeKeishiki.SetInt(1);
        SyncKeitouSystem(floors_, plan, static_cast<int16_t>(system), 2, 2, 0, piping, sequence);
    } else if (bunsanki) {
        rec.BunsankiCode.Clear();
        rec.BunsankiToritukeKeishiki.Clear();
    }
}

// Adapts the air side after a change of pair. Equipment whose class the new pair still offers
// stays with its systems; the rest is deleted. The AC and distributed units are then made anew,
// while outdoor-air equipment is taken away and named in dropped_, which StoredChoicesLost shows.
void SystemSenteiModel::RegroupKuucyouSystem(int16_t systemFile, int plan, int system, bool classChanged)
{
    const int m = Offset(system);
    const EquipmentGroups offered = SortEquipmentGroups(catalogue_.PairComponents(
        {int16_t(Code(plan, m + 1)), int16_t(Code(plan, m + 2)), int16_t(Code(plan, m + 4)), int16_t(Code(plan, m + 5))}));
    KuucyouSystemRecord rec;
    GetKuucyouSystemRec(systemFile, system + 2, rec);
    const auto family = [](const std::string& code) { return Trim(code).substr(0, std::min<std::size_t>(4, Trim(code).size())); };
    // Each group's class as stored and as the pair offers it: the AC unit,
    // distributed and outdoor-air units by their family, the heat exchanger whole.
    const std::array<std::string, 4> stored{family(rec.KuucyoukiCode.Text()), family(rec.BunsankiCode.Text()),
                                           family(rec.GaicyoukiCode.Text()), Trim(rec.ZennetuKoukankiCode.Text())};
    const std::array<std::string, 4> now{family(offered[kGroupKuucyouki]), family(offered[kGroupBunsanki]),
                                        family(offered[kGroupGaicyouki]), offered[kGroupZennetu]};
    std::array<bool, 4> keep{};
    // An empty class never counts as kept, even when the pair offers none either.
    for (std::size_t k = 0; k < 4; ++k) keep[k] = !stored[k].empty() && stored[k] == now[k];
    // A class the pair does not hold goes with its systems and their rooms'
    // settings; a new class of pair makes the AC and distributed units anew.
    std::array<bool, 4> redo{};
    for (std::size_t k = 0; k < 4; ++k) {
        // With the same class of pair, a group that had nothing stored is left alone. With a new
        // class it is redone, so an AC unit the old pair lacked can appear now.
        redo[k] = !keep[k] && (classChanged || !stored[k].empty());
        // The groups count from 0 here and the kinds from 1. The old systems have to go before
        // MakeUnitSystems makes the new ones.
        if (redo[k]) DeleteSourceKeitou(systemFile, plan, system, int(k) + 1);
    }
    MakeUnitSystems(systemFile, plan, system, rec, redo[0], redo[1]);
    // Outdoor-air equipment the pair has none of is taken, and named.
    const std::string where = "プラン" + std::to_string(plan) + (system == 1 ? " メイン" : " サブ") + ": ";
    // The place is turned into text now, because it may be emptied further down while both
    // messages still name it.
    const std::string at = SecchiIchiText(floors_, ReadSecchi(rec.GaicyoukiSecchi));
    if (redo[2] && !stored[2].empty()) {
        rec.GaicyoukiCode.Clear();
        dropped_.push_back(where + "外調機 (" + at + ") は、新しい熱源の組み合わせにないため、なしになりました。");
    }
    if (redo[3] && !stored[3].empty()) {
        rec.ZennetuKoukankiCode.Clear();
        dropped_.push_back(where + "大型全熱交 (" + at + ") は、新しい熱源の組み合わせにないため、なしになりました。");
    }
    // The outdoor-air unit and the large heat exchanger share one place, which is emptied only
    // when neither is left.
    if (Trim(rec.GaicyoukiCode.Text()).empty() && Trim(rec.ZennetuKoukankiCode.Text()).empty())
        rec.GaicyoukiSecchi = SecchiIchi{};
    PutKuucyouSystemRec(systemFile, system + 2, rec);
}

int SystemSenteiModel::CopyTarget() const
{
    // A plan is free only if it is empty on the screen and has no files, so a copy cannot
    // overwrite a plan that is stored. The lowest free number is taken, and 0 means there is none.
    for (int p = 1; p <= kPlans; ++p)
        if (!ExistsSystem(p, 1) && !ExistsPlan(p)) return p;
    return 0;
}

void SystemSenteiModel::CopyPlan(int source, int target)
{
    if (source < 1 || source > kPlans || target < 1 || target > kPlans || source == target)
        throw VrkError("複写先のプランが正しくありません。");
    {
        RepaintGuard repaint(*this);
        work_[target - 1] = work_[source - 1];
        WorkFileList from, to;
        InitWorkFileList(from, source);
        InitWorkFileList(to, target);
        // The two lists are matched by position, entry i of the source to entry i of the target.
        for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
            const std::string src = App().WorkDir + from[i].FileName;
            // A file the source plan does not have is passed over, not treated as a failure.
            if (!std::filesystem::exists(src)) continue;
            const std::string dst = App().WorkDir + to[i].FileName;
            try {
                fileio::ReplaceFile(dst, fileio::ReadAll(src));
            } catch (const WorkFileError& e) {
                // The runtime's text, and which file and folder (a full disk must say where).
                throw VrkError(to[i].FileName + " に複写できません。\r\n\r\n" + TextNamingFile(e, dst));
            }
        }
        // The loaded snapshot of the target is not changed. The copy therefore counts as edited
        // against the empty plan loaded there, and SavePlans writes it.
        cells_[target - 1] = cells_[source - 1];
        for (int row = 1; row <= kRows; ++row) {
            chosen_.erase({target, row});
            userChose_.erase({target, row});
            // The remembered choices go along, so changing the source in the copy and back
            // restores them. What the user chose by hand is not carried over.
            if (const auto was = chosen_.find({source, row}); was != chosen_.end()) chosen_[{target, row}] = was->second;
        }
    }
}
