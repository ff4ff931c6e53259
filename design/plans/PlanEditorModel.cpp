/*
 * Loads the selected floor from the work files into the drawing model, writes it back when it has
 * changed, and answers the editor's questions about rooms, systems and machine rooms.
 * LoadFloorPlan leaves behind the state that SaveFloorPlan decides on: whether the floor was
 * readable, how it looked when read, and whether the user accepted corrections to it. ChangeFloor
 * ties the two together, saving the old floor before the new one is read. Because the floor shown
 * may hold unsaved edits, searches and deletions of references look in the model as well as in the
 * stored records. Load has to run first, since the floor list, the selected index and the unit
 * types of each plan come from it.
 */
#include "design/plans/PlanEditorModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/ShituDetail.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"
#include "design/plans/FloorGroups.h"
#include "design/plans/HeimenzuCells.h"
#include "design/plans/HeimenzuCopy.h"
#include "design/plans/KeitouList.h"
#include "design/plans/RoomSettingNotes.h"
#include "design/plans/ShituHekiNagasa.h"
#include "platform/MessageService.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The number is appended directly to the name, so "KEITOU.WK" with plan 2 gives KEITOU.WK2. No
// separator is added either, so WorkDir must already end in one.
std::string PlanFile(const char* name, int plan)
{
    return App().WorkDir + name + std::to_string(plan);
}

// A work file opened for writing only when it exists: a missing file reads
// as blank records and, since nothing in it changes, is never created.
WorkFileHandle OpenForUpdate(const std::string& path)
{
    return WorkFileHandle(path, !std::filesystem::exists(path));
}

// Plans count from 1 while Plan[] and DefaultUnitTypes count from 0, so this test has to come
// before an index of plan - 1 is formed.
bool ValidPlan(int plan)
{
    return plan >= 1 && plan <= 3;
}

// Floor ID 0 is a real floor here, not a sign for "none".
bool ValidFloor(int floorId)
{
    return floorId >= 0 && floorId <= kMaxFloorID;
}

// A system is identified by floor and number together, as the same number can occur on another
// floor. A room names it in either of two roles, and one match is enough.
bool NamesKeitou(const KuucyouShituPlan& p, int floorId, int keitouId)
{
    return (p.KuucyoukiKeitouFloorID.Int() == floorId && p.KuucyoukiKeitouID.Int() == keitouId) ||
           (p.GaicyoukiKeitouFloorID.Int() == floorId && p.GaicyoukiKeitouID.Int() == keitouId);
}

// Clears the system from the plan's part of the detail; true when it named it.
bool ClearKeitou(ShituDetail& detail, int plan, int floorId, int keitouId)
{
    KuucyouShituPlan& p = detail.Plan[plan - 1];
    bool changed = false;
    // BunsankiKeishikiID goes together with this reference, just as DefaultShituKeitou fills it in
    // only beside one. The second reference is tested on its own, so a system named in both roles
    // is cleared from both in one call.
    if (p.KuucyoukiKeitouFloorID.Int() == floorId && p.KuucyoukiKeitouID.Int() == keitouId) {
        p.KuucyoukiKeitouFloorID.SetInt(0);
        p.KuucyoukiKeitouID.SetInt(0);
        p.BunsankiKeishikiID.SetInt(0);
        changed = true;
    }
    if (p.GaicyoukiKeitouFloorID.Int() == floorId && p.GaicyoukiKeitouID.Int() == keitouId) {
        p.GaicyoukiKeitouFloorID.SetInt(0);
        p.GaicyoukiKeitouID.SetInt(0);
        changed = true;
    }
    return changed;
}

}  // namespace

// A null view is replaced by the member noView_, which lets the other methods call view_ without
// testing it.
PlanEditorModel::PlanEditorModel(clsHeimenzuDrawObject& plan, PlanCanvas& canvas, PlanEditorView* view)
    : plan_(plan), canvas_(canvas), view_(view ? view : &noView_)
{
}

