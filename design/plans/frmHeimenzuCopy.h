#pragma once
// The floor copy dialog "平面図の複写" and the reference floor dialog
// "平面図の参照", with the editor's two commands that fill, show and read
// them. Both centre on the owner; the close box acts as ｷｬﾝｾﾙ.
#include "design/plans/HeimenzuCopy.h"
#include "design/plans/PlanEditorModel.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
struct HeimenzuOption;

class frmHeimenzuCopy : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "平面図の複写";
    static constexpr const char* kAskMessage = kCopyAskMessage;

    explicit frmHeimenzuCopy(QWidget* owner = nullptr);
    // The floor shown as the source; every other entry, then "(All)", as destinations.
    void Fill(const std::vector<PlanFloorEntry>& floors, int shownIndex);
    // The FloorID of the destination chosen, kAllFloors for "(All)".
    int16_t DestFloorID() const;

    // The question OK asks for a destination; kAskMessage when not set. It may
    // raise VrkError, which is shown and keeps the dialog open.
    std::function<std::string(int16_t destFloorId)> Question;

    bool ReturnValue = false;
    QLabel* lblSourceFloor = nullptr;
    QComboBox* cmbDestFloor = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

class frmHeimenzuRef : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "平面図の参照";

    explicit frmHeimenzuRef(QWidget* owner = nullptr);
    void Fill(const std::vector<PlanFloorEntry>& floors, int shownIndex, bool refDraw);
    int16_t RefFloorID() const;
    bool RefDraw() const;

    bool ReturnValue = false;
    QCheckBox* chkRefDraw = nullptr;
    QComboBox* cmbRefFloor = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The editor's copy command: the dialog, then (after its question was
// answered Yes) repaint and the copy. A work-file failure is shown here, once.
// True when the copy ran to its end.
bool HeimenzuCopyCommand(QWidget* owner, PlanEditorModel& editor, clsHeimenzuDrawObject& shown, PlanCanvas& canvas,
                         const HeimenzuOption& option, const std::function<void()>& repaint = {});

// The editor's reference command: after OK the editor's RefDraw and
// RefFloorIndex take the dialog's choice and true is answered; the editor then
// reads the reference floor (when switched on) and redraws.
bool HeimenzuRefCommand(QWidget* owner, PlanEditorModel& editor);
