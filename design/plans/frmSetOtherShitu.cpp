/*
 * Asks for the name of an atrium or courtyard. SetRoom fills the caption and name before the
 * dialog is shown, OK sets ReturnValue and hides it, and ShituName then gives the text back.
 */
#include "design/plans/frmSetOtherShitu.h"

#include "base/ByteLength.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/VrkFonts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using dialogunits::Q;
using dialogunits::TwipsRect;

frmSetOtherShitu::frmSetOtherShitu(QWidget* owner) : frmRoomDialog(owner, "frmSetOtherShitu", "", 3015, 1155)
{
    auto* label = new QLabel(Q("室名:"), this);
    label->setGeometry(TwipsRect(120, 180, 540, 240));
    txtShituName = new QLineEdit(this);
    txtShituName->setObjectName(QStringLiteral("txtShituName"));
    txtShituName->setGeometry(TwipsRect(660, 120, 1935, 285));
    txtShituName->setFont(VrkFont("ＭＳ ゴシック", 9));
    SetMaxByteLength(txtShituName, 20);
    cmdOk = MakeButton("cmdOk", "OK", 120, 660, 1335, 375);
    cmdOk->setDefault(true);
    cmdCancel = MakeButton("cmdCancel", "ｷｬﾝｾﾙ", 1560, 660, 1335, 375);
    CaretAtEndOnFocus(txtShituName);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        ReturnValue = true;
        HideDialog();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmRoomDialog::reject);
}

void frmSetOtherShitu::SetRoom(int shituType, bool alreadyOfType, const std::string& name)
{
    // Any type other than 3 gets the courtyard texts, so the caller has to pass 3 or 4.
    const bool atrium = shituType == 3;
    setWindowTitle(Q(atrium ? "吹抜の設定" : "中庭の設定"));
    // A room already of the kind keeps its name even when that is empty; the default comes in only
    // when the kind changes.
    txtShituName->setText(Q(alreadyOfType ? name : atrium ? "吹抜" : "中庭"));
}

std::string frmSetOtherShitu::ShituName() const
{
    return RTrim(txtShituName->text().toStdString());
}

void frmSetOtherShitu::BeginShowing()
{
    txtShituName->setFocus();
}
