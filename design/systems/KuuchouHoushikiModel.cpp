/*
 * Holds the selection table for the air-conditioning systems of the plans, one column of cells per
 * plan, and moves it between the plan files and the screen. LoadPlans builds the option lists from
 * the catalogue, reads the stored records into the cells and takes a snapshot of the result.
 * Choose and SetPosition then change a cell or position and pass through CellChanged, which opens,
 * locks or refills the rows that depend on it. GroupEdited compares the present state with the
 * snapshot, and the completeness check, the comparison and the save all use it so that an
 * untouched group counts as stored. DetectSystemChanges compares against the file, so it has to
 * run before SavePlans overwrites the records.
 */
#include "design/systems/KuuchouHoushikiModel.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/HumidifierMethods.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modUtilities.h"
#include "core/modVrkBukkenUtilities.h"
#include "design/systems/KeitouSync.h"

#include <algorithm>

namespace {

using M = KuuchouHoushikiModel;

// Rows past kSubOffset all give 2, the plan-wide humidifier rows included, so CellChanged deals
// with those rows before it asks for a system.
int SystemOfRow(int row) { return row <= M::kSubOffset ? 1 : 2; }
// Added to a row number within a system, this gives the row in the table: o + 2 is the same kind
// of cell for main and sub.
int Offset(int system) { return system == 1 ? 0 : M::kSubOffset; }

// Classes are compared and stored by their first four characters; a shorter code comes back whole
// and an empty one stays empty.
std::string Family(const std::string& code) { return code.substr(0, 4); }
std::string Family(const Field<6>& field) { return Family(Trim(field.Text())); }

bool SetField(const Field<6>& f) { return !Trim(f.Text()).empty(); }

// A list cell is read from a class field: the second entry when the field is set.
void SelectClass(SenteiCell& c, const Field<6>& field)
{
    c.selection = -1;
    if (c.locked || c.entries.empty()) return;
    // Entry 0 is なし and entry 1 the catalogue's class, so a set field selects 1. When the list
    // holds one entry only, a set field still falls back to 0.
    c.selection = SetField(field) && c.entries.size() > 1 ? 1 : 0;
}

// The index when the list holds it, else none.
int Within(const SenteiCell& c, int index)
{
    return index >= 0 && index < static_cast<int>(c.entries.size()) ? index : -1;
}

// The duct scheme, VAV and mounting type a cell shows, for the record.
void WriteCode(Field<1>& f, const SenteiCell& c)
{
    // A cell that shows nothing blanks the field, so no code is taken from a cell without a
    // choice.
    if (c.Text().empty()) f.Clear();
    else f.SetInt(CellCode(c));
}

// Tells whether the systems have to be made again for a new place. A change of ID1 alone gives
// false: the new position is still written, but SaveSystem does not redo the systems for it.
bool MovedFloor(const SecchiIchi& stored, const SecchiPosition& now)
{
    const SecchiPosition s = ReadSecchi(stored);
    return s.ID2 != now.ID2 || s.FloorID != now.FloorID;
}

// A humidifier method's list entry, coded by its stored value.
std::string HumidifierEntry(int method)
{
    // The method is used as an index into kNames without a check, so callers must pass a value
    // from kNone to kJouki.
    return MakeComboEntry(kashituki::kNames[static_cast<std::size_t>(method)], std::to_string(method));
}

}  // namespace

SenteiCell& KuuchouHoushikiModel::Cell(int plan, int row)
{
    // Plans and rows count from 1 while the arrays count from 0, so 0 is refused as well as
    // numbers past the end.
    if (plan < 1 || plan > kPlans || row < 1 || row > kRows)
        throw VrkError("空調システムのセル (" + std::to_string(plan) + ", " + std::to_string(row) + ") はありません。");
    return cells_[plan - 1][row - 1];
}

const SenteiCell& KuuchouHoushikiModel::Cell(int plan, int row) const
{
    // The other overload only checks and indexes, so casting const away here changes no state and
    // keeps the range check in one place.
    return const_cast<KuuchouHoushikiModel*>(this)->Cell(plan, row);
}

KuucyouSystemWork& KuuchouHoushikiModel::Work(int plan, int system)
{
    if (plan < 1 || plan > kPlans || system < 1 || system > 2) throw VrkError("空調システムの番号が正しくありません。");
    return work_[plan - 1][system - 1];
}

const KuucyouSystemWork& KuuchouHoushikiModel::Work(int plan, int system) const
{
    return const_cast<KuuchouHoushikiModel*>(this)->Work(plan, system);
}

bool KuuchouHoushikiModel::PlanLoaded(int plan) const
{
    // Unlike Cell and Work this answers false for a plan number out of range, so callers can ask
    // before they index.
    return plan >= 1 && plan <= kPlans && loaded_[plan - 1];
}

void KuuchouHoushikiModel::LockRows(int plan, int first, int last)
{
    for (int r = first; r <= last; ++r) LockCell(Cell(plan, r));
}

void KuuchouHoushikiModel::ShowPosition(int plan, int row, const SecchiPosition& p)
{
    // The text is made from floors_, so LoadPlans reads the floor table before any position is
    // shown.
    ShowPositionCell(Cell(plan, row), SecchiIchiText(floors_, p));
}

void KuuchouHoushikiModel::FillFixedLists(int plan)
{
    // Main and sub get the same lists. The duct scheme is found again by the code in its entry,
    // whereas なし and あり carry no code: VAV is stored as the list index, 0 or 1.
    for (int o : {0, kSubOffset}) {
        Cell(plan, o + 4).entries = {MakeComboEntry("単一ダクト", "1"), MakeComboEntry("床吹出し", "2"),
                                     MakeComboEntry("ファン付アネモ", "3")};
        Cell(plan, o + 5).entries = {"なし", "あり"};
    }
    Cell(plan, kHumidifierRow).entries = {HumidifierEntry(kashituki::kNone)};
}

// なし and the methods whose humidifiers the set of every system of the plan
// can price, when some system of the plan can hold one (an air handler or an
// outdoor-air unit: distributed units and total heat exchangers hold none).
// A stored method it no longer offers is not listed: the cell shows it as
// stored until the user chooses.
void KuuchouHoushikiModel::FillHumidifierMethods(int plan)
{
    std::vector<std::string>& e = Cell(plan, kHumidifierRow).entries;
    // Only the list is rebuilt, not the selection. Indexes shift with what is offered: if kJouki
    // is the only method offered, it stands at index 1. Callers therefore look the method up again
    // by its code.
    e = {HumidifierEntry(kashituki::kNone)};
    for (int m = kashituki::kDenkyoku; m <= kashituki::kJouki; ++m)
        if (OffersMethod(plan, m)) e.push_back(HumidifierEntry(m));
}

