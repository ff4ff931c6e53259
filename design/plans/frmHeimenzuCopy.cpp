/*
 * Asks for a destination floor or a reference floor in a modal dialog and carries the answer into
 * the plan editor. Each command creates its dialog, places it, fills it from the editor's floor
 * list and runs it, then reads the result only if ReturnValue is true. The combo boxes leave out
 * the floor shown, so a choice travels as the FloorID in the item data, not as a list position.
 * Failures raised as VrkError while asking or copying end in a message box.
 */
#include "design/plans/frmHeimenzuCopy.h"

#include "base/VrkError.h"
#include "core/modUtilitiesSettings.h"
#include "design/plans/HeimenzuCopy.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/modWindowPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using dialogunits::Q;
using dialogunits::TwipsRect;

namespace {

// Sizes are in twips and become a fixed pixel size. CustomizeWindowHint limits the title bar to
// the buttons named here.
void SetUpDialog(QDialog* dlg, const char* name, const char* caption, int width, int height)
{
    dlg->setObjectName(QString::fromLatin1(name));
    dlg->setWindowTitle(Q(caption));
    dlg->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    dlg->setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    dlg->setFixedSize(TwipsRect(0, 0, width, height).size());
}

// The dialog is the button's parent and so deletes it.
QPushButton* MakeButton(QDialog* dlg, const char* name, const char* caption, QRect rect)
{
    auto* b = new QPushButton(Q(caption), dlg);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(rect);
    return b;
}

// Every entry but the floor shown, in list order, FloorID as item data.
void FillOtherFloors(QComboBox* box, const std::vector<PlanFloorEntry>& floors, int shownIndex)
{
    // With floors 0, 1 and 2 and floor 1 shown, the box holds floors 0 and 2 at positions 0 and 1.
    // An index outside the list, such as -1, leaves no floor out.
    box->clear();
    for (size_t i = 0; i < floors.size(); ++i)
        if (static_cast<int>(i) != shownIndex) box->addItem(Q(floors[i].Label), static_cast<int>(floors[i].FloorID));
}

// Centred on the owner and kept inside the work area.
void Place(QDialog* dlg, QWidget* owner)
{
    // Centring can push the dialog over the screen edge, so the fit comes second.
    CenterForm(dlg, owner ? owner->window() : nullptr);
    FitFormToWorkArea(dlg);
}

}  // namespace

frmHeimenzuCopy::frmHeimenzuCopy(QWidget* owner) : QDialog(owner)
{
    SetUpDialog(this, "frmHeimenzuCopy", kCaption, 4110, 1800);
    auto* source = new QLabel(Q("複写元フロア:"), this);
    source->setGeometry(TwipsRect(180, 210, 1320, 270));
    lblSourceFloor = new QLabel(this);
    lblSourceFloor->setObjectName(QStringLiteral("lblSourceFloor"));
    lblSourceFloor->setGeometry(TwipsRect(1560, 210, 2340, 270));
    auto* dest = new QLabel(Q("複写先フロア:"), this);
    dest->setGeometry(TwipsRect(180, 660, 1320, 270));
    cmbDestFloor = new QComboBox(this);
    cmbDestFloor->setObjectName(QStringLiteral("cmbDestFloor"));
    cmbDestFloor->setGeometry(TwipsRect(1560, 600, 2340, 330));
    cmdOk = MakeButton(this, "cmdOk", "OK", TwipsRect(960, 1200, 1320, 390));
    cmdOk->setDefault(true);
    cmdCancel = MakeButton(this, "cmdCancel", "ｷｬﾝｾﾙ", TwipsRect(2400, 1200, 1320, 390));
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // The question is made at the click, for the destination selected at that moment.
        std::string question = kAskMessage;
        try {
            if (Question) question = Question(DestFloorID());
        } catch (const VrkError& e) {
            MsgBox(e.what(), vb::vbCritical, kCaption);
            return;
        }
        // No is the default button. Any answer but Yes leaves the dialog open for another choice.
        if (MsgBox(question, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, kCaption) != vb::vbYes)
            return;
        ReturnValue = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel, Escape and the close box all end in rejected, so ReturnValue is false after each of
    // them.
    connect(this, &QDialog::rejected, this, [this] { ReturnValue = false; });
}

void frmHeimenzuCopy::Fill(const std::vector<PlanFloorEntry>& floors, int shownIndex)
{
    // A shownIndex outside the list leaves the source label empty.
    const bool shown = shownIndex >= 0 && static_cast<size_t>(shownIndex) < floors.size();
    lblSourceFloor->setText(shown ? Q(floors[static_cast<size_t>(shownIndex)].Label) : QString());
    FillOtherFloors(cmbDestFloor, floors, shownIndex);
    cmbDestFloor->addItem(QStringLiteral("(All)"), static_cast<int>(kAllFloors));
    // "(All)" is added in any case, so there is an entry to select even when no other floor
    // exists.
    cmbDestFloor->setCurrentIndex(0);
}