void PlanEditorModel::LoadFloors()
{
    Floors.clear();
    for (const FloorGroup& g : ReadFloorGroups())
        Floors.push_back({GetFloorRangeText(g.FloorFrom, g.FloorTo), g.FloorID});
    // The last entry becomes the selected one: three groups give index 2. An empty list gives -1,
    // for which SaveFloorPlan writes nothing and CurrentFloorID returns 0.
    SelectedFloor = static_cast<int>(Floors.size()) - 1;
}

// Picks the lowest existing plan as the current one, or 1 when there is none. The unit types are
// zeroed before the existence test, so a plan that has gone keeps no old values. With only plans 2
// and 3 present, planNum_ becomes 2 and entry 0 stays {0, 0}.
void PlanEditorModel::LoadPlans()
{
    planNum_ = 0;
    for (int p = 1; p <= 3; ++p) {
        DefaultUnitTypes[static_cast<size_t>(p - 1)] = {0, 0};
        if (!ExistsPlan(p)) continue;
        if (planNum_ == 0) planNum_ = static_cast<int16_t>(p);
        DefaultUnitTypes[static_cast<size_t>(p - 1)] = SchemeUnitTypes(p);
    }
    if (planNum_ == 0) planNum_ = 1;
}

// Prepares the lists and defaults but reads no floor plan; that is left to LoadFloorPlan.
void PlanEditorModel::Load()
{
    {
        WorkFileHandle file(App().WorkDir + "TATEMONO.WK$", true);
        TatemonoGaiyouRecord r;
        GetRecord(file, 1, r);
        const int houi = r.HouiID.Int();
        // An orientation outside 1..8 becomes 1, because the canvas draws no compass for other
        // values.
        HouiID = static_cast<int16_t>(houi >= 1 && houi <= 8 ? houi : 1);
    }
    LoadFloors();
    LoadPlans();
    scaleIndex_ = 0;
    RefDraw = true;
    // Needs the index LoadFloors has just set. A reference equal to the selected floor counts as
    // none, so nothing is drawn under the plan at first even though RefDraw is on.
    RefFloorIndex = SelectedFloor;
}

// Takes the snapshot that SaveFloorPlan compares against, then offers the corrections FloorMends
// finds. Acceptance sets mendTaken_, which makes the next save write even without an edit. Refusal
// fills kept_ with each room's outline and stored record, for RefreshRoomValues to receive at the
// save.
void PlanEditorModel::TakeFloorAsRead(int16_t floorId)
{
    mendTaken_ = false;
    kept_.clear();
    try {
        asRead_ = plan_.BuildHeimenzu(floorId, false);
    } catch (const VrkError&) {
        // Without a snapshot SaveFloorPlan treats the floor as edited, so the write is attempted
        // and its error reaches the user.
        asRead_.reset();  // its save names why it does not fit
        return;
    }
    std::map<int16_t, ShituRecord> stored;
    {
        WorkFileHandle file(App().WorkDir + "HEIMENZ1.WK$", true);
        for (int n = 0; n < HeimenzuRecords::RoomsPerFloor; ++n) {
            ShituRecord r;
            GetRecord(file, HeimenzuRecords::Shitu(floorId, n), r);
            // Room number 0 ends the floor's list. Stored numbers count from 1 and slots from 0,
            // so room 5 is filed under slot 4, the key by which the mends are looked up below.
            if (r.ShituNo.Int() == 0) break;
            stored.emplace(static_cast<int16_t>(r.ShituNo.Int() - 1), r);
        }
    }
    const std::vector<RoomMend> mends = FloorMends(plan_, stored);
    if (mends.empty()) return;
    const std::string label =
        SelectedFloor >= 0 && static_cast<size_t>(SelectedFloor) < Floors.size() ? Floors[size_t(SelectedFloor)].Label : "";
    // The declined_ test comes first so that a floor refused once is not asked about again. It
    // then takes the same path as a fresh refusal, and its rooms still enter kept_.
    mendTaken_ = !declined_.count(floorId) &&
                 MsgBox(FloorMendQuestion(label, mends), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, kCaption) ==
                     vb::vbYes;
    if (mendTaken_) return;
    declined_.insert(floorId);
    for (const RoomMend& m : mends) kept_[m.Slot] = {OutlineOf(plan_, m.Slot), stored.at(m.Slot)};
}