bool KuuchouHoushikiModel::OffersMethod(int plan, int m) const
{
    bool any = false;
    for (int s = 1; s <= 2; ++s) any = any || Present(plan, s);
    if (!any || !HoldsHumidifiers(plan)) return false;
    // One method row serves both systems, so a single present system without the method refuses it
    // for the plan. A main that can take it beside a present sub that cannot gives false.
    for (int s = 1; s <= 2; ++s)
        if (Present(plan, s) && !Work(plan, s).KashitukiKanou[static_cast<std::size_t>(m)]) return false;
    return true;
}

bool KuuchouHoushikiModel::HoldsHumidifiers(int plan) const
{
    // Present systems are tried in turn and the first that can hold a humidifier settles the
    // answer.
    for (int s = 1; s <= 2; ++s) {
        if (!Present(plan, s)) continue;
        const int o = Offset(s);
        const KuucyouSystemRecord& stored = loadedRecs_[static_cast<std::size_t>(plan - 1)][static_cast<std::size_t>(s - 1)];
        // A group left alone holds what it stored, listed today or not.
        auto kept = [&](Group g) { return loading_ || !GroupEdited(plan, s, g); };
        // While loading_ is set the snapshot still belongs to the previous load, so GroupEdited
        // would compare with stale cells; the stored record is taken as kept instead.
        if (Chosen(Cell(plan, o + 2)) || (kept(kUnit) && SetField(stored.KuucyoukiCode))) return true;
        const SenteiCell& outdoor = Cell(plan, o + 8);
        // Codes 1 and 3 contain the outdoor-air unit, code 2 is the total heat exchanger alone and
        // does not count. Once something is chosen here the stored code is no longer asked.
        if (Chosen(outdoor) ? CellCode(outdoor) == 1 || CellCode(outdoor) == 3
                            : kept(kOutdoor) && SetField(stored.GaicyoukiCode))
            return true;
    }
    return false;
}

// After a change of what the plan's systems are: the methods they can hold
// now, the chosen one kept when it still is, else なし. A stored method shown
// as stored is taken up once the units can hold it, and stays shown so till then.
void KuuchouHoushikiModel::RefillHumidifierMethods(int plan)
{
    // During loading ReadRecord and LoadPlans fill the list themselves. Going on here with units
    // only half read could replace the stored method with なし.
    if (loading_ || !PlanLoaded(plan)) return;
    SenteiCell& method = Cell(plan, kHumidifierRow);
    if (method.locked) return;
    // Must be read before the list is refilled, because the selection is an index into the old
    // list.
    const int chosen = HumidifierMethod(plan);
    FillHumidifierMethods(plan);
    if (chosen < 0) return;
    const int at = IndexOfCode(method, chosen);
    if (at < 0 && method.selection < 0) return;  // kept as stored
    method.text.clear();
    // The same index in the new list means the same method, so the steam source row needs no
    // update.
    if (at == method.selection) return;
    // Example: when the last unit is taken away the list shrinks to なし, the lookup gives -1, the
    // selection becomes 0 and CellChanged then locks the source row.
    method.selection = at >= 0 ? at : 0;
    CellChanged(plan, kHumidifierRow);
}

// Gives the method's code, or -1 when the row is locked or blank. That -1 is not the same as
// kNone: on saving it clears the field, while kNone is written as a value.
int KuuchouHoushikiModel::HumidifierMethod(int plan) const
{
    const SenteiCell& method = Cell(plan, kHumidifierRow);
    if (method.locked) return -1;
    // A stored method the list lacks counts as stored until the user chooses.
    if (method.selection < 0)
        return method.text.empty() ? -1 : loadedRecs_[std::size_t(plan - 1)][0].KashitukiHoushiki.Int();
    return CellCode(method);
}

// The stored method the list lacks, shown as stored: the plan is not
// complete until the user chooses one the plan can hold.
void KuuchouHoushikiModel::ShowStoredMethod(int plan, int stored)
{
    SenteiCell& method = Cell(plan, kHumidifierRow);
    // A value outside kNone to kJouki selects nothing and gets no text either, so the cell stays
    // blank and HumidifierMethod returns -1 for it.
    method.selection = stored >= kashituki::kNone && stored <= kashituki::kJouki ? IndexOfCode(method, stored) : -1;
    method.text.clear();
    if (method.selection < 0 && stored >= kashituki::kDenkyoku && stored <= kashituki::kJouki)
        method.text = kashituki::kNames[std::size_t(stored)];
}

// ---- options from the catalogue ----