int16_t frmHeimenzuCopy::DestFloorID() const
{
    // Without a selection the item data is empty and this gives 0, so the caller checks
    // currentIndex first.
    return static_cast<int16_t>(cmbDestFloor->currentData().toInt());
}

void frmHeimenzuCopy::closeEvent(QCloseEvent* event)
{
    // reject() itself hides the dialog and ends exec(), so the close event has nothing left to do.
    event->ignore();
    reject();
}

frmHeimenzuRef::frmHeimenzuRef(QWidget* owner) : QDialog(owner)
{
    SetUpDialog(this, "frmHeimenzuRef", kCaption, 4110, 1800);
    chkRefDraw = new QCheckBox(Q("参照平面図を表示する"), this);
    chkRefDraw->setObjectName(QStringLiteral("chkRefDraw"));
    chkRefDraw->setGeometry(TwipsRect(180, 180, 3600, 300));
    auto* label = new QLabel(Q("参照フロア:"), this);
    label->setGeometry(TwipsRect(180, 660, 1320, 270));
    cmbRefFloor = new QComboBox(this);
    cmbRefFloor->setObjectName(QStringLiteral("cmbRefFloor"));
    cmbRefFloor->setGeometry(TwipsRect(1560, 600, 2340, 330));
    cmdOk = MakeButton(this, "cmdOk", "OK", TwipsRect(960, 1200, 1320, 390));
    cmdOk->setDefault(true);
    cmdCancel = MakeButton(this, "cmdCancel", "ｷｬﾝｾﾙ", TwipsRect(2400, 1200, 1320, 390));
    // The floor can be chosen only while the reference plan is switched on.
    connect(chkRefDraw, &QCheckBox::toggled, cmbRefFloor, &QWidget::setEnabled);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        ReturnValue = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { ReturnValue = false; });
}

void frmHeimenzuRef::Fill(const std::vector<PlanFloorEntry>& floors, int shownIndex, bool refDraw)
{
    chkRefDraw->setChecked(refDraw);
    // Set directly as well, since toggled is not sent when setChecked leaves the state unchanged.
    cmbRefFloor->setEnabled(refDraw);
    FillOtherFloors(cmbRefFloor, floors, shownIndex);
    // The first entry, not the reference floor of the moment.
    cmbRefFloor->setCurrentIndex(0);
}

int16_t frmHeimenzuRef::RefFloorID() const
{
    return static_cast<int16_t>(cmbRefFloor->currentData().toInt());
}

bool frmHeimenzuRef::RefDraw() const
{
    return chkRefDraw->isChecked();
}

void frmHeimenzuRef::closeEvent(QCloseEvent* event)
{
    event->ignore();
    reject();
}

bool HeimenzuCopyCommand(QWidget* owner, PlanEditorModel& editor, clsHeimenzuDrawObject& shown, PlanCanvas& canvas,
                         const HeimenzuOption& option, const std::function<void()>& repaint)
{
    frmHeimenzuCopy dlg(owner);
    Place(&dlg, owner);
    dlg.Fill(editor.Floors, editor.SelectedFloor);
    // The rooms that will not keep their systems are named before OK is final.
    dlg.Question = [&](int16_t dest) { return FloorCopyQuestion(PlanFloorCopy(editor, shown, dest)); };
    dlg.exec();
    if (!dlg.ReturnValue || dlg.cmbDestFloor->currentIndex() < 0) return false;
    // Clears the traces of the dialog from the window before the copy starts.
    if (repaint) repaint();
    try {
        CopyHeimenzu(editor, shown, canvas, option, dlg.DestFloorID());
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, PlanEditorModel::kCaption);
        return false;
    }
    return true;
}

bool HeimenzuRefCommand(QWidget* owner, PlanEditorModel& editor)
{
    frmHeimenzuRef dlg(owner);
    Place(&dlg, owner);
    dlg.Fill(editor.Floors, editor.SelectedFloor, editor.RefDraw);
    dlg.exec();
    if (!dlg.ReturnValue) return false;
    editor.RefDraw = dlg.RefDraw();
    // With no other floor to choose from the list is empty, and RefFloorIndex stays as it was
    // while RefDraw is still taken over.
    if (dlg.cmbRefFloor->currentIndex() >= 0) {
        // Turns the chosen FloorID back into a position in Floors: with IDs 1, 2 and 3, choosing 3
        // gives index 2.
        std::vector<int32_t> itemData;
        for (const PlanFloorEntry& f : editor.Floors) itemData.push_back(f.FloorID);
        const int index = FindItemData(itemData, dlg.RefFloorID());
        if (index >= 0) editor.RefFloorIndex = index;
    }
    return true;
}
