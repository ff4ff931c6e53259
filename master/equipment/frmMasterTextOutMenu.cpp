/*
 * Builds the window of export tick boxes and runs the ticked exports while a progress dialog
 * stands in front. Toggling a box re-evaluates the export button, so an export can start only
 * while something is ticked. The click handler asks for confirmation, hides this window, works
 * through the boxes in index order and shows the window again once the loop ends or is stopped.
 * Caption, box and export are tied together by the same index.
 */
#include "master/equipment/frmMasterTextOutMenu.h"

#include "core/modGlobal.h"
#include "master/equipment/clsTextOutBuzaiKikaku.h"
#include "platform/MessageService.h"
#include "platform/qt/modWindowPlacement.h"
#include "reports/print/frmPrintDlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrkm {

namespace {
const char* const kItemCaptions[frmMasterTextOutMenu::kItems] = {kBuzaiKikakuTitle};
}

frmMasterTextOutMenu::frmMasterTextOutMenu(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmMasterTextOutMenu"));
    setWindowTitle(QStringLiteral("テキストファイル出力"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QHBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("出力項目"), this);
    auto* boxes = new QVBoxLayout(frame);
    for (int i = 0; i < kItems; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(kItemCaptions[i]), frame);
        box->setObjectName(QStringLiteral("chkTextOut%1").arg(i));
        // Ticked before the signal is connected, because UpdateTextOutButton needs cmdTextOut,
        // which is created only further down.
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, &frmMasterTextOutMenu::UpdateTextOutButton);
        boxes->addWidget(box);
        items_[size_t(i)] = box;
    }
    boxes->addStretch(1);
    frame->setMinimumWidth(180);
    layout->addWidget(frame);
    auto* buttons = new QVBoxLayout;
    cmdTextOut = new QPushButton(QStringLiteral("ﾃｷｽﾄ出力"), this);
    cmdTextOut->setObjectName(QStringLiteral("cmdTextOut"));
    cmdClose = new QPushButton(QStringLiteral("閉じる"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdTextOut, cmdClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdTextOut, &QPushButton::clicked, this, &frmMasterTextOutMenu::cmdTextOut_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    UpdateTextOutButton();
    // The size has to be final before the window is centred and fitted to the work area.
    adjustSize();
    CenterForm(this, owner);
    FitFormToWorkArea(this);
}

frmMasterTextOutMenu* frmMasterTextOutMenu::Instance(QWidget* owner)
{
    // The QPointer turns null when the window is destroyed, so the next call builds a new one. The
    // owner matters only on a call that builds it.
    static QPointer<frmMasterTextOutMenu> window;
    if (!window) window = new frmMasterTextOutMenu(owner);
    return window;
}

void frmMasterTextOutMenu::UpdateTextOutButton()
{
    bool any = false;
    for (QCheckBox* box : items_) any = any || box->isChecked();
    cmdTextOut->setEnabled(any);
}

void frmMasterTextOutMenu::cmdTextOut_Click()
{
    const std::string masterDir = App().MasterDir;
    if (MsgBox(masterDir + "\r\n\r\n上記のフォルダにテキストファイルを出力します。",
               vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, windowTitle().toStdString()) != vb::vbYes)
        return;
    QWidget* owner = parentWidget();
    frmPrintDlg dialog(owner);
    // Points at a local object, so it is reset below before the dialog goes out of scope.
    progress_ = &dialog;
    dialog.SetStopStatus(false);
    // Modal to the whole program while it stands: no second export starts inside it.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    hide();
    QCoreApplication::processEvents();
    dialog.setWindowTitle(QStringLiteral("テキスト出力"));
    for (int i = 0; i < kItems; ++i) {
        if (!items_[size_t(i)]->isChecked()) continue;
        if (dialog.StopStatus()) break;
        if (i == 0) clsTextOutBuzaiKikaku().Main(dialog, masterDir);
        // Asked again because the stop may have come during the export: a stopped item keeps its
        // tick for another try, a finished one loses it.
        if (dialog.StopStatus()) break;
        items_[size_t(i)]->setChecked(false);
    }
    show();
    progress_ = nullptr;
    dialog.Unload();
}

}  // namespace vrkm
