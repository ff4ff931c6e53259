#pragma once
// The plan editor's services without its window: the members its dialogs
// and palette call (PlanEditorServices) and the editor's own smaller
// services (default system of a new air-conditioned room, removing a machine
// room, floor stepping, the status texts, the text box's Enter rule). The
// window owns the plan model and canvas, fills the floor list, and shows
// what these ask for through PlanEditorView. Plain C++.
#include "design/plans/FloorMends.h"
#include "design/plans/PlanEditorServices.h"
#include "design/plans/PlanView.h"
#include "design/plans/clsHeimenzuDrawObject.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ShituDialogHost;

// What the services ask of the editor's window; every hook does nothing by default.
class PlanEditorView {
public:
    virtual ~PlanEditorView() = default;
    // The plan window drawn again (without its own hourglass pointer).
    virtual void Redraw() {}
    // "削除(&D)" and the palette's delete button.
    virtual void SetDeleteEnabled(bool) {}
    virtual void SetStatusText(const std::string&) {}
    // The old edit mode ended and the new one started.
    virtual void EditModeChanged(int16_t /*oldMode*/, int16_t /*newMode*/) {}
    // The drawing surface re-sized for the zoom step and redrawn.
    virtual void ScaleChanged(int16_t /*step*/) {}
    virtual void SetZoomInEnabled(bool) {}
    virtual void SetZoomOutEnabled(bool) {}
    // The floor list's entry selected: the editor's floor change runs.
    virtual void SelectFloor(int /*index*/) {}
    // A point the tool refuses.
    virtual void Beep() {}
    // A band or drag preview moved over the picture: shown again without
    // drawing the plan.
    virtual void RepaintCanvas() {}
    // The text box's place, font, visibility or text changed (PlanEditorModel::TextBox).
    virtual void TextBoxChanged() {}
    // The room setting tool (mode 4), which lives with the room dialogs.
    virtual void EditObjectShitu(int16_t /*button*/, float /*x*/, float /*y*/, int16_t /*action*/) {}
};

// An entry of the editor's floor list.
struct PlanFloorEntry {
    std::string Label;
    int16_t FloorID = 0;
};

// The per-plan part a new air-conditioned room receives, in the order of
// the room's plan fields.
struct ShituKeitouDefault {
    int16_t KuucyoukiKeitouFloorID = 0;
    int16_t KuucyoukiKeitouID = 0;
    int16_t BunsankiKeishikiID = 0;
    int16_t GaicyoukiKeitouFloorID = 0;
    int16_t GaicyoukiKeitouID = 0;
    friend bool operator==(const ShituKeitouDefault&, const ShituKeitouDefault&) = default;
};

struct KuucyouShituPlan;
// A room's plan part's five system fields, and writing them back.
ShituKeitouDefault ShituKeitouOf(const KuucyouShituPlan& part);
void SetShituKeitou(KuucyouShituPlan& part, const ShituKeitouDefault& k);

// The default unit types of the plan's main [0] and sub [1] schemes.
std::array<int16_t, 2> SchemeUnitTypes(int plan);
// What a new air-conditioned room of the floor receives in the plan: the
// floor's first AC unit or distributed-unit system, and for distributed
// units the scheme's unit type and the floor's first outdoor-air unit.
ShituKeitouDefault DefaultShituKeitou(int plan, int floorId, const std::array<int16_t, 2>& unitTypes);

class PlanEditorModel : public PlanEditorServices {
public:
    static constexpr const char* kCaption = "各階平面図";
    // Asked after a floor whose rooms and lines contradict each other.
    static constexpr const char* kClearContradiction =
        "\r\n\r\nこの階の平面図をクリアして描き直しますか?\r\n"
        "「はい」: この階の室・線・文字を消します (閉じるか別の階を開いたときに保存されます)。\r\n"
        "「いいえ」: この階は何も変えません (この階に描いたものは保存されません)。";
    static constexpr const char* kEnclosedRooms =
        "他の室と壁を共有せずにその内側にある室があります。外側の室の面積と壁には含まれません。\r\n";

    PlanEditorModel(clsHeimenzuDrawObject& plan, PlanCanvas& canvas, PlanEditorView* view = nullptr);
    PlanEditorModel(const PlanEditorModel&) = delete;
    PlanEditorModel& operator=(const PlanEditorModel&) = delete;

