/*
 * Shows a small non-modal dialog whose button raises a flag that the running work polls. The work
 * sets the title and calls StopStatus between steps; that call runs the waiting window events,
 * which is how a click reaches cmdStop_Click while the work holds the thread. Esc and the window's
 * close button lead to the same question, and closeEvent accepts only after Unload has marked the
 * dialog as unloading.
 */
#include "reports/print/frmPrintDlg.h"

#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/modWindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

using dialogunits::Px;
using dialogunits::Q;
using dialogunits::TwipsRect;

frmPrintDlg::frmPrintDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPrintDlg"));
    setWindowTitle(Q("印刷"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(Px(4695) - 6, Px(1830) - 28);  // the design's outer size less the frame

    lblMessageTitle = new QLabel(this);
    lblMessageTitle->setObjectName(QStringLiteral("lblMessageTitle"));
    lblMessageTitle->setAlignment(Qt::AlignCenter);
    lblMessageTitle->setGeometry(TwipsRect(0, 240, 4635, 255));
    cmdStop = new QPushButton(Q("中止"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setGeometry(TwipsRect(1680, 840, 1215, 375));
    cmdStop->setAutoDefault(false);
    connect(cmdStop, &QPushButton::clicked, this, &frmPrintDlg::cmdStop_Click);
    for (QLabel** picture : {&picDest, &picTemp}) {
        *picture = new QLabel(this);
        (*picture)->setObjectName(picture == &picDest ? QStringLiteral("picDest") : QStringLiteral("picTemp"));
        (*picture)->hide();
    }

    CenterForm(this, owner);
    FitFormToWorkArea(this);
    stop_ = false;
}

frmPrintDlg::~frmPrintDlg() = default;

std::string frmPrintDlg::MessageTitle() const { return lblMessageTitle->text().toStdString(); }

void frmPrintDlg::SetMessageTitle(const std::string& text)
{
    lblMessageTitle->setText(Q(text));
    // repaint draws at once; an ordinary update would wait for the event loop, which busy work may
    // not reach for a while.
    lblMessageTitle->repaint();
}

void frmPrintDlg::DrawGauge(int16_t /*maximum*/, int16_t& position)
{
    AdvanceGaugePosition(position);
}

bool frmPrintDlg::StopStatus()
{
    // Events run before the flag is read, so a stop confirmed during this call is already in its
    // result.
    QCoreApplication::processEvents();
    return stop_;
}

void frmPrintDlg::Unload()
{
    // Set before close(), which calls closeEvent directly; in the other order the close would be
    // refused and the stop question asked.
    unloading_ = true;
    close();
}

void frmPrintDlg::cmdStop_Click()
{
    const std::string caption = windowTitle().toStdString();
    // The second button, No, is the default, so a stray Enter lets the work go on.
    if (MsgBox(caption + "を中止します。", vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, caption) != vb::vbYes)
        return;
    cmdStop->setEnabled(false);
    stop_ = true;
}

void frmPrintDlg::reject()
{
    // QDialog::reject is not called, as it would hide the dialog while the work runs; after a
    // confirmed stop the button is disabled and Esc does nothing.
    if (cmdStop->isEnabled()) cmdStop_Click();
}

void frmPrintDlg::closeEvent(QCloseEvent* event)
{
    if (unloading_) {
        event->accept();
        return;
    }
    // Only the owner closes it, once its work has ended.
    event->ignore();
    cmdStop_Click();
}
