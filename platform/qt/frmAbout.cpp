/*
 * Builds a fixed-size about window once, in its constructor, and fills it with text computed at
 * that moment; the getters read the labels back. The memory figure comes from the system call and
 * passes through the two free functions, which need no window.
 */
#include "platform/qt/frmAbout.h"

#include "base/NumberText.h"
#include "platform/MessageService.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/VersionInfo.h"
#include "platform/qt/modWindowPlacement.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <sys/sysinfo.h>

namespace {
QLabel* MakeLabel(QWidget* parent, const QString& text, double points, bool bold, const QRect& rect)
{
    auto* label = new QLabel(text, parent);
    label->setFont(VrkFont("ＭＳ Ｐゴシック", points, bold));
    label->setGeometry(rect);
    return label;
}
}  // namespace

std::string FormatMemoryLine(uint64_t totalBytes)
{
    // Whole kilobytes, the rest dropped: 2,047 bytes give 1KB. The division is done on integers
    // before the conversion to double.
    return "全物理メモリ: " + FormatNumber(static_cast<double>(totalBytes / 1024), "#,##0") + "KB";
}

// The system counts memory in units of mem_unit bytes, so the two are multiplied.
uint64_t TotalPhysicalMemory()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // Widened before multiplying, since a product taken in a 32-bit unsigned long could overflow.
    return static_cast<uint64_t>(info.totalram) * info.mem_unit;
}

frmAbout::frmAbout(QWidget* owner, const std::string& title) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QString::fromUtf8("バージョン情報"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(380, 272);
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    icon->setGeometry(16, 16, 32, 32);

    appName_ = MakeLabel(this, QString::fromStdString(title), 9.75, true, QRect(72, 16, 290, 24));
    version_ = MakeLabel(this, QString::fromStdString(FormatVersionText(kVrkVersion)), 9, true,
                          QRect(72, 44, 290, 20));
    copyright_ = MakeLabel(this, QString::fromUtf8(kLegalNotice), 9, false, QRect(72, 72, 290, 60));
    // Wrapping and top alignment let a long notice run over several lines within the 60 pixels of
    // the label.
    copyright_->setWordWrap(true);
    copyright_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The etched rule above the bottom row.
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(8, 226, 364, 3);

    windowsInfo_ = MakeLabel(this, QString::fromStdString(FormatMemoryLine(TotalPhysicalMemory())), 9, false,
                              QRect(12, 238, 250, 22));
    windowsInfo_->setObjectName(QStringLiteral("lblWindowsInfo"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // The default button makes Enter close the window as well.
    ok->setDefault(true);
    ok->setGeometry(284, 236, 84, 26);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);  // Esc rejects, which closes too

    // Centred on the owner first and then pulled onto the screen, so an owner near a screen edge
    // cannot leave the window partly outside. The fixed size must be set before both.
    if (owner) CenterForm(this, owner);
    FitFormToWorkArea(this);
}

QString frmAbout::AppNameText() const
{
    return appName_->text();
}

QString frmAbout::VersionText() const
{
    return version_->text();
}

QString frmAbout::MemoryText() const
{
    return windowsInfo_->text();
}