// With refOnly the floor shown and its save state stay untouched and only the reference floor is
// read. Otherwise the state left by the previous floor is reset before the result of the read is
// judged.
void PlanEditorModel::LoadFloorPlan(int16_t floorId, bool refOnly)
{
    std::string message;
    if (!refOnly) {
        const HeimenzuReadResult r = plan_.ReadHeimenzu(floorId, message);
        // Set afresh at each read of the shown floor, so a failure on one floor does not block the
        // saving of the next.
        unreadable_ = r == HeimenzuReadResult::IoError;
        asRead_.reset();
        mendTaken_ = false;
        kept_.clear();
        if (r == HeimenzuReadResult::Inconsistent) {
            // Cleared only when the user says so: the floor is written empty at
            // its save; otherwise it is never written back.
            unreadable_ = MsgBox(message + kClearContradiction, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2,
                                 kCaption) != vb::vbYes;
        } else if (r != HeimenzuReadResult::Ok) {
            // Reached when the floor could not be read. The snapshot stays empty, but unreadable_
            // is what keeps SaveFloorPlan from writing after an I/O error.
            MsgBox(message, vb::vbCritical, kCaption);
        } else {
            TakeFloorAsRead(floorId);
        }
    }
    // A reference floor that would not be drawn is not read: it would be the
    // floor shown, or is read again when it is switched on.
    if (!Reference || !RefDraw || RefFloorIndex == SelectedFloor || RefFloorIndex < 0 ||
        static_cast<size_t>(RefFloorIndex) >= Floors.size())
        return;
    // A failed reference read is only reported. It does not touch unreadable_, so the floor shown
    // can still be saved.
    if (Reference->ReadHeimenzu(Floors[static_cast<size_t>(RefFloorIndex)].FloorID, message) !=
        HeimenzuReadResult::Ok)
        MsgBox(message, vb::vbCritical, kCaption);
}

// Writes the floor shown if it was edited or corrections were accepted. A VrkError from the write
// passes to the caller, with the snapshot and mendTaken_ unchanged, so a later save tries again.
void PlanEditorModel::SaveFloorPlan()
{
    // An empty model stands for a floor that could not be read: writing it
    // would replace the stored plan.
    if (unreadable_ || SelectedFloor < 0) return;
    // A look writes nothing: neither what the refresh would change nor the
    // same values in this release's spelling of them.
    bool edited = !asRead_;
    if (!edited) {
        try {
            // Both sides come from the same BuildHeimenzu call, so a difference can only stem from
            // the model having changed since it was read or last saved.
            edited = !plan_.BuildHeimenzu(CurrentFloorID(), false).SameAs(*asRead_);
        } catch (const VrkError&) {
            edited = true;  // the write names why the floor does not fit
        }
    }
    if (!edited && !mendTaken_) return;
    // Must precede the write so that the refreshed values are the ones stored. It runs only once a
    // write is certain, which keeps merely looking at a floor from altering it.
    RefreshRoomValues(plan_, kept_);
    plan_.WriteHeimenzu(CurrentFloorID(), false);
    // The snapshot is retaken after the refresh and the write; otherwise the refreshed values
    // would count as an edit at the next save.
    asRead_ = plan_.BuildHeimenzu(CurrentFloorID(), false);
    mendTaken_ = false;
    // Kept as traced, but the engineer must know: the outer room keeps its
    // whole area and the inner room's walls count for neither.
    const auto enclosed = plan_.FindEnclosedShitu();
    if (enclosed.empty()) return;
    auto name = [&](int16_t slot) {
        const Shitu& r = plan_.ShituAt(slot);
        // A room without a name is identified by its area, for example "12.0㎡ の室".
        return r.Name.empty() ? FormatNumber(r.Menseki, "0.0") + "㎡ の室" : RoomLabel(r.Type, r.TypeID, r.Name);
    };
    std::string text = kEnclosedRooms;
    for (const auto& [inner, outer] : enclosed)
        text += "\r\n" + Floors[static_cast<size_t>(SelectedFloor)].Label + ": " + name(inner) + " (" + name(outer) +
                " の内側)";
    // Shown after the floor has been written, so it informs and cannot stop the save.
    MsgBox(text, vb::vbExclamation, kCaption);
}