void KuuchouHoushikiModel::LoadPlanOptions(int plan)
{
    // The names come first, in a pass of their own. SaveSystem later skips a system whose name
    // cell is blank, so this text also decides whether the system is written.
    for (int s = 1; s <= 2; ++s) {
        const KuucyouSystemWork& w = Work(plan, s);
        if (!w.Present()) continue;
        std::string name;
        if (w.NetugenSystemID[0] != 0) name = catalogue_.TypeName(w.NetugenSystemID[0]);
        // The second source is added only when it differs from the first: IDs 3 and 5 give both
        // names joined by ＋, IDs 3 and 3 give one name.
        if (w.NetugenSystemID[1] != w.NetugenSystemID[0] && w.NetugenSystemID[1] != 0) {
            const std::string heating = catalogue_.TypeName(w.NetugenSystemID[1]);
            if (!heating.empty()) name += (name.empty() ? "" : "＋") + heating;
        }
        SenteiCell& c = Cell(plan, Offset(s) + 1);
        c.kind = SenteiCell::Static;
        c.text = name;
    }
    for (int s = 1; s <= 2; ++s) {
        const int o = Offset(s);
        KuucyouSystemWork& w = Work(plan, s);
        if (!w.Present()) {
            // A system that is not present has its nine rows locked, and the humidifier rows are
            // left to the other steps.
            LockRows(plan, o + 1, o + 9);
            continue;
        }
        const std::vector<std::string> components = catalogue_.PairComponents(
            {w.NetugenSystemID[0], w.NetugenEnergyID[0], w.NetugenSystemID[1], w.NetugenEnergyID[1]});
        // The pair's components are sorted into equipment groups; below, an empty group locks the
        // rows that depend on it.
        w.BuzaiBunruiCode = SortEquipmentGroups(components);
        // Remembered per system because OffersMethod asks again after each change of units,
        // without going back to the catalogue.
        for (int m = kashituki::kDenkyoku; m <= kashituki::kJouki; ++m)
            w.KashitukiKanou[static_cast<std::size_t>(m)] =
                std::find(components.begin(), components.end(), kashituki::BunruiCode(m)) != components.end();
        const EquipmentGroups& g = w.BuzaiBunruiCode;
        if (!g[kGroupKuucyouki].empty()) {
            // The class has to be entry 1: SelectClass sets that index and SaveSystem tests for
            // it.
            Cell(plan, o + 2).entries = {"なし", catalogue_.GetBunruiOptions(Family(g[kGroupKuucyouki]), false, nullptr)};
        } else {
            LockRows(plan, o + 2, o + 5);
        }
        if (!g[kGroupBunsanki].empty()) {
            std::vector<BunruiOption> mounting;
            Cell(plan, o + 6).entries = {"なし", catalogue_.GetBunruiOptions(Family(g[kGroupBunsanki]), true, &mounting)};
            // The mounting types come from the same catalogue call as the class entry; a class
            // without any leaves this row locked.
            SenteiCell& m = Cell(plan, o + 7);
            m.entries.clear();
            for (const BunruiOption& e : mounting) m.entries.push_back(e.Entry);
            if (m.entries.empty()) LockCell(m);
        } else {
            LockRows(plan, o + 6, o + 7);
        }
        if (!g[kGroupGaicyouki].empty() || !g[kGroupZennetu].empty()) {
            std::vector<std::string>& e = Cell(plan, o + 8).entries;
            // The codes add up: 1 for the outdoor-air unit, 2 for the total heat exchanger, 3 for
            // both. ReadRecord forms the same sum from the two stored fields.
            e = {MakeComboEntry("なし", "0")};
            if (!g[kGroupGaicyouki].empty()) e.push_back(MakeComboEntry("外調機", "1"));
            if (!g[kGroupZennetu].empty()) e.push_back(MakeComboEntry("大型全熱交", "2"));
            if (!g[kGroupGaicyouki].empty() && !g[kGroupZennetu].empty())
                e.push_back(MakeComboEntry("外調機，大型全熱交", "3"));
        } else {
            LockCell(Cell(plan, o + 8));
        }
        // A result of 0 leaves the position bits that the work record already has.
        if (!g[kGroupKuucyouki].empty())
            if (int16_t bits = catalogue_.GetSecchiIchiBit(g[kGroupKuucyouki])) w.SecchiIchiBit[0] = bits;
        // Both kinds of outdoor equipment share one position row, so when both are listed the
        // outdoor-air unit decides which positions are possible.
        const std::string& outdoor = g[kGroupGaicyouki].empty() ? g[kGroupZennetu] : g[kGroupGaicyouki];
        if (!outdoor.empty())
            if (int16_t bits = catalogue_.GetSecchiIchiBit(outdoor)) w.SecchiIchiBit[1] = bits;
    }
    // Has to follow the loop, since a method is offered only if the flags of both systems allow
    // it.
    FillHumidifierMethods(plan);
}

// ---- loading ----

void KuuchouHoushikiModel::ReadRecord(int plan, int s, const KuucyouSystemRecord& rec)
{
    const int o = Offset(s);
    KuucyouSystemWork& w = Work(plan, s);
    SelectClass(Cell(plan, o + 2), rec.KuucyoukiCode);
    // The stored position goes in before CellChanged, which puts a default where ID1 is 0 and
    // empties the position when no unit is chosen.
    w.Secchi[0] = ReadSecchi(rec.KuucyoukiSecchi);
    CellChanged(plan, o + 2);
    // CellChanged has just put duct and VAV on their first entries, so the stored choices can only
    // be set after it. A duct cell it locked keeps the scheme forced by the position.
    if (Chosen(Cell(plan, o + 2))) {
        SenteiCell& duct = Cell(plan, o + 4);
        if (!duct.locked) duct.selection = IndexOfCode(duct, rec.DuctHoushiki.Int());
        SenteiCell& vav = Cell(plan, o + 5);
        vav.selection = Within(vav, rec.VavSeigyo.Int());
    }
    SelectClass(Cell(plan, o + 6), rec.BunsankiCode);
    CellChanged(plan, o + 6);
    SenteiCell& mounting = Cell(plan, o + 7);
    // Again after CellChanged, which opens this row and selects its first entry when a class is
    // chosen.
    if (!mounting.locked) mounting.selection = IndexOfCode(mounting, rec.BunsankiToritukeKeishiki.Int());
    SenteiCell& outdoor = Cell(plan, o + 8);
    outdoor.selection = -1;
    // Example: with both fields set the sum is 3, and if the list has no entry with that code the
    // cell stays without a selection.
    if (!outdoor.locked)
        outdoor.selection =
            IndexOfCode(outdoor, (SetField(rec.GaicyoukiCode) ? 1 : 0) + (SetField(rec.ZennetuKoukankiCode) ? 2 : 0));
    // As with the unit, the position must be in place before the cascade shows it or clears it.
    w.Secchi[1] = ReadSecchi(rec.GaicyoukiSecchi);
    CellChanged(plan, o + 8);
    // The humidifier rows belong to the plan and are stored in the main system's record only.
    if (s != 1) return;
    // The sub's record has not been read at this point, so this list is provisional; LoadPlans
    // fills it again once both systems are in.
    FillHumidifierMethods(plan);
    ShowStoredMethod(plan, rec.KashitukiHoushiki.Int());
    // Builds the source list and selects its first entry, which the stored source then replaces
    // below. rec already lies in loadedRecs_, where HumidifierMethod looks up a method shown only
    // as text.
    CellChanged(plan, kHumidifierRow);
    SenteiCell& source = Cell(plan, kHumidifierSourceRow);
    if (!source.locked) {
        const int code = rec.KashitukiNetugen.Int();
        source.selection = IndexOfCode(source, code);
        if (source.selection < 0) {
            // A source the plan's heat source can no longer give (the pair
            // changed since) stays shown, and stored, until the user
            // chooses; the list does not offer it, and the plan is not
            // complete meanwhile.
            source.text = kashituki::SteamSourceName(code);
            storedNotices_.push_back(kashituki::SteamSourceNotOffered(plan, code) +
                                     "加湿熱源を選び直してください (選び直すまで「空調システム」は完了しません)。");
        }
    }
}

