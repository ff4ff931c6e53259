#pragma once
// The drawing tool palette "作図ツール": a small tool window owned by the
// main window beside the plan editor. It holds no plan data: every choice is
// written at once into the editor (PlanEditorServices). Three button groups
// are kept by hand: drawing tools, line types and room kinds; either one
// drawing tool or one room kind is down, and the room group may have none.
// Its close box only hides it; its place is kept under [HeimenzuTool].
#include "design/plans/HeimenzuOption.h"
#include "design/plans/PlanEditorServices.h"

#include "platform/qt/ClickLabel.h"

#include <QWidget>

#include <functional>

class QGroupBox;
class QRect;
class QToolButton;

class frmToolSakuzu : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "作図ツール";
    static constexpr const char* kSection = "HeimenzuTool";

    // Placed from the settings (LoadToolPosition); not yet shown.
    frmToolSakuzu(QWidget* owner, PlanEditorServices& editor);
    ~frmToolSakuzu() override;

    // The zoom buttons and the editor's "拡大(&I)" / "縮小(&O)": index 0 in,
    // 1 out; value false does nothing.
    void DrawScaleClick(int index, bool value);
    // Pressing a button from code acts as the user's press.
    void ClickSakuzu(int index);
    void ClickLine(int index);
    void ClickShitu(int index);
    // Line previews and room swatches from the display settings.
    void ApplyOption(const HeimenzuOption& option);
    // The editor keeps the delete button enabled while objects are selected.
    void SetDeleteEnabled(bool enabled);
    // "作図ツールウィンドウ(&S)": shown again where it was.
    void ShowTool();
    // The editor's close: the place is saved and the palette closes for good.
    void Unload();

    void LoadToolPosition();
    void SaveToolPosition();
    // Without a remembered place: beside the drawing (screen rectangle), not over it.
    void PlaceBeside(const QRect& drawing);

    // Alt gives the focus to the editor: the editor's window activates
    // itself and takes the Alt press.
    std::function<void()> FocusEditor;

    QGroupBox* fraSakuzu = nullptr;
    QGroupBox* fraShitu = nullptr;
    QGroupBox* fraView = nullptr;
    QToolButton* rbnSakuzu[4] = {};
    QToolButton* rbnDelete = nullptr;
    QToolButton* rbnLine[3] = {};
    ClickLabel* picLine[3] = {};
    QToolButton* rbnShitu[6] = {};
    ColorSwatch* lblShitu[6] = {};
    QToolButton* rbnDrawScale[2] = {};
    QLabel* lblGridWidth = nullptr;
    QLabel* lblKenchiKankaku = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    // The group button just clicked, put down; true.
    static bool Pressed(QToolButton* button);
    static void Release(QToolButton* const* buttons, int count, QToolButton* except = nullptr);
    void OnSakuzu(int index);
    void OnLine(int index);
    void OnShitu(int index);
    void RefreshZoomButtons();

    PlanEditorServices& editor_;
    QWidget* owner_;
    bool unloading_ = false;
    bool saved_ = false;
    bool placeSaved_ = false;  // a place was remembered in the settings
};

// The editor's "apply the settings to the palette".
void ApplyOptionToTool(const HeimenzuOption& option, frmToolSakuzu& tool);
