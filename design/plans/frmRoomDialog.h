#pragma once
// What the four room dialogs of the plan editor share: modal over the main
// window with a public ReturnValue; shown with the top-left corner at the
// mouse, kept inside the work area; the close box acts as ｷｬﾝｾﾙ and the
// dialog stays loaded (only the editor deletes it); the plan tabs
// "プラン１"… keyed "Plan1"…, whose choice sets the editor's current plan.
#include <QDialog>
#include <QPoint>

#include <string>

class PlanEditorServices;
class QLineEdit;
class QPushButton;
class QTabBar;

class frmRoomDialog : public QDialog {
    Q_OBJECT
public:
    bool ReturnValue = false;

    // Places the dialog at the mouse, shows it modally and answers ReturnValue.
    // A file or master that cannot be read is reported here; the dialog is
    // then not shown and false is answered.
    bool Run(QPoint mouse);
    // ｷｬﾝｾﾙ, Esc and the close box: ReturnValue false, hidden, still loaded.
    void reject() override;

protected:
    frmRoomDialog(QWidget* owner, const char* name, const char* caption, int width, int height);
    // The showing's first work, before the dialog appears (it may raise VrkError).
    virtual void BeginShowing() = 0;
    // OK (after the dialog's own work) and ｷｬﾝｾﾙ end here.
    virtual void HideDialog();
    void closeEvent(QCloseEvent* event) override;
    // Esc cancels from every control, also from those that keep keys to themselves.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A tab per existing plan; the tab of the plan is selected without a signal.
    static void FillPlanTabs(QTabBar* tabs);
    // A plan's tab as it reads: "プラン１".
    static std::string PlanTabText(int plan);
    static int PlanOfTab(const QTabBar* tabs, int index);
    static int TabOfPlan(const QTabBar* tabs, int plan);
    // The name box: getting the focus puts the caret after the last character, nothing selected.
    static void CaretAtEndOnFocus(QLineEdit* box);
    // The error shown, titled with the dialog's caption.
    void ShowError(const std::string& text) const;

    QPushButton* MakeButton(const char* name, const char* caption, int left, int top, int width, int height);
};