// Returns false only when the save failed; the old floor then stays selected with its edits in the
// model. The same index or one outside the list counts as success and does nothing.
bool PlanEditorModel::ChangeFloor(int index)
{
    if (index == SelectedFloor || index < 0 || static_cast<size_t>(index) >= Floors.size()) return true;
    BusyCursor busy;
    try {
        SaveFloorPlan();
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
        return false;
    }
    // Moved only after the save, because SaveFloorPlan takes its target from CurrentFloorID; set
    // earlier, the old floor's plan would be written under the new floor's ID. The reference
    // default follows, since LoadFloorPlan reads RefFloorIndex.
    SelectedFloor = index;
    SetDefaultRefFloor(*this);
    LoadFloorPlan(CurrentFloorID(), false);
    return true;
}

// Empties the model only. The stored floor is not touched here; returning false means the user
// declined.
bool PlanEditorModel::ClearPlan()
{
    if (MsgBox("表示されている平面図をクリアします。\r\nよろしいですか?",
               vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, kCaption) != vb::vbYes)
        return false;
    plan_.ClearObject();
    return true;
}

int16_t PlanEditorModel::CurrentFloorID() const
{
    // The 0 returned for no selection is also a valid floor ID, so code that writes has to test
    // SelectedFloor itself, as SaveFloorPlan does.
    if (SelectedFloor < 0 || static_cast<size_t>(SelectedFloor) >= Floors.size()) return 0;
    return Floors[static_cast<size_t>(SelectedFloor)].FloorID;
}

// Removes a system's references from one plan, first in the model and then in the work files. Both
// are needed: a reference left in the model would come back at the next save, and the model holds
// only one of the floors.
void PlanEditorModel::DeleteKeitou(int16_t plan, int16_t floorId, int16_t keitouId)
{
    if (!ValidPlan(plan) || !ValidFloor(floorId) || keitouId < 1 || keitouId > kMaxKeitouID) return;
    // The rooms of the floor shown, whatever floor the system belongs to:
    // a system later given the freed number must not inherit them.
    bool changed = false;
    for (int16_t slot = plan_.gloShituUBound(); slot >= 0; --slot) {
        int16_t type = 0, typeId = 0;
        std::string name, detail;
        double menseki = 0;
        if (!plan_.GetShitu(slot, type, typeId, name, menseki, detail) || type != 0) continue;
        // The room's detail is a packed string, so it is unpacked, changed in the one plan's part
        // and packed again. Rooms that do not name the system are skipped and stay unedited.
        ShituDetail d = modKakukaiHeimenzu::UnpackShituData(detail);
        if (!ClearKeitou(d, plan, floorId, keitouId)) continue;
        plan_.SetShitu(canvas_, slot, type, typeId, name, -1, modCalcFuka::RecordToKeyString(d));
        changed = true;
    }
    // And the stored rooms and duct cells of every floor.
    {
        WorkFileHandle rooms = OpenForUpdate(App().WorkDir + "HEIMENZ1.WK$");
        WorkFileHandle assignments = OpenForUpdate(PlanFile("HEIMENZ3.WK", plan));
        WorkFileHandle cells = OpenForUpdate(PlanFile("HEIMENZ4.WK", plan));
        if (ClearShituKeitou(rooms, assignments, cells, floorId, keitouId)) changed = true;
    }
    if (changed) SetHeaderFlag3(0);
}