    // ---- the editor's state ----
    std::vector<PlanFloorEntry> Floors;  // entry 0 the roof
    int SelectedFloor = -1;              // the floor shown; -1 none
    bool RefDraw = false;                // reference floor switched on
    int RefFloorIndex = 0;               // its entry
    int16_t HouiID = 1;                  // the drawing's orientation 1..8 (blank or 0 north)
    // The plan of the reference floor, as last read; null draws none.
    clsHeimenzuDrawObject* Reference = nullptr;
    // Per plan 1 to 3 ([0] to [2]), main [0] / sub [1]: the scheme's default unit type.
    std::array<std::array<int16_t, 2>, 3> DefaultUnitTypes{};

    // The roof "RF", then the floor groups with their storey ranges; the
    // last entry selected (without a floor change).
    void LoadFloors();
    // The default unit types of the existing plans, and the lowest existing
    // plan as the current plan.
    void LoadPlans();
    // The window's load: floors, orientation, plans; the last floor shown,
    // the reference floor on (itself, until the first floor is read).
    void Load();

    // ---- floors ----
    // Reads the floor into the plan shown (unless refOnly), then the
    // reference floor into Reference. A read failure is shown; a floor that
    // could not be read for I/O is never written back. Rooms whose stored
    // area or walls are not those of their outlines are named, and the user
    // asked whether the save may bring them up to the drawing.
    void LoadFloorPlan(int16_t floorId, bool refOnly);
    // The plan shown written as the floor shown when the user changed it,
    // cleared it, or let its rooms be brought up to the drawing: each room's
    // area and walls refreshed from its outline first (a room whose stored
    // values the user kept keeps them while its outline stands). A floor
    // only looked at is not written. Raises VrkError when the write fails;
    // does nothing for a floor whose read failed. A room drawn inside
    // another without a shared wall is then named in one warning.
    void SaveFloorPlan();
    // The floor change of the list: the floor shown saved, the new one and
    // its reference floor read. False (and nothing changed) when the floor
    // shown could not be written; the message has been shown.
    bool ChangeFloor(int index);
    bool ShownFloorUnreadable() const { return unreadable_; }
    // "平面図のクリア(&L)": asks, then empties the plan shown; true when it did.
    bool ClearPlan();

    // ---- PlanEditorServices ----
    int16_t CurrentPlanNum() const override { return planNum_; }
    void SetCurrentPlanNum(int16_t plan) override { planNum_ = plan; }
    int16_t CurrentFloorID() const override;
    // Numbers outside plan 1-3, FloorID 0-20 or system 1-10 change nothing.
    void DeleteKeitou(int16_t plan, int16_t floorId, int16_t keitouId) override;
    // The floor shown as drawn, the other floors as stored.
    std::vector<std::string> KeitouRooms(int16_t plan, int16_t floorId, int16_t keitouId) override;
    bool IsUsedShituYouto(int16_t shituYoutoId) override;
    // Another floor is read from the work files; its read failure raises VrkError.
    int16_t GetMinTypeID(int16_t floorId, int16_t shituType) override;
    void EditObjectDelete() override;
    int16_t EditObjectClass() const override { return editClass_; }
    void SetEditObjectClass(int16_t mode) override;
    int16_t EditObjectType() const { return editType_; }
    void SetEditObjectType(int16_t type) override { editType_ = type; }
    int16_t ScaleIndex() const override { return scaleIndex_; }
    void SetScaleIndex(int16_t step) override;
    void SetZoomInEnabled(bool enabled) override;
    void SetZoomOutEnabled(bool enabled) override;

    // ---- the editor's own services ----
    bool DeleteEnabled() const { return plan_.SelectObjCount != 0; }
    void RefreshDeleteEnabled();
    ShituKeitouDefault GetDefaultShituKeitou(int plan, int floorId) const;
    // Unsets the machine room in the slot and moves what stood in it, in
    // every existing plan, to the floor's remaining machine room with the
    // smallest number (none: 0).
    void RemoveKikaishitu(int16_t slot);
    // updnFloor: down selects the next entry, up the previous one; nothing at either end.
    void StepFloor(bool down);
    // "12.5 x 3.0" for a drag of 12,500 by 3,000 mm; shown on the status panel.
    void ShowDragSize(int32_t dx, int32_t dy);
    static std::string DragSizeText(int64_t dx, int64_t dy);
    // "参照: " and the reference floor's label when it is drawn (true), else "参照: なし".
    bool ShowRefStatus();
    // Enter in the text box opens the next line only when that line still
    // lies inside the visible drawing area.
    static bool TextBoxEnterFits(double top, double height, double scaleTop, double scaleHeight);

