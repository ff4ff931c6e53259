/*
 * Builds the position dialog's controls and keeps them in step with a SecchiFloorModel. A click, a
 * choice in the floor list or a setter call changes the model first, and ShowModel then repaints
 * the controls from it, so the rules about what is allowed stay in the model. EditSecchiIchi is
 * the modal way through: it loads the allowed bits and the held position, runs the dialog and
 * copies the result out after OK. ReturnValue carries the answer and is set true only by the OK
 * handler.
 */
#include "design/systems/frmSecchiFloorDlg.h"

#include "core/modVrkUtilities.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/modWindowPlacement.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

using dialogunits::Q;
using dialogunits::TwipsRect;

// The table is read while the delegating arguments are evaluated, so a read error leaves before
// any widget exists.
frmSecchiFloorDlg::frmSecchiFloorDlg(QWidget* parent) : frmSecchiFloorDlg(ReadSystemFloorTable(), parent) {}

frmSecchiFloorDlg::frmSecchiFloorDlg(FloorTable table, QWidget* parent) : QDialog(parent), model_(std::move(table))
{
    Build();
    ShowModel();
}

// The handlers hang on clicked and activated, which Qt emits for the user's actions and not for
// setChecked or setCurrentIndex. ShowModel can therefore set the controls without calling back
// into the model.
void frmSecchiFloorDlg::Build()
{
    setObjectName(QStringLiteral("frmSecchiFloorDlg"));
    setWindowTitle(Q("設置位置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(TwipsRect(0, 0, 3420, 2250).size());
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));

    framKubun = new QFrame(this);
    framKubun->setObjectName(QStringLiteral("framKubun"));
    framKubun->setFrameShape(QFrame::Box);
    framKubun->setFrameShadow(QFrame::Sunken);
    framKubun->setGeometry(TwipsRect(120, 60, 3165, 555));
    auto* kubun = new QButtonGroup(this);
    const char* kubunText[2] = {"屋外", "屋内"};
    for (int i = 0; i < 2; ++i) {
        optKubun[i] = new QRadioButton(Q(kubunText[i]), framKubun);
        optKubun[i]->setObjectName(QStringLiteral("optKubun%1").arg(i));
        optKubun[i]->setGeometry(TwipsRect(240 + 1560 * i, 150, 1215, 270));
        kubun->addButton(optKubun[i], i + 1);
        // The model counts from 1 where the button array counts from 0: 屋外 is sent as 1 and 屋内 as
        // 2. ShowModel makes the same shift when it reads the value back.
        connect(optKubun[i], &QRadioButton::clicked, this, [this, i] {
            model_.ClickKubun(static_cast<int16_t>(i + 1));
            ShowModel();
        });
    }

    framFloar = new QFrame(this);
    framFloar->setObjectName(QStringLiteral("framFloar"));
    framFloar->setFrameShape(QFrame::Box);
    framFloar->setFrameShadow(QFrame::Sunken);
    framFloar->setGeometry(TwipsRect(120, 690, 3165, 915));
    auto* floorKind = new QButtonGroup(this);
    const char* floorText[2] = {"指定階", "各階"};
    for (int i = 0; i < 2; ++i) {
        optFloor[i] = new QRadioButton(Q(floorText[i]), framFloar);
        optFloor[i]->setObjectName(QStringLiteral("optFloor%1").arg(i));
        optFloor[i]->setGeometry(TwipsRect(240, 150 + 390 * i, 1095, 270));
        floorKind->addButton(optFloor[i], i + 1);
        connect(optFloor[i], &QRadioButton::clicked, this, [this, i] {
            model_.ClickFloorKind(static_cast<int16_t>(i + 1));
            ShowModel();
        });
    }
    cmbFloor = new SecchiFloorCombo(framFloar);
    cmbFloor->setObjectName(QStringLiteral("cmbFloor"));
    cmbFloor->setGeometry(TwipsRect(1440, 120, 1455, 330));
    cmbFloor->DropDown = [this] {
        model_.DropDownFloorList();
        ShowModel();
    };
    // The index is a position in the model's FloorList, which holds because ShowModel fills the
    // combo in that list's order. Sorting or filtering the combo alone would select the wrong
    // floor.
    connect(cmbFloor, &QComboBox::activated, this, [this](int index) {
        model_.SelectFloor(index);
        ShowModel();
    });

    cmdOK = new QPushButton(Q("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsRect(120, 1725, 1515, 375));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(Q("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(TwipsRect(1770, 1725, 1515, 375));
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // The model is asked again here, so accept() does not depend on the button's enabled state
        // being up to date.
        if (!model_.OkEnabled()) return;
        ReturnValue = true;
        accept();
    });
    // Escape reaches reject(), as Cancel does.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel, Escape and the close box all pass through reject() and end here, so a dialog that is
    // shown again after an OK does not report the earlier true.
    connect(this, &QDialog::rejected, this, [this] { ReturnValue = false; });
}