// Lists the rooms that use a system, as "floor: room". floorId is the floor the system belongs to,
// not where the rooms are, so all listed floors are searched.
std::vector<std::string> PlanEditorModel::KeitouRooms(int16_t plan, int16_t floorId, int16_t keitouId)
{
    std::vector<std::string> rooms;
    if (!ValidPlan(plan) || !ValidFloor(floorId) || keitouId < 1 || keitouId > kMaxKeitouID) return rooms;
    WorkFileHandle stored(App().WorkDir + "HEIMENZ1.WK$", true);
    WorkFileHandle assignments(PlanFile("HEIMENZ3.WK", plan), true);
    for (std::size_t i = 0; i < Floors.size(); ++i) {
        const PlanFloorEntry& f = Floors[i];
        if (!ValidFloor(f.FloorID)) continue;
        // The floor shown is taken from the model so that unsaved assignments count; its stored
        // records are skipped, or its rooms would be listed twice.
        if (static_cast<int>(i) == SelectedFloor) {
            for (int16_t slot = 0; slot <= plan_.gloShituUBound(); ++slot) {
                if (!plan_.IsLiveShitu(slot) || plan_.ShituAt(slot).Type != 0) continue;
                const ShituDetail d = modKakukaiHeimenzu::UnpackShituData(plan_.ShituAt(slot).Detail);
                if (NamesKeitou(d.Plan[plan - 1], floorId, keitouId))
                    rooms.push_back(f.Label + ": " + plan_.ShituAt(slot).Name);
            }
            continue;
        }
        for (int n = 0; n < HeimenzuRecords::RoomsPerFloor; ++n) {
            ShituRecord r;
            GetRecord(stored, HeimenzuRecords::Shitu(f.FloorID, n), r);
            if (r.ShituNo.Int() == 0) break;
            if (r.ShituType.Int() != 0) continue;
            KuucyouShituPlan p;
            // The plan's assignments lie at the same record number as the room itself, so one
            // index serves both files.
            GetRecord(assignments, HeimenzuRecords::Shitu(f.FloorID, n), p);
            if (NamesKeitou(p, floorId, keitouId)) rooms.push_back(f.Label + ": " + RTrim(r.ShituName.Text()));
        }
    }
    return rooms;
}

// True as soon as one room of type 0 has this use, in the model or in the stored floors. A use
// just given to a room is found before any save.
bool PlanEditorModel::IsUsedShituYouto(int16_t shituYoutoId)
{
    for (int16_t slot = plan_.gloShituUBound(); slot >= 0; --slot) {
        int16_t type = 0, typeId = 0;
        std::string name, detail;
        double menseki = 0;
        if (!plan_.GetShitu(slot, type, typeId, name, menseki, detail) || type != 0) continue;
        if (modKakukaiHeimenzu::UnpackShituData(detail).Common.ShituYoutoID.Int() == shituYoutoId) return true;
    }
    // The stored floors count too, the floor shown included: a use its rooms
    // had when it was last written is still in use there.
    WorkFileHandle file(App().WorkDir + "HEIMENZ1.WK$", true);
    for (const PlanFloorEntry& f : Floors) {
        if (!ValidFloor(f.FloorID)) continue;
        for (int n = 0; n < HeimenzuRecords::RoomsPerFloor; ++n) {
            ShituRecord r;
            GetRecord(file, HeimenzuRecords::Shitu(f.FloorID, n), r);
            if (r.ShituNo.Int() == 0) break;
            if (r.ShituType.Int() == 0 && r.KuucyouShitu.ShituYoutoID.Int() == shituYoutoId) return true;
        }
    }
    return false;
}

