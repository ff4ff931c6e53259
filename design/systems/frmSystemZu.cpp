/*
 * Shows one plan's system diagram in a fixed-size dialog and lets the user replace it from a file
 * or the clipboard, or return to the standard one. The combo box drives the display: SelectPlan,
 * the arrow buttons and the user change its index, and PlanChosen hands that index to the model
 * and redraws when the model accepts it. Loading and pasting both end in StoreDiagram, which
 * stores through the model first and changes the window after that. picture_ holds what the label
 * shows and is also what Copy hands out.
 */
#include "design/systems/frmSystemZu.h"

#include "core/ProjectFile.h"
#include "core/SystemZuQuery.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "platform/MessageService.h"
#include "platform/clsComDlgGetFileName.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/DrawSystemZu.h"
#include "platform/qt/PictureHelpers.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/modWindowPlacement.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>


using dialogunits::Q;

namespace {

const char* const kCaption = "システム図";
constexpr int kMargin = 8;

// The window colour: the diagram's cleared background.
QColor Background(const QWidget* w) { return w->palette().color(QPalette::Window); }

}  // namespace

frmSystemZu::frmSystemZu(QWidget* owner) : QDialog(owner)
{
    // Build has to run first, because the steps after it use the widgets it creates.
    BusyCursor busy;
    Build();
    // Adding the first item to an empty combo box makes that item current, which would run
    // PlanChosen before the caller has picked a plan. Going back to -1 also makes a later choice
    // of entry 0 a real change, so its signal fires.
    cmbPlan->blockSignals(true);
    for (const std::string& entry : model_.Entries()) cmbPlan->addItem(Q(entry));
    cmbPlan->setCurrentIndex(-1);
    cmbPlan->blockSignals(false);
    // The dialog cannot end itself while it is being constructed, so the empty case is noted here
    // and acted on in showEvent.
    closeAtActivation_ = model_.Plans().empty();
    SetArrowButtons();
    CenterForm(this, owner ? owner->window() : nullptr);
    FitFormToWorkArea(this);
}

