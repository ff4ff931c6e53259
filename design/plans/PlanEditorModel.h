#pragma once
// The plan editor's services without its window: the members its dialogs
// and palette call (PlanEditorServices) and the editor's own smaller
// services (default system of a new air-conditioned room, removing a machine
// room, floor stepping, the status texts, the text box's Enter rule). The
// window owns the plan model and canvas, fills the floor list, and shows
// what these ask for through PlanEditorView. Plain C++.
#include "design/plans/PlanEditorServices.h"
#include "design/plans/clsHeimenzuDrawObject.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

class PlanEditorModel : public PlanEditorServices {
public:
    static constexpr const char* kCaption = "各階平面図";

    PlanEditorModel(clsHeimenzuDrawObject& plan, PlanCanvas& canvas, PlanEditorView* view = nullptr);
    PlanEditorModel(const PlanEditorModel&) = delete;
    PlanEditorModel& operator=(const PlanEditorModel&) = delete;

    // ---- the editor's state ----
    std::vector<PlanFloorEntry> Floors;  // entry 0 the roof
    int SelectedFloor = -1;              // the floor shown; -1 none
    bool RefDraw = false;                // reference floor switched on
    int RefFloorIndex = 0;               // its entry
    // Per plan 1 to 3 ([0] to [2]), main [0] / sub [1]: the scheme's default unit type.
    std::array<std::array<int16_t, 2>, 3> DefaultUnitTypes{};

    // The roof "RF", then the floor groups with their storey ranges; the
    // last entry selected (without a floor change).
    void LoadFloors();
    // The default unit types of the existing plans, and the lowest existing
    // plan as the current plan.
    void LoadPlans();

    // ---- PlanEditorServices ----
    int16_t CurrentPlanNum() const override { return planNum_; }
    void SetCurrentPlanNum(int16_t plan) override { planNum_ = plan; }
    int16_t CurrentFloorID() const override;
    // Numbers outside plan 1-3, FloorID 0-20 or system 1-10 change nothing.
    void DeleteKeitou(int16_t plan, int16_t floorId, int16_t keitouId) override;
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

private:
    clsHeimenzuDrawObject& plan_;
    PlanCanvas& canvas_;
    PlanEditorView* view_;
    PlanEditorView noView_;
    int16_t planNum_ = 1;
    int16_t editClass_ = 0;
    int16_t editType_ = 0;
    int16_t scaleIndex_ = 0;
};

// Brings the wall lengths in the details of the model's air-conditioned
// rooms up to date with the model's own geometry.
void RecalcHekiNagasa(clsHeimenzuDrawObject& model, PlanCanvas& canvas);