// The floor shown is answered from the model, edits included; another floor is read into a
// temporary model, leaving plan_ alone. A failed read throws, which keeps it apart from the 0
// given for a floor ID out of range.
int16_t PlanEditorModel::GetMinTypeID(int16_t floorId, int16_t shituType)
{
    if (floorId == CurrentFloorID()) return plan_.GetMinTypeID(shituType);
    if (!ValidFloor(floorId)) return 0;
    clsHeimenzuDrawObject other;
    std::string message;
    if (other.ReadHeimenzu(floorId, message) != HeimenzuReadResult::Ok) throw VrkError(message);
    return other.GetMinTypeID(shituType);
}

void PlanEditorModel::EditObjectDelete()
{
    // The rooms beside the deleted walls lose their settings: the question names them.
    ClearRoomNote();
    const std::vector<SetRoom> cleared = RoomsBesideSelectedLines(plan_);
    const std::vector<ShituYoutoItem> uses = cleared.empty() ? std::vector<ShituYoutoItem>{} : ReadShituYoutoItems();
    if (MsgBox(DeleteSelectionQuestion(cleared, uses), vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2,
               kCaption) != vb::vbYes)
        return;
    // Taken before the deletion, because the note further down compares the rooms' settings before
    // and after it.
    const std::vector<SetRoom> before = SetRoomsOf(plan_);
    {
        BusyCursor busy;
        plan_.DeleteSelectObject(canvas_);
        view_->Redraw();
        RefreshDeleteEnabled();
    }
    // And afterwards where each setting went, as the room dialog will show it.
    const std::string note = MovedSettingsNote(before, SetRoomsOf(plan_), uses);
    if (!note.empty()) ShowRoomNote(note);
}

// The old tool receives -2 before the new one receives -1, both while editClass_ still holds the
// old mode; the view is told last. Choosing the current mode again does nothing, so a tool is not
// restarted.
void PlanEditorModel::SetEditObjectClass(int16_t mode)
{
    const int16_t old = editClass_;
    if (mode == old) return;
    SendToTool(old, 0, 0, 0, -2);
    SendToTool(mode, 0, 0, 0, -1);
    editClass_ = mode;
    view_->EditModeChanged(old, mode);
}

// Accepts steps 0 to 3 and ignores others. The view is notified even when the step is unchanged.
void PlanEditorModel::SetScaleIndex(int16_t step)
{
    if (step < 0 || step > 3) return;
    scaleIndex_ = step;
    view_->ScaleChanged(step);
}


void PlanEditorModel::SetZoomInEnabled(bool enabled)
{
    view_->SetZoomInEnabled(enabled);
}

void PlanEditorModel::SetZoomOutEnabled(bool enabled)
{
    view_->SetZoomOutEnabled(enabled);
}

void PlanEditorModel::RefreshDeleteEnabled()
{
    view_->SetDeleteEnabled(DeleteEnabled());
}

// Relies on the unit types cached by LoadPlans; an invalid plan or floor gives the empty default.
ShituKeitouDefault PlanEditorModel::GetDefaultShituKeitou(int plan, int floorId) const
{
    if (!ValidPlan(plan) || !ValidFloor(floorId)) return {};
    return DefaultShituKeitou(plan, floorId, DefaultUnitTypes[static_cast<size_t>(plan - 1)]);
}

ShituKeitouDefault ShituKeitouOf(const KuucyouShituPlan& part)
{
    // The values are positional, so their order must match the member order of ShituKeitouDefault.
    // SetShituKeitou is the inverse and has to cover the same five fields.
    return {static_cast<int16_t>(part.KuucyoukiKeitouFloorID.Int()), static_cast<int16_t>(part.KuucyoukiKeitouID.Int()),
            static_cast<int16_t>(part.BunsankiKeishikiID.Int()), static_cast<int16_t>(part.GaicyoukiKeitouFloorID.Int()),
            static_cast<int16_t>(part.GaicyoukiKeitouID.Int())};
}

