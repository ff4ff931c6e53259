/*
 * Shows report pages on screen by replaying recordings held by the model. Choosing a title fills
 * the entry list, choosing an entry renders it, and the page buttons move the model first and then
 * bring both lists into line. DrawPreview only requests a repaint; PreviewView does the painting,
 * asking the dialog for the current recording and for the sheet worked out from zoom, scroll bars
 * and view size. ArrangeControls has to run after a change of size or zoom, because it sets the
 * scroll ranges that Sheet depends on.
 */
#include "reports/menu/frmPrintPreview.h"

#include "core/modGlobal.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/modWindowPlacement.h"
#include "reports/menu/ReportPrinterQt.h"
#include "reports/pages/PageKinds.h"
#include "reports/qt/ReportReplay.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>

using dialogunits::Px;
using dialogunits::Q;
using dialogunits::TwipsRect;

namespace {

// Loading in the constructor and saving in done() must use the same section, or the last placement
// is not found again.
constexpr const char* kPlacementSection = "PrintPreview";
const QColor kGround(0x40, 0x40, 0x40);

}  // namespace

// Everything is in view pixels until the painter is moved to the sheet's origin. Without a page
// only the ground is filled.
void PaintPreview(QPainter& painter, const QSize& view, const PageRecording* page, const PreviewSheet& sheet)
{
    painter.fillRect(QRect(QPoint(0, 0), view), kGround);
    if (!page) return;
    painter.fillRect(QRect(sheet.Left, sheet.Top, sheet.Width, sheet.Height), Qt::white);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // The frame lies just outside the sheet: with Left 10 and Width 100 the white covers 10 to 109
    // and the frame's sides fall on 9 and 110.
    painter.drawRect(QRect(sheet.Left - 1, sheet.Top - 1, sheet.Width + 1, sheet.Height + 1));
    painter.save();
    // Set before the translation, since the rectangle is in view coordinates; afterwards the
    // origin would be added twice.
    painter.setClipRect(QRect(sheet.OriginX, sheet.OriginY, sheet.ExtentWidth, sheet.ExtentHeight));
    painter.translate(sheet.OriginX, sheet.OriginY);
    // The page lands on the printable area's extent, across and down alike.
    if (sheet.Kx > 0) painter.scale(1.0, sheet.Ky / sheet.Kx);
    // The replay knows one scale, Kx, for both directions, and the painter's vertical factor makes
    // up the rest: with Kx 0.05 and Ky 0.06 it is 1.2, and 0.05 * 1.2 = 0.06. A Kx of 0 skips the
    // division.
    ReplayOptions o;
    o.PixelsPerTwip = sheet.Kx;
    o.Screen = true;
    ReplayRecording(painter, *page, o);
    painter.restore();
}

// The view the page is played into; a click acts like "拡大".
class PreviewView : public QWidget {
public:
    explicit PreviewView(frmPrintPreview* owner) : QWidget(owner), owner_(owner)
    {
        // PaintPreview fills the whole view itself, so Qt need not erase the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        PrintPreviewModel& m = owner_->Model();
        // The shared pointer keeps the recording alive until the painting is finished.
        const std::shared_ptr<const PageRecording> page = m.CurrentRecording();
        PaintPreview(painter, size(), page.get(), owner_->Sheet());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) owner_->cmdViewScale_Click();
    }

private:
    frmPrintPreview* owner_;
};

