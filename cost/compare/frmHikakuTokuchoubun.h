#pragma once
// The memo dialog: one free text per plan, the remarks or the main-equipment
// text (MemoTexts), edited in a box of 44.5 half-width columns by 10.5 lines
// with a bar under the last line the printed page holds.
#include "cost/compare/MemoTexts.h"

#include <QDialog>

#include <array>

class QComboBox;
class QFrame;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class frmHikakuTokuchoubun : public QDialog {
    Q_OBJECT
public:
    explicit frmHikakuTokuchoubun(QWidget* parent = nullptr);
    ~frmHikakuTokuchoubun() override;

    // 0 main equipment, 1 remarks; set before the first plan is chosen.
    void SetDialogMode(int mode);
    // Chooses the plan's entry as the owner does before showing the dialog.
    void SelectPlan(int plan);
    int ShownPlan() const { return shownPlan_; }
    const MemoTexts& Texts() const { return texts_; }

    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdInit = nullptr;
    QComboBox* cmbPlan = nullptr;
    std::array<QToolButton*, 2> cmdArrow = {};
    QPlainTextEdit* txtMemo = nullptr;
    QFrame* picLine = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlanClick(int index);
    void KeepShownText();
    void Ok();
    void Init();
    void SetArrowButtons();
    void PlaceLineMarker();
    int FirstVisibleLine() const;

    MemoTexts texts_;
    int shownPlan_ = -1;
    int lastFirstLine_ = -1;
    QString shownText_;  // the box's text as last filled, to tell an edit
};