void KuuchouHoushikiModel::LoadPlans()
{
    // While this is set RefillHumidifierMethods does nothing and HoldsHumidifiers trusts the
    // stored records.
    loading_ = true;
    // Drops the flag on every way out, exceptions included; left set, it would stop the method
    // list from following later edits.
    struct Loaded {
        bool& flag;
        ~Loaded() { flag = false; }
    } loaded{loading_};
    floors_ = ReadSystemFloorTable();
    work_ = {};
    loaded_ = {};
    failed_ = {};
    loadedRecs_ = {};
    loadErrors_.clear();
    storedNotices_.clear();
    // The cells of all plans are reset and opened before any plan is read; the steps that follow
    // only lock what does not apply.
    for (int p = 1; p <= kPlans; ++p) {
        for (int r = 1; r <= kRows; ++r) {
            SenteiCell& c = Cell(p, r);
            c = SenteiCell{};
            c.locked = false;
            if (IsDisplayOnlyRow(r)) c.kind = SenteiCell::Static;
            if (IsPositionRow(r)) EmptyPositionCell(c);
        }
        FillFixedLists(p);
    }
    for (int p = 1; p <= kPlans; ++p) {
        if (!ExistsPlan(p)) {
            // A plan that does not exist stays locked with loaded_ false, and the checks and the
            // save pass over it.
            LockRows(p, 1, kRows);
            continue;
        }
        loaded_[p - 1] = true;
        WorkFileHandle f(App().WorkDir + GetPlanFileName("SYSTEM.WK", p), true, NetugenSystemRecord::Length);
        // Records 1 and 2 of the file are the heat sources of main and sub, records 3 and 4 their
        // air-conditioning, hence the s + 2 further down.
        for (int s = 1; s <= 2; ++s) {
            NetugenSystemRecord rec;
            GetNetugenSystemRec(f, s, rec);
            KuucyouSystemWork& w = Work(p, s);
            // A sub with a nonzero SubRiyouKeitai keeps zero IDs, so FindIncomplete skips it and
            // no options are built for it.
            if (s == 1 || rec.SubRiyouKeitai.Int() == 0)
                for (int i = 0; i < 2; ++i) {
                    w.NetugenSystemID[i] = static_cast<int16_t>(rec.Source[i].NetugenSystemID.Int());
                    w.NetugenEnergyID[i] = static_cast<int16_t>(rec.Source[i].NetugenEnergyID.Int());
                }
            // Set even for a sub whose IDs were left at zero. RebuildHumidifierSources goes by
            // this flag alone when it offers main or sub as the steam source.
            w.OnnetuKashituKanou = Family(rec.Source[1].BunruiCode) == "0051";
        }
        // A failure is confined to its plan: loaded_ stays true so the plan is still shown, while
        // failed_ keeps the comparison and the save away from its records.
        try {
            LoadPlanOptions(p);
        } catch (const VrkError& e) {
            // Without its options the plan is shown locked and kept as stored.
            failed_[p - 1] = true;
            loadErrors_.push_back("プラン" + std::to_string(p) + ": " + e.what());
            LockRows(p, 1, kRows);
            continue;
        }
        for (int s = 1; s <= 2; ++s) {
            if (!Present(p, s)) continue;
            // A reference, so the record is kept in loadedRecs_ as read and serves later as the
            // stored side of every group left alone.
            KuucyouSystemRecord& rec = loadedRecs_[p - 1][s - 1];
            GetKuucyouSystemRec(f, s + 2, rec);
            ReadRecord(p, s, rec);
        }
        // ReadRecord settles the source row only for the main system, so without a main it is done
        // here.
        if (!Present(p, 1)) CellChanged(p, kHumidifierRow);
        // The methods the plan's systems, both read now, can hold; the stored
        // one shown as stored where they cannot.
        SenteiCell& method = Cell(p, kHumidifierRow);
        if (!method.locked) {
            const int stored = loadedRecs_[static_cast<std::size_t>(p - 1)][0].KashitukiHoushiki.Int();
            FillHumidifierMethods(p);
            ShowStoredMethod(p, stored);
            // Text is set only for a method from kDenkyoku to kJouki, which keeps the index into
            // kNames within range.
            if (!method.text.empty())
                storedNotices_.push_back("プラン" + std::to_string(p) + ": 加湿器の方式「" +
                                         kashituki::kNames[static_cast<std::size_t>(stored)] +
                                         "」は、今の熱源と空調機では計上できないため、見積にもランニングコストにも"
                                         "計上されません。方式を選び直してください (選び直すまで「空調システム」は"
                                         "完了しません)。");
        }
    }
    // Taken last, after the cascade has filled in its defaults, so those do not count as edits. An
    // earlier copy would make a freshly loaded plan look changed.
    loadedCells_ = cells_;
    loadedWork_ = work_;
}

bool KuuchouHoushikiModel::PlanEdited(int plan) const
{
    // Checked here because GroupEdited indexes the arrays directly.
    if (plan < 1 || plan > kPlans) throw VrkError("空調システムの番号が正しくありません。");
    for (int s = 1; s <= 2; ++s)
        for (Group g : {kUnit, kBunsanki, kOutdoor, kHumidifier})
            if (GroupEdited(plan, s, g)) return true;
    return false;
}

bool KuuchouHoushikiModel::Edited() const
{
    for (int p = 1; p <= kPlans; ++p)
        if (PlanEdited(p)) return true;
    return false;
}

// Edited means different from the snapshot, not touched: a choice that is changed and then put
// back leaves the group unedited, and it is saved as stored.
bool KuuchouHoushikiModel::GroupEdited(int plan, int s, Group group) const
{
    const std::size_t p = static_cast<std::size_t>(plan - 1), i = static_cast<std::size_t>(s - 1);
    const int o = Offset(s);
    auto rows = [&](int first, int last) {
        for (int r = first; r <= last; ++r)
            if (cells_[p][static_cast<std::size_t>(r - 1)] != loadedCells_[p][static_cast<std::size_t>(r - 1)])
                return true;
        return false;
    };
    switch (group) {
    case kUnit:
        // The cell holds only the position's text, so the position itself is compared from the
        // work record too.
        return rows(o + 1, o + 5) || work_[p][i].Secchi[0] != loadedWork_[p][i].Secchi[0];
    case kBunsanki:
        return rows(o + 6, o + 7);
    case kOutdoor:
        return rows(o + 8, o + 9) || work_[p][i].Secchi[1] != loadedWork_[p][i].Secchi[1];
    case kHumidifier:
        // The humidifier rows count for system 1 alone, since its record stores them; for system 2
        // the answer is false.
        return s == 1 && rows(kHumidifierRow, kHumidifierSourceRow);
    }
    return false;
}