frmPrintPreview::frmPrintPreview(const PrintChoices& choices, PrintPreviewModel::PageFactory factory,
                                 QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(Q("印刷プレビュー"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setSizeGripEnabled(true);
    setMinimumSize(800, 600);
    resize(Px(10365), Px(7275));
    if (QWidget* main = owner ? owner->window() : nullptr) setWindowIcon(main->windowIcon());

    const QFont buttonFont = VrkFont("ＭＳ Ｐゴシック", 9.75);
    cmdClose = new QPushButton(Q("閉じる"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(TwipsRect(120, 120, 735, 375));
    cmdViewScale = new QPushButton(Q("拡大"), this);
    cmdViewScale->setObjectName(QStringLiteral("cmdViewScale"));
    cmdViewScale->setGeometry(TwipsRect(960, 120, 735, 375));
    // Left on auto-default, one of these buttons could become the dialog's default and be pressed
    // by Enter.
    for (QPushButton* b : {cmdClose, cmdViewScale}) {
        b->setFont(buttonFont);
        b->setAutoDefault(false);
    }
    cmbInsatuTitle = new QComboBox(this);
    cmbInsatuTitle->setObjectName(QStringLiteral("cmbInsatuTitle"));
    cmbInsatuTitle->setGeometry(TwipsRect(1860, 165, 2655, 315));
    cmbInsatuPage = new QComboBox(this);
    cmbInsatuPage->setObjectName(QStringLiteral("cmbInsatuPage"));
    cmbInsatuPage->setGeometry(TwipsRect(4560, 165, 3735, 315));
    for (int i = 0; i < 2; ++i) {
        QPushButton*& b = cmdChangePage[std::size_t(i)];
        b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmdChangePage%1").arg(i));
        b->setGeometry(TwipsRect(8340 + 325 * i, 165, 300, 300));
        b->setIcon(PlanArrowIcon(i == 1));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdChangePage_Click(i); });
    }
    picPreview = new PreviewView(this);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    scrlPreviewX = new QScrollBar(Qt::Horizontal, this);
    scrlPreviewX->setObjectName(QStringLiteral("scrlPreviewX"));
    scrlPreviewY = new QScrollBar(Qt::Vertical, this);
    scrlPreviewY->setObjectName(QStringLiteral("scrlPreviewY"));
    // valueChanged also fires when code changes a value or a range clamps it, so the flag lets
    // several changes end in a single redraw.
    for (QScrollBar* bar : {scrlPreviewX, scrlPreviewY}) {
        bar->setEnabled(false);
        bar->setRange(0, 0);
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (!suppressScrollRedraw_) DrawPreview();
        });
    }
    for (QLabel** picture : {&picDest, &picTemp}) {
        *picture = new QLabel(this);
        (*picture)->hide();
    }

    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdViewScale, &QPushButton::clicked, this, [this] { cmdViewScale_Click(); });
    // activated comes only from the user's choice, not from setCurrentIndex, so the code can move
    // the lists without rendering again.
    connect(cmbInsatuTitle, qOverload<int>(&QComboBox::activated), this, [this](int pos) { TitleChosen(pos, true); });
    connect(cmbInsatuPage, qOverload<int>(&QComboBox::activated), this, [this](int pos) { PageChosen(pos, true); });

    // Created before the model, which is given a reference to it, and declared before it in the
    // class, so it is also destroyed after it.
    metrics_ = std::make_unique<QtTextMetrics>();
    model_ = std::make_unique<PrintPreviewModel>(choices, reportprinter::PageMetrics(), *metrics_,
                                                 factory ? std::move(factory) : PrintPreviewModel::PageFactory(&CreatePageKind));
    FillTitleList();

    // Over the main window, then where it was last, within the work area.
    if (QWidget* main = owner ? owner->window() : nullptr) setGeometry(main->geometry());
    LoadFormPlacement(this, App().IniFile, kPlacementSection, true);
    FitFormToWorkArea(this);
    ArrangeControls();
}

frmPrintPreview::~frmPrintPreview() = default;

// Items are added in the model's order, so a list position is also the index that SelectTitle
// takes and TitleIndex returns.
void frmPrintPreview::FillTitleList()
{
    for (const PrintPreviewModel::Kind& k : model_->Kinds())
        cmbInsatuTitle->addItem(Q(k.title), k.kind + 1);
}

// The first showing selects the first title and renders its first entry; later show events change
// nothing. Passing false for byUser holds back the redraws, leaving one at the end.
void frmPrintPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!firstActivate_) return;
    firstActivate_ = false;
    ArrangeControls();
    if (cmbInsatuTitle->count() > 0) {
        cmbInsatuTitle->setCurrentIndex(0);
        TitleChosen(0, false);
        cmbInsatuPage->setCurrentIndex(0);
        PageChosen(0, false);
    }
    model_->SetCurrent(0);
    DrawPreview();
    RefreshPageButtons();
}

// List positions match the model's entries. With no entries the list holds a single placeholder
// and is disabled, so it cannot be chosen.
void frmPrintPreview::ShowPageList()
{
    cmbInsatuPage->clear();
    const auto& entries = model_->Entries();
    if (entries.empty()) {
        cmbInsatuPage->addItem(Q(kNoPageEntry));
        cmbInsatuPage->setEnabled(false);
    } else {
        for (const auto& e : entries) cmbInsatuPage->addItem(Q(e.Title), static_cast<qlonglong>(e.Code));
        cmbInsatuPage->setEnabled(true);
    }
}

// If the model refuses the title, the entry list stays as it was. A user's choice goes straight on
// to the first entry; showEvent makes that call itself.
void frmPrintPreview::TitleChosen(int pos, bool byUser)
{
    {
        BusyCursor busy;
        if (!model_->SelectTitle(pos)) return;
        ShowPageList();
    }
    if (byUser) {
        cmbInsatuPage->setCurrentIndex(0);
        PageChosen(0, true);
    }
}

void frmPrintPreview::PageChosen(int pos, bool byUser)
{
    {
        BusyCursor busy;
        const bool enabled = isEnabled();
        QWidget* focus = focusWidget();
        // Disabled so that no input reaches the dialog while the entry is rendered. Disabling
        // takes the keyboard focus away, so the focus widget is read beforehand. Both are restored
        // before the result is checked, so a failed rendering leaves the dialog usable.
        setEnabled(false);
        const bool rendered = model_->SelectPage(pos);
        setEnabled(enabled);
        if (focus) focus->setFocus();
        if (!rendered) return;
    }
    if (byUser) {
        model_->SetCurrent(0);
        DrawPreview();
    }
    RefreshPageButtons();
}

