#pragma once
// The floor plans "各階平面図" (work item F04): one floor at a time on a
// scrolled, zoomed canvas with grid and compass, the reference floor's walls
// underneath, and the drawing tools. The window only shows PlanEditorModel
// and hands it the canvas's pointer and key actions; the picture is kept as
// an image that painting copies, so bands and drag previews never redraw it.
#include "design/plans/HeimenzuOption.h"
#include "design/plans/PlanCanvasQt.h"
#include "design/plans/PlanEditorModel.h"
#include "design/plans/ShituSettings.h"
#include "design/plans/clsHeimenzuDrawObject.h"
#include "design/plans/frmRoomDialogs.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QToolButton;
class QWheelEvent;
class frmRoomAssign;
class frmToolSakuzu;

// A table editor the plan editor opens ("室用途", "系統"): shows it modally over
// the owner; true once it has closed. They live in design/rooms, which builds
// on this folder, so the program hands them in at start-up; none opens without.
using PlanTableEditor = std::function<bool(QWidget* owner, PlanEditorServices& editor)>;
void SetPlanTableEditors(PlanTableEditor shituYouto, PlanTableEditor keitou);

class frmKakukaiHeimenzu : public QWidget, private PlanEditorView, private ShituDialogHost {
    Q_OBJECT
public:
    // Loads the window: floors, plans and settings; the plan is read at the first showing.
    explicit frmKakukaiHeimenzu(QWidget* parent = nullptr);
    ~frmKakukaiHeimenzu() override;

    PlanEditorModel& Model() { return model_; }
    PlanEditorServices& Services() { return model_; }
    // The room dialogs the room-setting mode fills and shows.
    RoomDialogs& RoomSettingDialogs() { return roomDialogs_; }
    const clsHeimenzuDrawObject& Plan() const { return plan_; }
    const PlanCanvasQt& Canvas() const { return canvas_; }

    // The redraw: background, grid, compass, reference floor, plan.
    void DrawObject(bool mousePointer);
    // Sizes canvas and scroll bars for the window and the zoom step.
    void ResizeDrawArea();
    // The canvas pixel of a plan point (mm), as the pointer would give it.
    QPoint PixelOf(double x, double y) const;
    // Redraws and repaints since the window opened (the plan drawn anew,
    // the picture only shown again).
    int DrawCount() const { return drawCount_; }
    int RepaintCount() const { return repaintCount_; }
    int BeepCount() const { return beepCount_; }

    // The commands.
    void mnuEditClear_Click();
    void mnuEditRef_Click();
    void mnuEditCopy_Click();
    void mnuViewZoom_Click(bool in);
    void mnuOptionOption_Click();
    // The tool palette, from the first activation until the window closes.
    frmToolSakuzu* Tool() const;

    QWidget* pnlToolBar = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdOption = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdShituYouto = nullptr;
    QPushButton* cmdKeitou = nullptr;
    QLabel* pnlDrawPoint = nullptr;
    QLabel* pnlStatus = nullptr;
    QComboBox* cmbFloor = nullptr;
    QWidget* updnFloor = nullptr;
    QToolButton* updnFloorUp = nullptr;
    QToolButton* updnFloorDown = nullptr;
    QWidget* picDraw = nullptr;
    QScrollBar* sclhDraw = nullptr;
    QScrollBar* sclvDraw = nullptr;
    QLineEdit* txtDrawText = nullptr;

    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuOption = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuEditDelete = nullptr;
    QAction* mnuEditClear = nullptr;
    QAction* mnuEditRef = nullptr;
    QAction* mnuEditCopy = nullptr;
    QAction* mnuEditShituYouto = nullptr;
    QAction* mnuEditKeitou = nullptr;
    QAction* mnuViewZoomIn = nullptr;
    QAction* mnuViewZoomOut = nullptr;
    QAction* mnuViewTool = nullptr;
    QAction* mnuOptionOption = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The room-setting mode and its dialogs.
    void EditObjectShitu(int16_t button, float x, float y, int16_t action) override;
    bool EditKuucyoushitu(int16_t slot) override;
    bool EditKikaishitu(int16_t slot) override;
    bool EditShaft(int16_t slot) override;
    bool EditOtherShitu(int16_t slot, int16_t type) override;
    bool EditNumberedShitu(frmRoomAssign& dlg, int16_t slot, int16_t ownType);

    // ---- PlanEditorView ----
    void Redraw() override { DrawObject(false); }
    void SetDeleteEnabled(bool on) override;
    void SetStatusText(const std::string& text) override;
    void ScaleChanged(int16_t step) override;
    void SetZoomInEnabled(bool on) override;
    void SetZoomOutEnabled(bool on) override;
    void SelectFloor(int index) override;
    void Beep() override;
    void RepaintCanvas() override;
    void TextBoxChanged() override;

    void BuildWindow();
    void BuildMenus();
    void FirstActivate();
    void FloorChosen(int index);
    void Scrolled();
    void CloseWindow();
    // The display settings to the plans and the redraw.
    void ApplyOption();
    // Runs a tool action; a failure of the plan model is shown.
    void Act(int16_t button, double x, double y, int16_t action);
    void CanvasMouse(QEvent* event);
    // Wheel: scrolls down and up, with Shift across; with Ctrl zooms.
    void CanvasWheel(QWheelEvent* event);
    void PlaceTextBox();

    clsHeimenzuDrawObject plan_;
    clsHeimenzuDrawObject reference_;
    PlanCanvasQt canvas_;
    PlanEditorModel model_;
    RoomDialogs roomDialogs_{model_, this};
    QPointer<frmToolSakuzu> tool_;
    HeimenzuOption option_;
    PlanDrawSettings settings_;
    bool firstActivate_ = true;
    bool unloaded_ = false;
    bool syncing_ = false;
    int drawCount_ = 0;
    int repaintCount_ = 0;
    // Where the pointer was released: a room dialog opens there.
    QPoint mouse_;
    int beepCount_ = 0;
    int wheelRest_ = 0;  // wheel turn short of a whole notch
};