bool KuuchouHoushikiModel::Holds(int p, int s, Group group) const
{
    // A group is held when it is chosen now, or when it is untouched and its stored code is set.
    // Example: a stored class that the catalogue no longer lists shows no choice, yet still counts
    // until the group is edited.
    const int o = Offset(s);
    const KuucyouSystemRecord& stored = loadedRecs_[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(s - 1)];
    const bool kept = !GroupEdited(p, s, group);
    switch (group) {
    case kUnit:
        return Chosen(Cell(p, o + 2)) || (kept && SetField(stored.KuucyoukiCode));
    case kBunsanki:
        return Chosen(Cell(p, o + 6)) || (kept && SetField(stored.BunsankiCode));
    case kOutdoor:
        return Chosen(Cell(p, o + 8)) ||
               (kept && (SetField(stored.GaicyoukiCode) || SetField(stored.ZennetuKoukankiCode)));
    case kHumidifier:
        return false;
    }
    return false;
}

std::optional<std::pair<int, int>> KuuchouHoushikiModel::FirstActiveCell() const
{
    for (int p = 1; p <= kPlans; ++p) {
        if (!loaded_[p - 1]) continue;
        for (int r = 1; r <= kRows; ++r)
            if (!Cell(p, r).locked) return std::pair{p, r};
        // Only the first loaded plan is searched; if all its cells are locked the answer is none.
        return std::nullopt;
    }
    return std::nullopt;
}

// ---- the cascade ----

void KuuchouHoushikiModel::RebuildHumidifierSources(int plan)
{
    SenteiCell& c = Cell(plan, kHumidifierSourceRow);
    c.text.clear();
    c.entries = {MakeComboEntry("単独設置", "0")};
    if (Work(plan, 1).OnnetuKashituKanou) c.entries.push_back(MakeComboEntry("メイン温熱源を利用", "1"));
    if (Work(plan, 2).OnnetuKashituKanou) c.entries.push_back(MakeComboEntry("サブ温熱源を利用", "2"));
    // The selection is kept by index, which is enough here: the flags that decide the entries
    // change only on loading, so an index keeps its meaning. An index out of range falls back to
    // the first entry.
    c.selection = Within(c, c.selection);
    SelectFirstIfNone(c);
    // Opened again here because a change to another method may have locked the row before.
    c.locked = false;
}

void KuuchouHoushikiModel::CellChanged(int plan, int row)
{
    // Handled ahead of the system rows, since this row belongs to neither system.
    if (row == kHumidifierRow) {
        SenteiCell& source = Cell(plan, kHumidifierSourceRow);
        const int method = HumidifierMethod(plan);
        if (method == kashituki::kNone) {
            LockCell(source);
            source.text.clear();
        } else if (method == kashituki::kDenkyoku || method == kashituki::kKika) {
            source.entries.clear();
            source.text.clear();
            LockCell(source);
        } else {
            // Reached for kJouki and also for -1, when no method is known.
            RebuildHumidifierSources(plan);
        }
        return;
    }
    if (row > 2 * kSubOffset) return;
    const int s = SystemOfRow(row);
    const int o = Offset(s);
    KuucyouSystemWork& w = Work(plan, s);
    // The row is taken relative to its system, so the same cases serve main and sub.
    switch (row - o) {
    case 2:
        if (Chosen(Cell(plan, row))) {
            for (int r = o + 3; r <= o + 5; ++r) Open(plan, r);
            // Only a position not yet set, with ID1 at 0, gets the default; one read from the
            // record is kept.
            if (w.Secchi[0].ID1 == 0) w.Secchi[0] = {2, 2, 0};
            ShowPosition(plan, o + 3, w.Secchi[0]);
            // The position decides whether the duct row is free. Index 0, set next, is 単一ダクト with
            // code 1, the same scheme a locked duct row is given, so the two steps agree.
            CellChanged(plan, o + 3);
            Cell(plan, o + 4).selection = Within(Cell(plan, o + 4), 0);
            Cell(plan, o + 5).selection = Within(Cell(plan, o + 5), 0);
        } else {
            // Forgotten rather than hidden, so choosing the unit again starts from the default
            // position.
            w.Secchi[0] = {};
            EmptyPositionCell(Cell(plan, o + 3));
            LockRows(plan, o + 4, o + 5);
        }
        // Adding or removing the unit can change whether the plan may hold a humidifier at all.
        RefillHumidifierMethods(plan);
        break;
    case 3: {
        SenteiCell& duct = Cell(plan, o + 4);
        // The duct scheme is free only when ID2 is 2; any other value locks the row on the entry
        // with code 1.
        if (w.Secchi[0].ID2 == 2) {
            duct.locked = false;
        } else {
            LockCell(duct, false);
            duct.selection = -1;
            // Goes by the last character of the entry. Of the codes 1, 2 and 3 only 単一ダクト matches,
            // but a two-digit code ending in 1 would match as well.
            for (int i = static_cast<int>(duct.entries.size()) - 1; i >= 0; --i)
                if (!duct.entries[i].empty() && duct.entries[i].back() == '1') {
                    duct.selection = i;
                    break;
                }
        }
        break;
    }
    case 6: {
        SenteiCell& mounting = Cell(plan, o + 7);
        if (Chosen(Cell(plan, row))) {
            // A class without mounting types leaves the row locked, and Within then gives -1
            // instead of index 0.
            mounting.locked = mounting.entries.empty();
            mounting.selection = Within(mounting, 0);
        } else {
            LockCell(mounting);
        }
        break;
    }
    case 8:
        if (Chosen(Cell(plan, row))) {
            if (w.Secchi[1].ID1 == 0) w.Secchi[1] = {2, 1, 0};
            ShowPosition(plan, o + 9, w.Secchi[1]);
        } else {
            w.Secchi[1] = {};
            EmptyPositionCell(Cell(plan, o + 9));
        }
        // The outdoor-air unit can hold humidifiers, so this choice affects the method list just
        // as the unit does.
        RefillHumidifierMethods(plan);
        break;
    default:
        break;
    }
}