void frmPrintPreview::cmdChangePage_Click(int index)
{
    const bool moved = index == 1 ? model_->Next() : model_->Previous();
    if (moved) {
        // The lists follow the entry and kind now shown.
        if (cmbInsatuTitle->currentIndex() != model_->TitleIndex()) {
            // The title comes first because ShowPageList rebuilds the entry list, and the entry's
            // position can only be set in the new one.
            cmbInsatuTitle->setCurrentIndex(model_->TitleIndex());
            ShowPageList();
        }
        if (model_->PageIndex() >= 0) cmbInsatuPage->setCurrentIndex(model_->PageIndex());
        DrawPreview();
    }
    RefreshPageButtons();
}

void frmPrintPreview::RefreshPageButtons()
{
    cmdChangePage[0]->setEnabled(model_->PreviousEnabled());
    cmdChangePage[1]->setEnabled(model_->NextEnabled());
}

void frmPrintPreview::cmdViewScale_Click()
{
    BusyCursor busy;
    zoom_ = NextPreviewZoomLevel(zoom_);
    suppressScrollRedraw_ = true;
    // Read before ArrangeControls, which sets new ranges and may clamp the values; the old
    // position relative to the old maximum would be lost.
    const int oldMaxX = scrlPreviewX->maximum(), oldX = scrlPreviewX->value();
    const int oldMaxY = scrlPreviewY->maximum(), oldY = scrlPreviewY->value();
    ArrangeControls();
    if (scrlPreviewX->isEnabled()) scrlPreviewX->setValue(KeepRelativeScroll(oldX, oldMaxX, scrlPreviewX->maximum()));
    if (scrlPreviewY->isEnabled()) scrlPreviewY->setValue(KeepRelativeScroll(oldY, oldMaxY, scrlPreviewY->maximum()));
    suppressScrollRedraw_ = false;
    DrawPreview();
}

// A disabled bar counts as 0, because ArrangeControls leaves its old value in place when the sheet
// is fitted.
PreviewSheet frmPrintPreview::Sheet() const
{
    const int x = zoom_ != 0 && scrlPreviewX->isEnabled() ? scrlPreviewX->value() : 0;
    const int y = zoom_ != 0 && scrlPreviewY->isEnabled() ? scrlPreviewY->value() : 0;
    return PreviewSheetFor(model_->Page(), zoom_, picPreview->width(), picPreview->height(), x, y);
}

void frmPrintPreview::ArrangeControls()
{
    const int top = Px(600);
    const int barW = scrlPreviewY->sizeHint().width(), barH = scrlPreviewX->sizeHint().height();
    // The view keeps at least one pixel each way, however small the dialog: width 800 with a bar
    // of 17 gives 783, width 10 gives 1.
    const int w = std::max(1, width() - barW), h = std::max(1, height() - top - barH);
    picPreview->setGeometry(0, top, w, h);
    scrlPreviewX->setGeometry(0, top + h, w + 1, barH);
    scrlPreviewY->setGeometry(w, top, barW, h + 1);
    const PreviewScroll s = PreviewScrollFor(model_->Page(), zoom_, w, h);
    if (s.Fitted) {
        scrlPreviewX->setEnabled(false);
        scrlPreviewY->setEnabled(false);
        return;
    }
    // The earlier state is put back rather than false, since cmdViewScale_Click has already set
    // the flag and still needs it for its own setValue calls.
    const bool suppressed = suppressScrollRedraw_;
    suppressScrollRedraw_ = true;
    scrlPreviewX->setRange(0, std::max(0, s.MaxX));
    scrlPreviewX->setSingleStep(s.SmallX);
    scrlPreviewX->setPageStep(s.LargeX);
    scrlPreviewX->setEnabled(s.EnabledX);
    scrlPreviewY->setRange(0, std::max(0, s.MaxY));
    scrlPreviewY->setSingleStep(s.SmallY);
    scrlPreviewY->setPageStep(s.LargeY);
    scrlPreviewY->setEnabled(s.EnabledY);
    suppressScrollRedraw_ = suppressed;
}

void frmPrintPreview::DrawPreview()
{
    picPreview->update();
}

void frmPrintPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ArrangeControls();
    // Before the first showing no entry has been selected; showEvent does the first draw.
    if (!firstActivate_) DrawPreview();
}

// Closing by button or by title bar ends here. The flag makes saving the placement and releasing
// the model happen once, even if done() runs again.
void frmPrintPreview::done(int result)
{
    if (!released_) {
        released_ = true;
        SaveFormPlacement(this, App().IniFile, kPlacementSection);
        model_->Release();
    }
    QDialog::done(result);
}
