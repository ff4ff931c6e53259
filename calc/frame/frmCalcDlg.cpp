#include "calc/frame/frmCalcDlg.h"

#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/modWindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

using dialogunits::Px;
using dialogunits::Q;
using dialogunits::TwipsRect;

namespace {

const char* const kStopQuestion = "計算を中止します。";

}  // namespace

// ---- CalcGauge ----------------------------------------------------------------

CalcGauge::CalcGauge(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

QImage& CalcGauge::Image()
{
    // In the screen's own pixels, sharp at any screen scale; painted in points.
    const QSize inner = contentsRect().size();
    const qreal ratio = devicePixelRatioF();
    if (image_.deviceIndependentSize().toSize() != inner || image_.devicePixelRatio() != ratio) {
        QImage fresh(inner * ratio, QImage::Format_RGB32);
        fresh.setDevicePixelRatio(ratio);
        fresh.fill(palette().color(QPalette::Base));
        if (!image_.isNull()) QPainter(&fresh).drawImage(0, 0, image_);
        image_ = fresh;
    }
    return image_;
}

void CalcGauge::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter(this).drawImage(contentsRect().topLeft(), Image());
}

// ---- frmCalcDlg ---------------------------------------------------------------

frmCalcDlg::frmCalcDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmCalcDlg"));
    setWindowTitle(Q("計算中"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(Px(5775) - 6, Px(2415) - 28);  // the design's outer size less the frame

    lblMessageTitle = new QLabel(this);
    lblMessageTitle->setObjectName(QStringLiteral("lblMessageTitle"));
    lblMessageTitle->setAlignment(Qt::AlignCenter);
    lblMessageTitle->setGeometry(TwipsRect(120, 120, 5415, 255));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblMessage->setGeometry(TwipsRect(120, 480, 5415, 255));
    picGauge = new CalcGauge(this);
    picGauge->setObjectName(QStringLiteral("picGauge"));
    picGauge->setGeometry(TwipsRect(120, 840, 5415, 375));
    cmdStop = new QPushButton(Q("中止"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setGeometry(TwipsRect(2160, 1380, 1335, 375));
    cmdStop->setAutoDefault(false);
    connect(cmdStop, &QPushButton::clicked, this, &frmCalcDlg::cmdStop_Click);

    CenterForm(this, owner);
    FitFormToWorkArea(this);
    int16_t position = 0;
    DrawGauge(1, position);
    stop_ = false;
}

frmCalcDlg::~frmCalcDlg() = default;

std::string frmCalcDlg::MessageTitle() const { return lblMessageTitle->text().toStdString(); }

void frmCalcDlg::SetMessageTitle(const std::string& text)
{
    lblMessageTitle->setText(Q(text));
    lblMessageTitle->repaint();
}

std::string frmCalcDlg::Message() const { return lblMessage->text().toStdString(); }

void frmCalcDlg::SetMessage(const std::string& text)
{
    lblMessage->setText(Q(text));
    lblMessage->repaint();
}

void frmCalcDlg::DrawGauge(int16_t maximum, int16_t& position)
{
    const GaugeFill fill = GaugeFillFor(maximum, position, picGauge->Image().deviceIndependentSize().toSize().width());
    // An engine may call for every item: the bar repaints only when it changes.
    if (position == 0 || fill != last_) {
        PaintGauge(fill.Percent, fill.Width);
        last_ = fill;
    }
    AdvanceGaugePosition(position);
}

void frmCalcDlg::PaintGauge(int percent, int width)
{
    QImage& image = picGauge->Image();
    const QRect all(QPoint(0, 0), image.deviceIndependentSize().toSize());
    const QString text = QString::number(percent) + QLatin1Char('%');
    const QPalette& colours = picGauge->palette();
    QPainter p(&image);
    p.setFont(font());
    // The text twice, its colours inverted where the filled part ends.
    p.fillRect(all, colours.color(QPalette::Base));
    p.setPen(colours.color(QPalette::Text));
    p.drawText(all, Qt::AlignCenter, text);
    p.setClipRect(QRect(0, 0, width, all.height()));
    p.fillRect(all, colours.color(QPalette::Highlight));
    p.setPen(colours.color(QPalette::HighlightedText));
    p.drawText(all, Qt::AlignCenter, text);
    p.end();
    ++paints_;
    picGauge->repaint();
}

bool frmCalcDlg::StopStatus()
{
    QCoreApplication::processEvents();
    return stop_;
}

void frmCalcDlg::ShowWhenSlow(int milliseconds)
{
    QTimer::singleShot(milliseconds, this, [this] {
        if (unloading_) return;
        // A box the run already shows keeps the top and the keyboard: the
        // user has to answer it before anything else.
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box == this) {
            show();
            return;
        }
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        box->raise();
        box->activateWindow();
    });
}

void frmCalcDlg::Unload()
{
    unloading_ = true;
    close();
}

void frmCalcDlg::cmdStop_Click()
{
    if (MsgBox(kStopQuestion, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, windowTitle().toStdString()) !=
        vb::vbYes)
        return;
    cmdStop->setEnabled(false);
    stop_ = true;
}

void frmCalcDlg::reject()
{
    if (cmdStop->isEnabled()) cmdStop_Click();
}

void frmCalcDlg::closeEvent(QCloseEvent* event)
{
    if (unloading_) {
        event->accept();
        return;
    }
    // Only the caller may close it, once its engine has returned.
    event->ignore();
    cmdStop_Click();
}