void SetShituKeitou(KuucyouShituPlan& part, const ShituKeitouDefault& k)
{
    part.KuucyoukiKeitouFloorID.SetInt(k.KuucyoukiKeitouFloorID);
    part.KuucyoukiKeitouID.SetInt(k.KuucyoukiKeitouID);
    part.BunsankiKeishikiID.SetInt(k.BunsankiKeishikiID);
    part.GaicyoukiKeitouFloorID.SetInt(k.GaicyoukiKeitouFloorID);
    part.GaicyoukiKeitouID.SetInt(k.GaicyoukiKeitouID);
}

// Entry 0 belongs to system number 1 and entry 1 to number 2, which is how DefaultShituKeitou
// looks them up. A plan that is out of range or does not exist gives two zeros.
std::array<int16_t, 2> SchemeUnitTypes(int plan)
{
    std::array<int16_t, 2> types{};
    if (plan < 1 || plan > 3 || !ExistsPlan(plan)) return types;
    WorkFileHandle file(PlanFile("SYSTEM.WK", plan), true);
    for (int s = 0; s < 2; ++s) {
        KuucyouSystemRecord r;
        GetRecord(file, SystemRecords::KuucyouMain + s, r);
        types[static_cast<size_t>(s)] = static_cast<int16_t>(r.BunsankiToritukeKeishiki.Int());
    }
    return types;
}

// Chooses the first valid system on the floor whose KuucyoukiKubun is below 3. If that is 2, it
// adds the unit type and the first system of kind 3, searching from the start of the list again.
// With IDs 1, 2, 3 of kinds 3, 2, 3 the result is system 2 with outdoor-air system 1. If nothing
// qualifies, the default is returned unchanged.
ShituKeitouDefault DefaultShituKeitou(int plan, int floorId, const std::array<int16_t, 2>& unitTypes)
{
    ShituKeitouDefault d;
    if (plan < 1 || plan > 3 || floorId < 0 || floorId > kMaxFloorID) return d;
    WorkFileHandle file(PlanFile("KEITOU.WK", plan), true);
    // The floor's systems that a list would offer, in slot order.
    std::vector<KeitouRecord> systems;
    for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
        KeitouRecord r;
        GetRecord(file, SystemRecords::Keitou(floorId, k), r);
        // Number 0 ends the list, whereas an invalid system is merely passed over and the search
        // continues.
        if (r.KeitouID.Int() == 0) break;
        if (IsValidKeitou(r)) systems.push_back(r);
    }
    for (const KeitouRecord& r : systems) {
        // Outdoor-air units and heat exchangers are no room's system: the room
        // dialog never offers them as one.
        if (r.KuucyoukiKubun.Int() >= 3) continue;
        d.KuucyoukiKeitouFloorID = static_cast<int16_t>(floorId);
        d.KuucyoukiKeitouID = static_cast<int16_t>(r.KeitouID.Int());
        if (r.KuucyoukiKubun.Int() != 2) break;
        // NetugenSystemNo counts from 1, so number 2 reads unitTypes[1]; only 1 and 2 have an
        // entry.
        d.BunsankiKeishikiID = unitTypes[static_cast<size_t>(r.NetugenSystemNo.Int() - 1)];
        for (const KeitouRecord& o : systems) {
            if (o.KuucyoukiKubun.Int() != 3) continue;
            d.GaicyoukiKeitouFloorID = static_cast<int16_t>(floorId);
            d.GaicyoukiKeitouID = static_cast<int16_t>(o.KeitouID.Int());
            break;
        }
        break;
    }
    return d;
}