void frmSecchiFloorDlg::closeEvent(QCloseEvent* event)
{
    // The close box is Cancel: the dialog hides and stays for its caller.
    event->ignore();
    reject();
}

void frmSecchiFloorDlg::SetSecchiIchiBit(int16_t bits)
{
    model_.SetSecchiIchiBit(bits);
    ShowModel();
}

void frmSecchiFloorDlg::SetSecchiIchiID1(int16_t value)
{
    model_.SetSecchiIchiID1(value);
    ShowModel();
}

void frmSecchiFloorDlg::SetSecchiichiID2(int16_t value)
{
    model_.SetSecchiIchiID2(value);
    ShowModel();
}

void frmSecchiFloorDlg::SetSecchiichiFloorID(int16_t floorId)
{
    model_.SetSecchiIchiFloorID(floorId);
    ShowModel();
}

void frmSecchiFloorDlg::ShowModel()
{
    // A call that arrives while the controls are being set returns at once; the outer pass
    // finishes the repaint.
    if (showing_) return;
    showing_ = true;
    optKubun[0]->setEnabled(model_.OutdoorEnabled());
    optKubun[1]->setEnabled(model_.IndoorEnabled());
    optFloor[0]->setEnabled(model_.GivenFloorEnabled());
    optFloor[1]->setEnabled(model_.EachFloorEnabled());
    for (int i = 0; i < 2; ++i) {
        // An ID1 of 2 checks optKubun[1], since 2 == 1 + 1. ID2 picks between 指定階 and 各階 in the
        // same way.
        optKubun[i]->setChecked(model_.SecchiIchiID1() == i + 1);
        optFloor[i]->setChecked(model_.SecchiIchiID2() == i + 1);
    }
    // The blocker lasts to the end of the function, so it covers clear, addItem and
    // setCurrentIndex alike.
    const QSignalBlocker block(cmbFloor);
    QStringList texts;
    for (const SecchiFloorItem& item : model_.FloorList()) texts << QString::fromStdString(item.Text);
    // The combo is refilled only when the count or a text differs, so an ordinary click does not
    // empty and rebuild the list. The comparison is by text alone; the selection below goes by
    // index.
    bool same = texts.size() == cmbFloor->count();
    for (int i = 0; same && i < texts.size(); ++i) same = cmbFloor->itemText(i) == texts[i];
    if (!same) {
        cmbFloor->clear();
        for (const SecchiFloorItem& item : model_.FloorList())
            cmbFloor->addItem(QString::fromStdString(item.Text), static_cast<int>(item.FloorID));
    }
    cmbFloor->setCurrentIndex(model_.SelectedFloor());
    cmdOK->setEnabled(model_.OkEnabled());
    showing_ = false;
}

bool EditSecchiIchi(QWidget* owner, const FloorTable& table, int16_t bits, SecchiPosition& position,
                    std::string& text)
{
    frmSecchiFloorDlg dlg(table, owner);
    CenterForm(&dlg, owner ? owner->window() : nullptr);
    FitFormToWorkArea(&dlg);
    // The allowed bits go in ahead of the held position, and the two IDs ahead of the floor, as
    // the header's protocol asks.
    dlg.SetSecchiIchiBit(bits);
    dlg.SetSecchiIchiID1(position.ID1);
    dlg.SetSecchiichiID2(position.ID2);
    dlg.SetSecchiichiFloorID(position.FloorID);
    dlg.exec();
    if (!dlg.ReturnValue) return false;
    position = {dlg.SecchiIchiID1(), dlg.SecchiichiID2(), dlg.SecchiichiFloorID()};
    // position already holds the new values here, so the text matches what the caller stores. It
    // takes the floor value, not the FloorID kept in position.
    text = GetSecchiIchiText(position.ID1, position.ID2, dlg.SecchiIchiFloorValue());
    return true;
}
