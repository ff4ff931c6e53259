/*
 * Runs a small modal form over a project header and carries the entered values back to the caller.
 * EditFileInfo drives it: it fills the boxes, runs the dialog and reads them again only when
 * ReturnValue is not 0. The name present when the dialog first appears is remembered, so that Ok
 * can hand both the old and the new name to CheckNewFileName. A name that fails this check keeps
 * the dialog open with the focus on the file name.
 */
#include "shell/frmFileInfoDlg.h"

#include "base/ByteLength.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/DialogUnits.h"
#include "shell/modFileManage.h"
#include "platform/qt/modWindowPlacement.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

using dialogunits::Px;
using dialogunits::Q;

namespace {

constexpr int kTitleBytes = 40;

QLabel* Caption(QWidget* parent, const char* text, int left, int top)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->move(Px(left), Px(top));
    label->adjustSize();
    return label;
}

// The text comes later, from EditFileInfo, so the label gets a fixed width here; Caption knows its
// text at once and can size itself to it.
QLabel* Value(QWidget* parent, const char* name, int left, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: blue"));
    label->setGeometry(Px(left), Px(top), Px(2400), Px(240));
    return label;
}

}  // namespace

frmFileInfoDlg::frmFileInfoDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmFileInfoDlg"));
    setWindowTitle(QString::fromUtf8("ファイル情報"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(5055), Px(2715));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fram"));
    frame->setGeometry(Px(120), Px(60), Px(4815), Px(1995));

    const QFont gothic = VrkFont("ＭＳ ゴシック", 9);
    Caption(frame, "ﾌｧｲﾙ名:", 120, 270);
    txtFileTitle = new QLineEdit(frame);
    txtFileTitle->setObjectName(QStringLiteral("txtFileTitle"));
    txtFileTitle->setFont(gothic);
    txtFileTitle->setGeometry(Px(840), Px(240), Px(3795), Px(300));

    Caption(frame, "物件名:", 120, 630);
    txtTitle = new QLineEdit(frame);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setFont(gothic);
    txtTitle->setGeometry(Px(840), Px(600), Px(3795), Px(300));
    // The title's header field holds 40 bytes.
    SetMaxByteLength(txtTitle, kTitleBytes);

    Caption(frame, "作成日:", 120, 1020);
    lblCreateDate = Value(frame, "lblCreateDate", 840, 1020);
    Caption(frame, "更新日:", 120, 1320);
    lblUpDateDate = Value(frame, "lblUpDateDate", 840, 1320);
    Caption(frame, "ﾌｧｲﾙﾊﾞｰｼﾞｮﾝ:", 120, 1620);
    lblFileVersion = Value(frame, "lblFileVersion", 1380, 1620);

    cmbSyuuhasuu = new QComboBox(frame);
    cmbSyuuhasuu->setObjectName(QStringLiteral("cmbSyuuhasuu"));
    cmbSyuuhasuu->addItems({QStringLiteral("50Hz"), QStringLiteral("60Hz")});
    cmbSyuuhasuu->setGeometry(Px(3720), Px(1140), Px(900), Px(300));
    cmbSyuuhasuu->hide();

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(Px(2160), Px(2220), Px(1335), Px(375));
    cmdOk->setDefault(true);
    cmdOk->setAutoDefault(true);
    cmdCancel = new QPushButton(QString::fromUtf8("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(Px(3600), Px(2220), Px(1335), Px(375));
    cmdCancel->setAutoDefault(false);
    connect(cmdOk, &QPushButton::clicked, this, &frmFileInfoDlg::Ok);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFileInfoDlg::Cancel);

    setTabOrder(txtTitle, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, txtFileTitle);
    for (QLineEdit* box : {txtFileTitle, txtTitle}) box->installEventFilter(this);
}

// The original name cannot be read in the constructor, since EditFileInfo fills the box only
// afterwards. The empty test keeps a name already taken, so a second show event does not replace
// it with an edited one.
void frmFileInfoDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (orgFileTitle_.empty()) orgFileTitle_ = Trim(txtFileTitle->text().toStdString());
    txtTitle->setFocus();
    txtTitle->selectAll();
}

bool frmFileInfoDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Selecting is put off with a zero timer because a mouse click that gives the focus is still
    // to be handled by the box and would drop a selection made now.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void frmFileInfoDlg::Ok()
{
    const std::string name = CompleteFileName(Trim(txtFileTitle->text().toStdString()));
    // The completed name goes back into the box before the check, since EditFileInfo reads the
    // box, not this variable, once the dialog is accepted.
    txtFileTitle->setText(Q(name));
    if (CheckNewFileName(name, orgFileTitle_, windowTitle().toStdString())) {
        ReturnValue = -1;
        accept();
        return;
    }
    txtFileTitle->setFocus();
}

void frmFileInfoDlg::Cancel()
{
    ReturnValue = 0;
    reject();
}

bool EditFileInfo(QWidget* owner, const std::string& caption, std::string& fileName, BukkenHeaderRecord& header,
                  const std::string& updateDate)
{
    frmFileInfoDlg dialog(owner);
    if (owner) CenterForm(&dialog, owner);
    FitFormToWorkArea(&dialog);
    if (!caption.empty()) dialog.setWindowTitle(Q(caption));
    const FileInfoFields fields = GetFileInfoFields(header);
    dialog.txtFileTitle->setText(Q(fileName));
    dialog.txtTitle->setText(Q(fields.Title));
    dialog.lblCreateDate->setText(Q(fields.CreateDate));
    dialog.lblUpDateDate->setText(Q(updateDate));
    dialog.lblFileVersion->setText(Q(fields.FileVersion));
    // The combo box has two entries, so a value outside 0 and 1 moves to the nearer one: 5 becomes
    // 1 and -1 becomes 0. The box is hidden, yet its index is written to the header on OK.
    dialog.cmbSyuuhasuu->setCurrentIndex(std::clamp(fields.Syuuhasuu, 0, 1));
    dialog.exec();
    // Esc and the title bar's close button do not pass through Cancel, but ReturnValue starts at 0
    // and only Ok sets it to -1, so these ways out leave fileName and header untouched too.
    if (dialog.ReturnValue == 0) return false;
    fileName = Trim(dialog.txtFileTitle->text().toStdString());
    SetFileInfoFields(header, dialog.txtTitle->text().toStdString(), dialog.cmbSyuuhasuu->currentIndex());
    return true;
}
