#pragma once
// The system diagram window "システム図": one plan's diagram at a time, its
// own (SYSTEMZU.WK<n>) or the standard one, with loading a picture file,
// paste, copy and the return to the standard diagram.
//
// Calling protocol: construct, SelectPlan(the caller's plan column), exec()
// (returns at once when the project has no plan), read EditFLG for each
// plan, delete. Every close the user asks for acts as "閉じる".
#include "design/systems/SystemZuModel.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmSystemZu : public QDialog {
    Q_OBJECT
public:
    explicit frmSystemZu(QWidget* owner = nullptr);

    // Chooses the entry of the plan (1 to 3); none when the list lacks it.
    void SelectPlan(int plan);
    // True when the stored diagram of the plan was written or deleted while open.
    bool EditFLG(int plan) const { return model_.EditFLG(plan); }
    // The diagram as shown (390 × 330).
    const QImage& Picture() const { return picture_; }

    QComboBox* cmbPlan = nullptr;
    QToolButton* cmdArrow[2] = {};
    QPushButton* cmdClose = nullptr;
    QLabel* picSystemZu = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuEditCopy = nullptr;
    QAction* mnuEditPaste = nullptr;
    QAction* mnuEditMasterInit = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void PlanChosen(int index);
    void SetArrowButtons();
    void ShowSystemZu();
    void SetPicture(const QImage& image);
    void EnableEditMenu();
    void EnableFileMenu();
    void Copy();
    void Paste();
    void LoadFile();
    void MasterInit();
    // Draws the image over the background at the top-left corner, cut at
    // the diagram's edge, and stores it as the plan's diagram.
    void StoreDiagram(const QImage& image);

    SystemZuModel model_;
    QImage picture_;
    bool closeAtActivation_ = false;
};
