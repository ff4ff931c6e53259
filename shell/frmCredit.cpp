/*
 * Builds a fixed-size splash panel from a logo and centred labels, and shows the wait cursor for
 * as long as the object lives: the constructor sets it and the destructor takes it back. The
 * window must therefore be destroyed, not just hidden, for the normal pointer to return.
 */
#include "shell/frmCredit.h"

#include "platform/MessageService.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/VersionInfo.h"
#include "platform/qt/modWindowPlacement.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace {
QLabel* CentredLabel(QWidget* parent, const QString& text, double points, bool bold, const QRect& rect)
{
    auto* label = new QLabel(text, parent);
    label->setFont(VrkFont("ＭＳ Ｐゴシック", points, bold));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setGeometry(rect);
    return label;
}
}  // namespace

frmCredit::frmCredit() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmCredit"));
    setFixedSize(448, 244);
    // Qt then does not clear the background first, so the panel and the shadow lines must between
    // them cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    auto* back = new QFrame(this);
    back->setObjectName(QStringLiteral("pnlBack"));
    back->setFrameShape(QFrame::Panel);
    back->setFrameShadow(QFrame::Raised);
    back->setLineWidth(2);
    // One pixel short each way, 447 by 243, which leaves the last column and row to the shadow
    // drawn in paintEvent.
    back->setGeometry(0, 0, width() - 1, height() - 1);
    back->setAutoFillBackground(true);

    auto* logo = new QLabel(back);
    logo->setObjectName(QStringLiteral("picLumra"));
    const QPixmap picture = LogoPicture();
    logo->setPixmap(picture);
    logo->setGeometry(24, 24, picture.width(), picture.height());

    CentredLabel(back, QString::fromUtf8(kProgramTitle), 14.25, true, QRect(100, 28, 320, 36));
    version_ = CentredLabel(back, QString::fromStdString(FormatVersionText(kVrkVersion)), 12, true,
                             QRect(100, 72, 320, 28));

    // The etched rule across the panel, then the legal notice below it.
    auto* rule = new QFrame(back);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(16, 171, 414, 3);
    CentredLabel(back, QString::fromUtf8(kLegalNotice), 11.25, false, QRect(16, 180, 414, 48));

    CenterForm(this, nullptr);
}

frmCredit::~frmCredit()
{
    // Qt keeps override cursors on a stack, so this undoes exactly the one set in the constructor.
    QApplication::restoreOverrideCursor();
}

QString frmCredit::VersionText() const
{
    return version_->text();
}

void frmCredit::paintEvent(QPaintEvent*)
{
    // The shadow along the bottom and the right edge.
    QPainter p(this);
    p.setPen(palette().color(QPalette::Shadow));
    // The lines run at y = 243 and x = 447, just outside the panel, which as a child would cover
    // them.
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
}