    // ---- the tools ----
    // Actions: 0 press, 1 move, 2 release, 3 click, 4 Esc, 5 before and
    // 6 after a redraw, -1 mode begin, -2 mode end. Button 1 left, 2 right.
    // Coordinates are canvas millimetres as the pointer gives them.
    struct Band {
        float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    };
    struct Drag {
        bool Active = false;
        float StartX = 0, StartY = 0, LastX = 0, LastY = 0;
    };
    // The in-place text box of the text tool: top-left corner and height in mm.
    struct TextBoxState {
        bool Visible = false;
        double Left = 0, Top = 0, Height = 0;
        std::string Text;  // UTF-8
        PlanTextFont Font;
    };
    bool EditObjectActive = false;  // a line, rectangle or band in progress
    Band RubberBand;
    Drag DragState;
    TextBoxState TextBox;
    // The canvas as the window last sized it, and the snap interval.
    PlanView::Viewport View;
    int32_t KenchiKankaku = 1000;
    int32_t SnapToGrid(int32_t value) const { return PlanView::SnapToGrid(value, KenchiKankaku); }

    // Routes an action to the tool of the mode; mode 0 drops it.
    void EditObject(int16_t button, float x, float y, int16_t action);
    // The line tool (rectangle false) and the rectangle tool.
    void EditObjectBand(bool rectangle, int16_t button, float x, float y, int16_t action);
    void EditObjectText(int16_t button, float x, float y, int16_t action);
    void EditObjectSelect(int16_t button, float x, float y, int16_t action);
    // The room-setting tool: on a release over a room, removes its setting
    // (type -1, after asking) or opens the dialog of its type (an unset
    // room: the palette's type) through the host; the room is highlighted
    // while the question or dialog is open.
    void EditObjectShitu(ShituDialogHost& host, int16_t button, float x, float y, int16_t action);
    // The status line's word of where room settings went after a wall edit
    // or deletion belongs to that moment: the next press in the plan (the
    // room set again, or any other edit) or the window's closing clears it,
    // unless a later word took its place.
    void ClearRoomNote();
    // Enter and Esc in the text box.
    void TextBoxEnter();
    void TextBoxEscape() { EditObjectText(0, 0, 0, 4); }

private:
    void SendToTool(int16_t mode, int16_t button, float x, float y, int16_t action);
    void ShowRoomNote(const std::string& note);
    void ShowToolStatus(float x, float y);
    void ToggleBand(bool rectangle, bool dotted);
    void DrawLineBand(float x, float y);
    // The second press of the line and the rectangle tool: draws the band.
    void LinePress(float x, float y);
    void RectPress(float x, float y);
    void EndDrag();
    // The pointer kept where the selection's box stays inside the view.
    void ClampDrag(float& x, float& y) const;

    clsHeimenzuDrawObject& plan_;
    PlanCanvas& canvas_;
    PlanEditorView* view_;
    PlanEditorView noView_;
    int16_t planNum_ = 1;
    int16_t editClass_ = 0;
    int16_t editType_ = 0;
    int16_t scaleIndex_ = 0;
    bool unreadable_ = false;
    // The floor shown as read (none: a floor to write at its save whatever
    // it holds, as a cleared one), whether its rooms may be brought up to
    // the drawing, and the rooms whose stored values the user kept.
    std::optional<HeimenzuFloorRecords> asRead_;
    bool mendTaken_ = false;
    std::map<int16_t, KeptRoom> kept_;
    // The floors whose rooms the user chose to keep as stored: not asked again while the editor is open.
    std::set<int16_t> declined_;
    // The floor shown as read, and its stored rooms' values against their outlines.
    void TakeFloorAsRead(int16_t floorId);
    // Offsets in mm the drag may take, from the selection's box and the view.
    double dragMinX_ = 0, dragMaxX_ = 0, dragMinY_ = 0, dragMaxY_ = 0;
    bool dragBounded_ = false;
    std::string roomNote_;  // the word ShowRoomNote put on the status line
};