void KuuchouHoushikiModel::Choose(int plan, int row, int index)
{
    SenteiCell& c = Cell(plan, row);
    // Index -1 is allowed and means no choice. The check comes before any change, so a refused
    // index leaves the cell as it was. Locks are not tested here; CanEdit answers for those.
    if (c.kind != SenteiCell::Combo || index < -1 || index >= static_cast<int>(c.entries.size()))
        throw VrkError("項目 " + std::to_string(index) + " はありません。");
    c.selection = index;
    c.text.clear();  // a stored value the list lacked gives way to the pick
    // Comes last because the dependent rows are worked out from the new selection.
    CellChanged(plan, row);
}

bool KuuchouHoushikiModel::ChooseCode(int plan, int row, int code)
{
    const int i = IndexOfCode(Cell(plan, row), code);
    // A code that the list does not offer changes nothing, and the caller learns it from the
    // result.
    if (i < 0) return false;
    Choose(plan, row, i);
    return true;
}

// ---- editing and moving ----

bool KuuchouHoushikiModel::CanEdit(int plan, int row) const
{
    const SenteiCell& c = Cell(plan, row);
    // Position rows are left out because they are changed through EditPosition and its chooser,
    // not from a list.
    return c.kind == SenteiCell::Combo && !c.locked && !IsPositionRow(row) && !IsDisplayOnlyRow(row);
}

bool KuuchouHoushikiModel::IsPositionRow(int row)
{
    for (int o : {0, kSubOffset})
        if (row == o + 3 || row == o + 9) return true;
    return false;
}

bool KuuchouHoushikiModel::CanChoosePosition(int plan, int row) const
{
    return IsPositionRow(row) && !Cell(plan, row).locked;
}

int16_t KuuchouHoushikiModel::PositionBits(int plan, int row) const
{
    const int s = SystemOfRow(row);
    // Index 0 is the unit's position, index 1 that of the outdoor equipment; Position and
    // SetPosition use the same rule.
    const int16_t bits = Work(plan, s).SecchiIchiBit[row - Offset(s) == 3 ? 0 : 1];
    // The EachRoom bit is taken out, so the chooser is not given it as a possible place.
    return static_cast<int16_t>(bits & ~SecchiBit::EachRoom);
}

SecchiPosition KuuchouHoushikiModel::Position(int plan, int row) const
{
    if (!IsPositionRow(row)) throw VrkError("位置の行ではありません。");
    const int s = SystemOfRow(row);
    return Work(plan, s).Secchi[row - Offset(s) == 3 ? 0 : 1];
}

void KuuchouHoushikiModel::SetPosition(int plan, int row, const SecchiPosition& p)
{
    if (!IsPositionRow(row)) throw VrkError("位置の行ではありません。");
    const int s = SystemOfRow(row);
    // Stored before CellChanged, which reads the new ID2 to free or lock the duct row. For the
    // outdoor position the cascade has nothing further to do.
    Work(plan, s).Secchi[row - Offset(s) == 3 ? 0 : 1] = p;
    ShowPosition(plan, row, p);
    CellChanged(plan, row);
}

bool KuuchouHoushikiModel::EditPosition(int plan, int row, SecchiChooser& chooser)
{
    // The range is tested first because Cell would throw; a click outside the table just gives
    // false.
    if (plan < 1 || plan > kPlans || row < 1 || row > kRows || !CanChoosePosition(plan, row)) return false;
    // The chooser works on a copy, so when it returns false the model is unchanged.
    SecchiPosition position = Position(plan, row);
    if (!chooser.Choose(PositionBits(plan, row), position)) return false;
    SetPosition(plan, row, position);
    return true;
}

std::optional<int> KuuchouHoushikiModel::LeaveCellRow(int row, int newCol, int newRow)
{
    if (newCol < 0 || newRow < 0) return std::nullopt;
    // Steps over a display-only row in the direction of travel: if row 10 is one, coming from 9
    // leads to 11 and coming from 11 leads to 9. A step that leaves the table gives no row.
    if (IsDisplayOnlyRow(newRow) && newRow != row) {
        const int next = newRow > row ? newRow + 1 : newRow - 1;
        if (next < 1 || next > kRows) return std::nullopt;
        return next;
    }
    return newRow;
}

bool KuuchouHoushikiModel::SystemZuEnabled(int plan) const
{
    return plan >= 1 && plan <= kPlans && !Trim(Cell(plan, 1).text).empty();
}

// ---- closing ----

std::optional<std::pair<int, int>> KuuchouHoushikiModel::FindIncomplete() const
{
    // Only a position with ID2 equal to 1 names a floor that needs checking; others pass. A
    // FloorID missing from the table fails.
    auto singleStorey = [&](const SecchiPosition& p) {
        if (p.ID2 != 1) return true;
        for (const FloorTableEntry& e : floors_)
            if (e.FloorID == p.FloorID) return e.SingleStorey();
        return false;
    };
    for (int p = 1; p <= kPlans; ++p) {
        if (!loaded_[p - 1]) continue;
        // A method or steam source shown as stored that the plan can no longer hold.
        const SenteiCell& method = Cell(p, kHumidifierRow);
        // The second number of the result is a system, not a row, so faults of the plan-wide
        // humidifier are reported under system 1.
        if (!method.locked && method.selection < 0 && !method.text.empty()) return std::pair{p, 1};
        const SenteiCell& source = Cell(p, kHumidifierSourceRow);
        if (HumidifierMethod(p) == kashituki::kJouki && !source.locked && source.selection < 0) return std::pair{p, 1};
        for (int s = 1; s <= 2; ++s) {
            const KuucyouSystemWork& w = Work(p, s);
            // A system without a heat source has nothing to complete.
            if (w.NetugenSystemID[0] == 0) continue;
            // A group left alone is checked as stored, listed today or not.
            const KuucyouSystemRecord& stored = loadedRecs_[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(s - 1)];
            const SecchiPosition unitAt =
                GroupEdited(p, s, kUnit) ? w.Secchi[0] : ReadSecchi(stored.KuucyoukiSecchi);
            const SecchiPosition outdoorAt =
                GroupEdited(p, s, kOutdoor) ? w.Secchi[1] : ReadSecchi(stored.GaicyoukiSecchi);
            const bool unit = Holds(p, s, kUnit);
            // A system needs a unit or distributed units, and the unit and outdoor equipment it
            // holds must each stand on a single storey. A system with distributed units only is
            // complete without any unit position.
            if ((!unit && !Holds(p, s, kBunsanki)) || (unit && !singleStorey(unitAt)) ||
                (Holds(p, s, kOutdoor) && !singleStorey(outdoorAt)))
                return std::pair{p, s};
        }
    }
    return std::nullopt;
}