// Removes a room and, if it was a numbered machine room, points whatever referred to it at the
// lowest-numbered one left on the floor. The references are changed directly in the files of all
// existing plans, without waiting for SaveFloorPlan.
void PlanEditorModel::RemoveKikaishitu(int16_t slot)
{
    int16_t type = 0, removed = 0;
    std::string name, detail;
    double menseki = 0;
    if (!plan_.GetShitu(slot, type, removed, name, menseki, detail)) return;
    plan_.SetShitu(canvas_, slot, -1, 0, "", -1, "");
    // Only a numbered machine room has anything pointing at it: a cell that
    // reads as none must never be moved into a room.
    if (type != 1 || removed <= 0) return;
    // Asked for only after the room has been taken out of the model; earlier, the answer could be
    // the very number being removed.
    const int16_t replacement = plan_.GetMinTypeID(1);
    const int16_t floorId = CurrentFloorID();
    for (int p = 1; p <= 3; ++p) {
        if (!ExistsPlan(p)) continue;
        {
            WorkFileHandle file = OpenForUpdate(PlanFile("KEITOU.WK", p));
            for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
                KeitouRecord r;
                GetRecord(file, SystemRecords::Keitou(floorId, k), r);
                if (r.KeitouID.Int() == 0) break;
                if (!IsValidKeitou(r) || heimenzucells::CellNumber(r.KikaishituNo) != removed) continue;
                heimenzucells::SetCellNumber(r.KikaishituNo, replacement);
                PutRecord(file, SystemRecords::Keitou(floorId, k), r);
            }
        }
        WorkFileHandle file = OpenForUpdate(PlanFile("HEIMENZ4.WK", p));
        HeimenzuFloorRecord r;
        GetRecord(file, HeimenzuRecords::Floor(floorId), r);
        // Each of the floor's four cells is compared separately. With room 1 removed and 2 as
        // replacement, cells 1, 2, 3, 1 become 2, 2, 3, 2.
        for (int s = 0; s < 2; ++s)
            for (int h = 0; h < 2; ++h)
                if (heimenzucells::KikaishituNo(r, s, h) == removed) heimenzucells::SetKikaishituNo(r, s, h, replacement);
        PutRecord(file, HeimenzuRecords::Floor(floorId), r);
    }
}

// Down means a higher index in Floors. The change goes through the view, and SelectedFloor is not
// set here. At either end, or with an empty list, nothing happens.
void PlanEditorModel::StepFloor(bool down)
{
    const int last = static_cast<int>(Floors.size()) - 1;
    if (down) {
        if (SelectedFloor >= last) return;
        view_->SelectFloor(SelectedFloor + 1);
    } else {
        if (SelectedFloor <= 0 || SelectedFloor > last) return;
        view_->SelectFloor(SelectedFloor - 1);
    }
}

std::string PlanEditorModel::DragSizeText(int64_t dx, int64_t dy)
{
    // Signs are dropped, so the drag direction does not matter: -3640 and 2730 give "3.6 x 2.7".
    // The 64-bit parameters let even the lowest 32-bit value from ShowDragSize be negated without
    // overflow.
    return FormatNumber(static_cast<double>(std::llabs(dx)) / 1000, "0.0") + " x " +
           FormatNumber(static_cast<double>(std::llabs(dy)) / 1000, "0.0");
}

void PlanEditorModel::ShowDragSize(int32_t dx, int32_t dy)
{
    view_->SetStatusText(DragSizeText(dx, dy));
}

// Uses the same switch and index tests as LoadFloorPlan, so a reference equal to the floor shown
// is reported as none. The result tells the caller which of the two texts was set.
bool PlanEditorModel::ShowRefStatus()
{
    const bool drawn = RefDraw && RefFloorIndex != SelectedFloor && RefFloorIndex >= 0 &&
                       static_cast<size_t>(RefFloorIndex) < Floors.size();
    view_->SetStatusText(drawn ? "参照: " + Floors[static_cast<size_t>(RefFloorIndex)].Label : "参照: なし");
    return drawn;
}

bool PlanEditorModel::TextBoxEnterFits(double top, double height, double scaleTop, double scaleHeight)
{
    // Asks for twice the box height below its top, and touching the lower edge still fits. With
    // height 20 and a visible range of 0 to 140, a top of 100 fits and 101 does not.
    return top + 2 * height <= scaleTop + scaleHeight;
}

