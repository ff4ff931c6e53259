#include "design/building/frmFloorDlg.h"

#include "base/NumberText.h"
#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "core/NumberKeys.h"
#include "base/ByteLength.h"
#include "design/building/FloorRange.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/VrkFonts.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <string>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;

bool IsBlank(const QLineEdit* box)
{
    return Trim(box->text().toStdString()).empty();
}

// Whether the box holds what a storey is typed as: nothing, or digits after
// an optional "-". Anything else ("B1", pasted or left there) reads as no storey.
bool IsStoreyText(const QLineEdit* box)
{
    const std::string text = Trim(box->text().toStdString());
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

}  // namespace

frmFloorDlg::frmFloorDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFloorDlg"));
    setWindowTitle(Q("フロア入力"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(TwipsRect(0, 0, 2550, 1455).size());

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("framFloar"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(TwipsRect(120, 60, 2295, 795));

    const QFont font = VrkFont("ＭＳ ゴシック", 9);
    const int boxLeft[2] = {360, 1440};
    const int labelLeft[2] = {840, 1920};
    const char* labels[2] = {"階 ～", "階"};
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("txtFloor%1").arg(i));
        box->setFont(font);
        const QRect r = TwipsRect(boxLeft[i] - 120, 300 - 60, 375, 270);
        box->setGeometry(r.adjusted(0, 0, 0, 4));
        txtFloor[i] = box;
        auto* label = new QLabel(Q(labels[i]), frame);
        label->setObjectName(QStringLiteral("lblTitle%1").arg(i));
        label->move(TwipsRect(labelLeft[i] - 120, 360 - 60, 0, 0).topLeft());
    }
    setTabOrder(txtFloor[0], txtFloor[1]);

    cmdOk = new QPushButton(Q("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(TwipsRect(120, 960, 1095, 375));
    cmdCancel = new QPushButton(Q("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(TwipsRect(1320, 960, 1095, 375));
    // Enter in a box moves on (the boxes consume it); a focused button
    // answers Enter.
    for (QPushButton* b : {cmdOk, cmdCancel}) b->setAutoDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &frmFloorDlg::Ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    for (int i = 0; i < 2; ++i) {
        TextBoxEvents events;
        events.GotFocus = [this, i] { txtFloor[i]->selectAll(); };
        events.LostFocus = [this, i] { Normalise(i); };
        events.KeyDown = [this, i](int& code, int) {
            if (code != vbKeyReturn) return;
            code = 0;
            if (i == 0) txtFloor[1]->setFocus(Qt::TabFocusReason);
            else if (cmdOk->isEnabled()) cmdOk->setFocus(Qt::TabFocusReason);
            else cmdCancel->setFocus(Qt::TabFocusReason);
        };
        events.KeyPress = [this, i](int& key) { KeyPress(i, key); };
        // A storey written as a user may write it ("地下1", "B1", "3階") goes in
        // as the number it names; anything else meets the key filter as typed.
        events.TextArriving = [](std::string& text) {
            if (const std::optional<int> storey = ReadStoreyText(text)) text = std::to_string(*storey);
        };
        InstallTextBoxEvents(txtFloor[i], std::move(events));
    }
}

int frmFloorDlg::Storey(int index) const
{
    return CInt(Val(txtFloor[index]->text().toStdString()));
}

bool frmFloorDlg::CheckFloorRange()
{
    if (IsBlank(txtFloor[0])) txtFloor[0]->setText(txtFloor[1]->text());
    if (IsBlank(txtFloor[1])) txtFloor[1]->setText(txtFloor[0]->text());
    const double a = Val(txtFloor[0]->text().toStdString());
    const double b = Val(txtFloor[1]->text().toStdString());
    if (!((a > 0 && b > 0) || (a < 0 && b < 0))) return false;
    // The floor record holds two characters a storey and the overview marks
    // storeys -9 to 60 only; the key filter alone lets "-10" through.
    for (double s : {a, b})
        if (s < kLowestStorey || s > kHighestStorey || s != static_cast<int>(s)) return false;
    return true;
}

void frmFloorDlg::TellHowToType()
{
    MsgBox(kStoreyHowToType, vb::vbExclamation, "フロア入力");
}

void frmFloorDlg::Ok()
{
    // OK reached without leaving a box (its key): a storey whose digit was refused is not entered.
    for (QLineEdit* box : txtFloor) SettledText(box);
    for (int i = 0; i < 2; ++i)
        if (!IsStoreyText(txtFloor[i])) {
            TellHowToType();
            txtFloor[i]->setFocus(Qt::OtherFocusReason);
            txtFloor[i]->selectAll();
            return;
        }
    const bool typed = !IsBlank(txtFloor[0]) || !IsBlank(txtFloor[1]);
    if (!CheckFloorRange()) {
        if (typed) MsgBox(kStoreyRangeText, vb::vbExclamation, "フロア入力");
        else QApplication::beep();
        return;
    }
    if (Storey(1) < Storey(0)) {
        const QString first = txtFloor[0]->text();
        txtFloor[0]->setText(txtFloor[1]->text());
        txtFloor[1]->setText(first);
    }
    if (RowCheck) {
        if (const std::string refusal = RowCheck(Storey(0), Storey(1)); !refusal.empty()) {
            MsgBox(refusal, vb::vbExclamation, "フロア入力");
            txtFloor[0]->setFocus(Qt::OtherFocusReason);
            txtFloor[0]->selectAll();
            return;
        }
    }
    ReturnValue = 1;
    accept();
}

void frmFloorDlg::KeyPress(int index, int& keyAscii)
{
    if (keyAscii == vbKeyReturn) {
        keyAscii = 0;
        return;
    }
    // A letter or a word ("B", "地下") is no storey: it is refused with how to
    // type a storey, and the keys typed on after it with it, so that "B1" never
    // becomes storey 1. Digits, "-" and "." (full-width too) meet the number
    // filter, which says what it refuses.
    const int half = HalfWidthNumberKey(keyAscii);
    if (half >= 32 && half != '-' && half != '.' && (half < '0' || half > '9')) {
        RefuseKey(keyAscii, kStoreyHowToType);
        return;
    }
    const bool basement = index == 1 && Val(txtFloor[0]->text().toStdString()) < 0;
    NumericKeyPress(EditStateOf(txtFloor[index]), keyAscii, index == 0 || basement ? "-##" : "##",
                    basement ? 0 : kHighestStorey, kLowestStorey);
}

void frmFloorDlg::Normalise(int index)
{
    // What cannot be read stays for OK to refuse, not emptied unseen.
    if (!IsStoreyText(txtFloor[index])) return;
    const int value = Storey(index);
    txtFloor[index]->setText(value == 0 ? QString() : QString::number(value));
}