int KuuchouHoushikiModel::EntryOKFlg()
{
    BukkenHeaderRecord h;
    // Read from the header file on each call, so the answer follows what was last written there.
    ReadHeaderFile(App().WorkDir + kHeaderWorkFile, h);
    return h.StageFlag2.Int();
}

void KuuchouHoushikiModel::SetEntryOKFlg(int value)
{
    UpdateHeader([value](BukkenHeaderRecord& h) { h.StageFlag2.SetInt(value); });
}

KuuchouHoushikiModel::Differences KuuchouHoushikiModel::Compare(int p, int s, const KuucyouSystemRecord& r) const
{
    // Two kinds of difference are kept apart: load for what alters the heat loads, cost for what
    // alters only the costs.
    Differences d;
    const int o = Offset(s);
    const KuucyouSystemWork& w = Work(p, s);
    const SecchiPosition unit = ReadSecchi(r.KuucyoukiSecchi);
    const SecchiPosition outdoor = ReadSecchi(r.GaicyoukiSecchi);
    const bool gaicyouki = SetField(r.GaicyoukiCode), zennetu = SetField(r.ZennetuKoukankiCode);

    // A group left alone is saved as stored: it differs in nothing.
    if (GroupEdited(p, s, kUnit)) {
        const SenteiCell& vav = Cell(p, o + 5);
        // Having a unit or not, and the floor it serves from, count as load; ID1, duct scheme and
        // VAV count as cost. A blank VAV cell is treated as a stored 0.
        d.load = Chosen(Cell(p, o + 2)) != SetField(r.KuucyoukiCode) || unit.ID2 != w.Secchi[0].ID2 ||
                 unit.FloorID != w.Secchi[0].FloorID;
        d.cost = unit.ID1 != w.Secchi[0].ID1 || CellCode(Cell(p, o + 4)) != r.DuctHoushiki.Int() ||
                 (vav.Text().empty() ? r.VavSeigyo.Int() != 0 : vav.selection != r.VavSeigyo.Int());
    }
    if (GroupEdited(p, s, kBunsanki)) d.load = d.load || Chosen(Cell(p, o + 6)) != SetField(r.BunsankiCode);
    if (GroupEdited(p, s, kOutdoor)) {
        d.load = d.load || outdoor.ID2 != w.Secchi[1].ID2 || outdoor.FloorID != w.Secchi[1].FloorID;
        const SenteiCell& air = Cell(p, o + 8);
        // Each code is checked against both stored fields. Example: with both stored and code 2
        // now chosen, the outdoor-air unit is gone and load is set.
        if (Chosen(air)) {
            const int code = CellCode(air);
            if (code == 1) d.load = d.load || zennetu || !gaicyouki;
            else if (code == 2) d.load = d.load || gaicyouki || !zennetu;
            else d.load = d.load || !gaicyouki || !zennetu;
        } else {
            d.load = d.load || gaicyouki || zennetu;
        }
        d.cost = d.cost || outdoor.ID1 != w.Secchi[1].ID1;
    }

    // The humidifier method sets the humidifying water of the heat-load totals.
    if (s == 1 && GroupEdited(p, s, kHumidifier)) {
        // The -1 for no method is raised to kNone, so a blank row compares like なし.
        const int chosen = std::max(HumidifierMethod(p), kashituki::kNone);
        d.load = d.load || chosen != r.KashitukiHoushiki.Int();
    }
    return d;
}

void KuuchouHoushikiModel::DetectSystemChanges() const
{
    Differences any;
    for (int p = 1; p <= kPlans; ++p) {
        // Unedited plans are passed over without opening their files, and a plan that failed to
        // load has no cells worth comparing.
        if (!loaded_[p - 1] || failed_[p - 1] || !PlanEdited(p) || !ExistsPlan(p)) continue;
        WorkFileHandle f(App().WorkDir + GetPlanFileName("SYSTEM.WK", p), true, KuucyouSystemRecord::Length);
        for (int s = 1; s <= 2; ++s) {
            // A sub combined with the main is not present: its record 4 is kept, not compared.
            if (!Present(p, s)) continue;
            KuucyouSystemRecord rec;
            GetKuucyouSystemRec(f, s + 2, rec);
            const Differences d = Compare(p, s, rec);
            any.load = any.load || d.load;
            any.cost = any.cost || d.cost;
        }
    }
    // A load difference takes precedence: StageFlag3 is reset and StageFlag5 is not touched, even
    // if costs differ too.
    if (any.load) UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag3.SetText("0"); });
    else if (any.cost) UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag5.SetText("0"); });
}

