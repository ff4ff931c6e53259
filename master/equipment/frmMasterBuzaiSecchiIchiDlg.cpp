/*
 * Shows seven check boxes for one combination of positions, two in an upper group and five in a
 * lower one, and keeps choice_ in step with them. The constructor connects each box's toggled
 * signal to SetTicked, and Start loads a caller's set by switching the boxes, so both user clicks
 * and program changes reach choice_ by the same path. OK is the one exit that writes ReturnValue.
 * Return and Enter are caught on the boxes by the event filter.
 */
#include "master/equipment/frmMasterBuzaiSecchiIchiDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrkm {

namespace {
const char* const kCaptions[SecchiIchiChoice::kBoxes] = {"屋外", "屋内", "屋上", "地上階", "地下階", "各階", "各室"};
}

frmMasterBuzaiSecchiIchiDlg::frmMasterBuzaiSecchiIchiDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmMasterBuzaiSecchiIchiDlg"));
    setWindowTitle(QStringLiteral("設置位置設定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* framKubun = new QGroupBox(this);
    framKubun->setObjectName(QStringLiteral("framKubun"));
    auto* framFloar = new QGroupBox(this);
    framFloar->setObjectName(QStringLiteral("framFloar"));
    auto* kubun = new QVBoxLayout(framKubun);
    auto* floor = new QVBoxLayout(framFloar);
    for (int box = 0; box < SecchiIchiChoice::kBoxes; ++box) {
        // Boxes 0 and 1 go to the upper group and the rest to the lower one, where numbering
        // restarts: box 5 becomes chkFloor3.
        const bool isKubun = box < 2;
        auto* check = new QCheckBox(QString::fromUtf8(kCaptions[box]), isKubun ? framKubun : framFloar);
        check->setObjectName(isKubun ? QStringLiteral("chkKubun%1").arg(box) : QStringLiteral("chkFloor%1").arg(box - 2));
        (isKubun ? kubun : floor)->addWidget(check);
        check->installEventFilter(this);
        // Every change of a box goes through the set's arithmetic.
        connect(check, &QCheckBox::toggled, this, [this, box](bool on) { choice_.SetTicked(box, on); });
        boxes_[size_t(box)] = check;
    }
    layout->addWidget(framKubun);
    layout->addWidget(framFloar);
    auto* buttons = new QHBoxLayout;
    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto* cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        ReturnValue = 1;
        accept();
    });
    // Esc, ｷｬﾝｾﾙ and the close box all leave ReturnValue as the caller set it.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmMasterBuzaiSecchiIchiDlg::Start(int secchiIchi)
{
    // choice_ is not assigned here. setChecked emits toggled only when a box really changes, and
    // that signal updates choice_, so the boxes must be switched with their signals live.
    for (int box = 0; box < SecchiIchiChoice::kBoxes; ++box) boxes_[size_t(box)]->setChecked(false);
    for (int box = 0; box < SecchiIchiChoice::kBoxes; ++box)
        if (secchiIchi & SecchiIchiChoice::Bit(box)) boxes_[size_t(box)]->setChecked(true);
}

bool frmMasterBuzaiSecchiIchiDlg::eventFilter(QObject* watched, QEvent* event)
{
    auto* check = qobject_cast<QCheckBox*>(watched);
    if (check && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter works as toggle and step to the next control. Returning true ends the event
            // here, so neither the box nor the dialog handles the key again.
            check->toggle();
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vrkm