void frmSystemZu::Build()
{
    setObjectName(QStringLiteral("frmSystemZu"));
    setWindowTitle(Q(kCaption));
    // CustomizeWindowHint switches off the default title bar buttons, so what remains is the title
    // and the close button named here.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));

    auto* bar = new QMenuBar(this);
    mnuFile = bar->addMenu(Q("ﾌｧｲﾙ(&F)"));
    mnuFileOpen = mnuFile->addAction(Q("ｼｽﾃﾑ図の読み込み(&O)..."), this, &frmSystemZu::LoadFile);
    mnuFile->addSeparator();
    mnuFileClose = mnuFile->addAction(Q("閉じる(&C)"), this, &QDialog::reject);
    mnuEdit = bar->addMenu(Q("編集(&E)"));
    mnuEditCopy = mnuEdit->addAction(Q("ｼｽﾃﾑ図のｺﾋﾟｰ(&C)"), this, &frmSystemZu::Copy);
    mnuEditPaste = mnuEdit->addAction(Q("ｼｽﾃﾑ図の貼り付け(&P)"), this, &frmSystemZu::Paste);
    mnuEdit->addSeparator();
    mnuEditMasterInit = mnuEdit->addAction(Q("ﾏｽﾀｰﾃﾞｰﾀで初期化(&I)"), this, &frmSystemZu::MasterInit);
    // What can be done depends on the plan, the clipboard and the stored diagram, all of which can
    // change while the window is open, so the entries are enabled afresh each time a menu opens.
    connect(mnuFile, &QMenu::aboutToShow, this, &frmSystemZu::EnableFileMenu);
    connect(mnuEdit, &QMenu::aboutToShow, this, &frmSystemZu::EnableEditMenu);
    // There is no layout manager: the height is taken once the menus are in the bar, and the
    // controls below are offset by it.
    const int top = bar->sizeHint().height();

    cmbPlan = new QComboBox(this);
    cmbPlan->setObjectName(QStringLiteral("cmbPlan"));
    cmbPlan->setGeometry(kMargin, top + kMargin, 100, 22);
    cmbPlan->installEventFilter(this);
    connect(cmbPlan, &QComboBox::currentIndexChanged, this, &frmSystemZu::PlanChosen);
    for (int i = 0; i < 2; ++i) {
        cmdArrow[i] = new QToolButton(this);
        cmdArrow[i]->setObjectName(QStringLiteral("cmdArrow%1").arg(i));
        cmdArrow[i]->setGeometry(kMargin + 104 + 20 * i, top + kMargin, 18, 22);
        cmdArrow[i]->setFocusPolicy(Qt::NoFocus);
        // Changing the combo index is enough, as its signal runs PlanChosen. With nothing chosen
        // the index is -1, so the right arrow goes to entry 0; in an empty list -1 < 0 - 1 fails
        // and nothing happens.
        connect(cmdArrow[i], &QToolButton::clicked, this, [this, i] {
            const int index = cmbPlan->currentIndex();
            if (i == 0 && index > 0) cmbPlan->setCurrentIndex(index - 1);
            if (i == 1 && index < cmbPlan->count() - 1) cmbPlan->setCurrentIndex(index + 1);
            cmbPlan->setFocus();
        });
    }

    // The two extra pixels hold the label's one-pixel frame on both sides, so a 390 × 330 diagram
    // needs a 392 × 332 label and is not cut.
    const int width = kSystemZuWidth + 2, height = kSystemZuHeight + 2;
    cmdClose = new QPushButton(Q("閉じる"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(kMargin + width - 90, top + kMargin - 1, 90, 24);
    // An auto-default button in a dialog is pressed by Enter, which would close the window.
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects as well

    picSystemZu = new QLabel(this);
    picSystemZu->setObjectName(QStringLiteral("picSystemZu"));
    picSystemZu->setFrameShape(QFrame::Box);
    picSystemZu->setLineWidth(1);
    picSystemZu->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picSystemZu->setGeometry(kMargin, top + kMargin + 30, width, height);
    picSystemZu->installEventFilter(this);
    // Filled at once so that Picture and Copy have a valid image before a plan has been drawn.
    picture_ = QImage(kSystemZuWidth, kSystemZuHeight, QImage::Format_RGB32);
    picture_.fill(Background(this));
    picSystemZu->setPixmap(QPixmap::fromImage(picture_));

    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the margin.
    setFixedSize(kMargin * 2 + width, picSystemZu->geometry().bottom() + 1 + kMargin);
    bar->setGeometry(0, 0, kMargin * 2 + width, top);
}

// The position in Plans() is used as the combo index, so Entries() and Plans() must keep the same
// order. Setting the index draws the diagram through PlanChosen; choosing the entry that is
// already current emits no signal and draws nothing.
void frmSystemZu::SelectPlan(int plan)
{
    const auto& plans = model_.Plans();
    for (std::size_t i = 0; i < plans.size(); ++i)
        if (plans[i] == plan) {
            cmbPlan->setCurrentIndex(static_cast<int>(i));
            return;
        }
}

void frmSystemZu::showEvent(QShowEvent* event)
{
    // The base class handles the event first. The reject is queued so that it runs from the event
    // loop and not inside the show event.
    QDialog::showEvent(event);
    // With no plan there is nothing to show: the modal showing returns at once.
    if (closeAtActivation_) QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

// Returning true keeps an event from the watched widget; the other events go on to the base class.
bool frmSystemZu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbPlan && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and the keypad's Enter are separate keys in Qt; both open the list here.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            cmbPlan->showPopup();
            return true;
        }
    }
    if (watched == picSystemZu && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The label takes no part in keyboard input, so a click on it gives the focus back to the
        // plan list. The popup emits aboutToShow like the menu bar does, so its entries are up to
        // date here as well.
        cmbPlan->setFocus();
        if (mouse->button() == Qt::RightButton) mnuEdit->popup(mouse->globalPosition().toPoint());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSystemZu::PlanChosen(int index)
{
    // Choose decides whether a redraw is due. Shown follows the drawing, so it is not reached when
    // the drawing throws. The arrows are refreshed in both cases.
    if (model_.Choose(index)) {
        ShowSystemZu();
        model_.Shown();
    }
    SetArrowButtons();
}

void frmSystemZu::SetArrowButtons()
{
    // The icons are made on the first call; later calls change the enabled state alone.
    if (cmdArrow[0]->icon().isNull()) {
        cmdArrow[0]->setIcon(PlanArrowIcon(false));
        cmdArrow[1]->setIcon(PlanArrowIcon(true));
    }
    cmdArrow[0]->setEnabled(model_.PreviousEnabled());
    cmdArrow[1]->setEnabled(model_.NextEnabled());
}

// Keeps picture_ and the label in step; replacing one without the other would make Copy hand out
// something else than is shown.
void frmSystemZu::SetPicture(const QImage& image)
{
    picture_ = image;
    picSystemZu->setPixmap(QPixmap::fromImage(picture_));
}

void frmSystemZu::ShowSystemZu()
{
    BusyCursor busy;
    const int plan = model_.CurrentPlan();
    // Drawing starts from a full-size background image, so a smaller diagram leaves no remains of
    // the previous plan, and a missing one leaves the box blank.
    QImage cleared(kSystemZuWidth, kSystemZuHeight, QImage::Format_RGB32);
    cleared.fill(Background(this));
    // A failure to read the plan's records is reported like any other failure
    // of the drawing; an own bitmap is shown from the top-left, cut at the box.
    const std::optional<QImage> diagram =
        PlanSystemZu(PlanSystemZuFile(plan), [plan] { return PlanSystemZuPictureFiles(plan); }, Background(this));
    if (diagram) {
        QPainter painter(&cleared);
        // Source mode copies the pixels as they are instead of blending them with the background.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, *diagram);
    }
    SetPicture(cleared);
}

void frmSystemZu::EnableFileMenu()
{
    // Plan 0 stands for no plan chosen; a loaded picture would have nowhere to go.
    mnuFileOpen->setEnabled(model_.CurrentPlan() != 0);
}

void frmSystemZu::EnableEditMenu()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // The clipboard's mime data can be null, so it is tested before hasImage.
    mnuEditPaste->setEnabled(model_.CurrentPlan() != 0 && data && data->hasImage());
    mnuEditMasterInit->setEnabled(model_.HasOwnDiagram());
    mnuEditCopy->setEnabled(true);
}

void frmSystemZu::Copy()
{
    QApplication::clipboard()->setImage(picture_);
}

void frmSystemZu::Paste()
{
    if (model_.CurrentPlan() == 0) return;
    const QImage image = QApplication::clipboard()->image();
    // The clipboard can change between the opening of the menu and the click, so the image is
    // tested again here.
    if (image.isNull()) return;
    StoreDiagram(image);
}

void frmSystemZu::LoadFile()
{
    if (model_.CurrentPlan() == 0) return;
    clsComDlgGetFileName dialog;
    dialog.SetDialogTitle("ｼｽﾃﾑ図の読み込み");
    dialog.SetFilter("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp)|*.bmp|すべてのﾌｧｲﾙ(*.*)|*.*");
    dialog.SetFilterIndex(0);
    dialog.SetFlags(2103300);
    if (!dialog.ShowOpen(this)) return;

    // Any picture Qt reads is taken and stored as a bitmap.
    QImageReader reader(QString::fromStdString(dialog.FileName()));
    // A null image means that reading failed; the reader then holds the reason used to pick the
    // message.
    const QImage image = reader.read();
    if (image.isNull()) {
        // A file that is not there has its own message; the remaining read errors are reported as
        // a bad picture.
        const char* text = reader.error() == QImageReader::FileNotFoundError ? "ファイルが見つかりません。"
                                                                            : "ピクチャが不正です。";
        MsgBox(text, vb::vbOKOnly, kCaption);
        return;
    }
    StoreDiagram(image);
}

// The image is put on a canvas of the diagram's size, encoded as a bitmap in memory and given to
// the model. The window changes after the model has stored it, so a failure leaves the old picture
// on show.
void frmSystemZu::StoreDiagram(const QImage& image)
{
    const int plan = model_.CurrentPlan();
    // This format has no alpha channel: transparent parts of the image take the background colour
    // filled in below.
    QImage diagram(kSystemZuWidth, kSystemZuHeight, QImage::Format_RGB888);
    diagram.fill(Background(this));
    {
        // The block ends the painter before the image is read for encoding.
        QPainter p(&diagram);
        p.drawImage(0, 0, image);
    }
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        diagram.save(&buffer, "BMP");
    }
    try {
        // The length is passed explicitly because bitmap data contains zero bytes, which would end
        // a C string early.
        model_.StoreDiagram(plan, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const VrkError& e) {
        MsgBox(SystemZuModel::DiagramFile(plan) + " にアクセスできません。\r\n\r\n" + e.what(),
               vb::vbOKOnly | vb::vbExclamation, kCaption);
        return;
    }
    // Converted to the format that picture_ has from Build and ShowSystemZu.
    SetPicture(diagram.convertToFormat(QImage::Format_RGB32));
}

void frmSystemZu::MasterInit()
{
    // "No" is the default button, so a hasty Enter does not delete the plan's own diagram.
    if (MsgBox("システム図をマスターデータで初期化します。", vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2,
               kCaption) != vb::vbYes)
        return;
    const int plan = model_.CurrentPlan();
    if (plan == 0) return;
    try {
        model_.RemoveDiagram(plan);
    } catch (const VrkError& e) {
        MsgBox(SystemZuModel::DiagramFile(plan) + " にアクセスできません。\r\n\r\n" + e.what(),
               vb::vbOKOnly | vb::vbExclamation, kCaption);
        return;
    }
    // Drawn again from the files, now without the plan's own diagram. A failed removal returns
    // earlier and leaves the picture alone.
    ShowSystemZu();
}