void KuuchouHoushikiModel::SaveSystem(int16_t file, int p, int s)
{
    const int o = Offset(s);
    const int16_t sys = static_cast<int16_t>(s);
    const KuucyouSystemWork& w = Work(p, s);
    const EquipmentGroups& g = w.BuzaiBunruiCode;
    KuucyouSystemRecord rec;
    // Starts from the record in the file, so whatever is not set below is written back unchanged.
    GetKuucyouSystemRec(file, s + 2, rec);
    // Without a system name nothing is written, which keeps the record of a sub combined with the
    // main.
    if (Trim(Cell(p, o + 1).text).empty()) return;
    // rec changes as the groups are worked through, so the tests for a new class or floor need
    // this copy.
    const KuucyouSystemRecord stored = rec;
    // Systems made now humidify when the plan does; the user can still say なし per system.
    const bool humidify = HumidifierMethod(p) > kashituki::kNone;

    // A group the engineer left alone keeps its stored fields and systems,
    // whatever today's catalogue lists for the pair.
    if (GroupEdited(p, s, kUnit)) {
        const SenteiCell& unit = Cell(p, o + 2);
        if (unit.selection == 1 && !unit.locked) {
            // The systems are redone only for another class or floor. A change of ID1 or duct
            // scheme alone goes into the record and leaves the systems in the drawings alone.
            if (Family(stored.KuucyoukiCode) != Family(g[kGroupKuucyouki]) ||
                MovedFloor(stored.KuucyoukiSecchi, w.Secchi[0])) {
                SyncHeimenzuSystem(floors_, file, p, sys, 1, &unsetRooms_);
                SyncKeitouSystem(floors_, p, sys, 1, w.Secchi[0].ID2, w.Secchi[0].FloorID, -1, -1, humidify);
            }
            rec.KuucyoukiCode.SetText(Family(g[kGroupKuucyouki]));
            WriteSecchi(rec.KuucyoukiSecchi, w.Secchi[0]);
        } else {
            SyncHeimenzuSystem(floors_, file, p, sys, 1, &unsetRooms_);
            rec.KuucyoukiCode.Clear();
            rec.KuucyoukiSecchi = SecchiIchi{};
        }
        WriteCode(rec.DuctHoushiki, Cell(p, o + 4));
        const SenteiCell& vav = Cell(p, o + 5);
        // VAV is stored as its list index, なし 0 and あり 1, because its entries have no code.
        if (vav.Text().empty()) rec.VavSeigyo.Clear();
        else rec.VavSeigyo.SetInt(vav.selection);
    }

    if (GroupEdited(p, s, kBunsanki)) {
        const SenteiCell& bunsanki = Cell(p, o + 6);
        if (bunsanki.selection == 1 && !bunsanki.locked) {
            if (Family(stored.BunsankiCode) != Family(g[kGroupBunsanki])) {
                SyncHeimenzuSystem(floors_, file, p, sys, 2, &unsetRooms_);
                // Distributed units have no position row, so fixed values stand where the other
                // calls pass ID2 and FloorID.
                SyncKeitouSystem(floors_, p, sys, 2, 2, 0, -1, -1);
            }
            rec.BunsankiCode.SetText(Family(g[kGroupBunsanki]));
        } else {
            SyncHeimenzuSystem(floors_, file, p, sys, 2, &unsetRooms_);
            rec.BunsankiCode.Clear();
        }
        const SenteiCell& mounting = Cell(p, o + 7);
        if (mounting.locked || mounting.Text().empty()) rec.BunsankiToritukeKeishiki.Clear();
        else rec.BunsankiToritukeKeishiki.SetInt(CellCode(mounting));
    }

    const SenteiCell& outdoor = Cell(p, o + 8);
    const int c = CellCode(outdoor);
    if (!GroupEdited(p, s, kOutdoor)) {
        // kept as stored
    } else if (c > 0 && !outdoor.locked) {
        // One position serves both kinds of outdoor equipment, so a move redoes whichever of them
        // is chosen.
        const bool moved = MovedFloor(stored.GaicyoukiSecchi, w.Secchi[1]);
        // Code 3 passes through both this branch and the next; codes 1 and 2 take one branch and
        // clear the other kind.
        if (c == 1 || c == 3) {
            if (Family(stored.GaicyoukiCode) != Family(g[kGroupGaicyouki]) || moved) {
                SyncHeimenzuSystem(floors_, file, p, sys, 3, &unsetRooms_);
                SyncKeitouSystem(floors_, p, sys, 3, w.Secchi[1].ID2, w.Secchi[1].FloorID, -1, -1, humidify);
            }
            rec.GaicyoukiCode.SetText(Family(g[kGroupGaicyouki]));
        } else {
            SyncHeimenzuSystem(floors_, file, p, sys, 3, &unsetRooms_);
            rec.GaicyoukiCode.Clear();
        }
        if (c == 2 || c == 3) {
            // Compared and stored as the full code, unlike the other classes: the same first four
            // characters with a different ending count as a change.
            if (Trim(stored.ZennetuKoukankiCode.Text()) != g[kGroupZennetu] || moved) {
                SyncHeimenzuSystem(floors_, file, p, sys, 4, &unsetRooms_);
                SyncKeitouSystem(floors_, p, sys, 4, w.Secchi[1].ID2, w.Secchi[1].FloorID, 0, 0);
            }
            rec.ZennetuKoukankiCode.SetText(g[kGroupZennetu]);
        } else {
            SyncHeimenzuSystem(floors_, file, p, sys, 4, &unsetRooms_);
            rec.ZennetuKoukankiCode.Clear();
        }
        WriteSecchi(rec.GaicyoukiSecchi, w.Secchi[1]);
    } else {
        // Nothing chosen in an edited group: both kinds are synchronised and their codes and
        // shared position cleared.
        SyncHeimenzuSystem(floors_, file, p, sys, 3, &unsetRooms_);
        SyncHeimenzuSystem(floors_, file, p, sys, 4, &unsetRooms_);
        rec.GaicyoukiCode.Clear();
        rec.ZennetuKoukankiCode.Clear();
        rec.GaicyoukiSecchi = SecchiIchi{};
    }

    if (s == 1 && GroupEdited(p, s, kHumidifier)) {
        const int method = HumidifierMethod(p);
        // No known method clears the field, while なし is written as its own value.
        if (method < 0) rec.KashitukiHoushiki.Clear();
        else rec.KashitukiHoushiki.SetInt(method);
        const SenteiCell& source = Cell(p, kHumidifierSourceRow);
        if (source.locked) rec.KashitukiNetugen.Clear();
        else if (source.selection >= 0) rec.KashitukiNetugen.SetInt(CellCode(source));  // none chosen: as stored
    }
    PutKuucyouSystemRec(file, s + 2, rec);
}

void KuuchouHoushikiModel::SavePlans()
{
    // Collects rooms over all plans, so it is emptied once here and not per plan.
    unsetRooms_.clear();
    for (int p = 1; p <= kPlans; ++p) {
        // Plans that failed to load or were not edited keep their file exactly as it is.
        if (!loaded_[p - 1] || failed_[p - 1] || !PlanEdited(p) || !ExistsPlan(p)) continue;
        WorkFileHandle f(App().WorkDir + GetPlanFileName("SYSTEM.WK", p), false, KuucyouSystemRecord::Length);
        for (int s = 1; s <= 2; ++s) SaveSystem(f, p, s);
        // Systems made before the plan humidified (F02 makes them first) follow its new method.
        const bool humidify = HumidifierMethod(p) > kashituki::kNone;
        // Taken from the loaded copy, because SaveSystem has by now written the new method to the
        // file.
        const KuucyouSystemRecord& stored = loadedRecs_[static_cast<std::size_t>(p - 1)][0];
        // Applies only when the plan goes from no method to one. Changing one method for another
        // leaves the existing systems as they are.
        if (humidify && GroupEdited(p, 1, kHumidifier) && stored.KashitukiHoushiki.Int() == 0)
            GiveKeitouHumidifiers(floors_, p);
    }
    // Rooms left without their systems: the heat loads were made with them.
    if (!unsetRooms_.empty()) SetHeaderFlag3(0);
}
