/*
 * Edits one memo text per plan, with a combo and arrows to move between the plans. The texts are
 * held in texts_ as CP932 bytes and converted to and from the box's text at each change of plan.
 * The first plan chosen reads the texts, each later one first keeps the edit of the plan being
 * left, and OK writes them. SetDialogMode chooses which kind of text is edited and has to come
 * before the first SelectPlan, since the reading happens there. A thin line laid over the box
 * follows its scrolling.
 */
#include "cost/compare/frmHikakuTokuchoubun.h"

#include "base/VrkError.h"
#include "base/cp932.h"
#include "calc/frame/ResultFrame.h"
#include "core/ProjectFile.h"
#include "platform/MessageService.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/VrkFonts.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

#include <cmath>

namespace {

constexpr int Px(int twips) { return twips / 15; }

// The box's text as stored: CP932 with CR LF line breaks.
std::string StoredBytes(const QString& text)
{
    std::string utf8 = text.toStdString(), out;
    for (char c : utf8) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return cp932::ToSjis(out);
}

QString BoxText(const std::string& bytes)
{
    std::string utf8 = cp932::FromSjis(bytes), out;
    // Drops a CR only where an LF follows; a lone CR stays in the text.
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (!(utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')) out += utf8[i];
    return QString::fromStdString(out);
}

}  // namespace

frmHikakuTokuchoubun::frmHikakuTokuchoubun(QWidget* parent) : QDialog(parent)
{
    const QFont mono = VrkFont("ＭＳ ゴシック", 9), ui = VrkFont("ＭＳ Ｐゴシック", 9);
    setFont(mono);
    cmdOk = new QPushButton("OK", this);
    cmdCancel = new QPushButton("ｷｬﾝｾﾙ", this);
    cmdInit = new QPushButton("初期化", this);
    int x = Px(120);
    for (QPushButton* b : {cmdOk, cmdCancel, cmdInit}) {
        b->setFont(ui);
        b->setGeometry(x, Px(120), Px(735), Px(375));
        x += Px(840);
    }
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &frmHikakuTokuchoubun::Ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdInit, &QPushButton::clicked, this, &frmHikakuTokuchoubun::Init);

    txtMemo = new QPlainTextEdit(this);
    txtMemo->setObjectName("txtMemo");
    txtMemo->setFont(mono);
    txtMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetMaxByteLength(txtMemo, MemoTexts::kMaxBytes);
    // The text area holds 44.5 half-width columns by 10.5 lines.
    const QFontMetricsF metrics(mono);
    const int frame = 2 * txtMemo->frameWidth() + 2 * int(txtMemo->document()->documentMargin());
    // The column width comes from the font's own metrics and is rounded up: with an advance of 6
    // the text area is 267 wide, to which frame, margins and the always visible scroll bar are
    // added.
    const int width = int(std::ceil(44.5 * metrics.horizontalAdvance('W'))) + frame +
                      txtMemo->verticalScrollBar()->sizeHint().width();
    const int height = int(std::ceil(10.5 * metrics.lineSpacing())) + frame;
    txtMemo->setGeometry(Px(120), Px(600), width, height);
    setFixedSize(txtMemo->x() + width + Px(240) - Px(120), txtMemo->y() + height + Px(120));

    cmbPlan = new QComboBox(this);
    cmbPlan->setFont(ui);
    const int right = txtMemo->x() + width;
    // The two arrows of 22 pixels end flush with the memo's right edge, and the combo ends 4
    // pixels before them.
    cmbPlan->setGeometry(right - 44 - 4 - Px(1095), Px(180), Px(1095), 22);
    for (int i = 0; i < 2; ++i) {
        cmdArrow[std::size_t(i)] = new QToolButton(this);
        cmdArrow[std::size_t(i)]->setIcon(PlanArrowIcon(i == 1));
        cmdArrow[std::size_t(i)]->setGeometry(right - 44 + 22 * i, Px(180), 22, 22);
        connect(cmdArrow[std::size_t(i)], &QToolButton::clicked, this, [this, i] {
            const int next = cmbPlan->currentIndex() + (i == 0 ? -1 : 1);
            if (next >= 0 && next < cmbPlan->count()) cmbPlan->setCurrentIndex(next);
            txtMemo->setFocus();
        });
    }
    {
        const QSignalBlocker quiet(cmbPlan);
        for (int p = 1; p <= 3; ++p)
            if (ExistsPlan(p)) cmbPlan->addItem(QString::fromStdString(ResultPlanText(p)), p);
        // Undoes Qt's own selection of the first item, so that choosing any plan, the first
        // included, counts as a change and reaches PlanClick.
        cmbPlan->setCurrentIndex(-1);
    }
    connect(cmbPlan, &QComboBox::currentIndexChanged, this, &frmHikakuTokuchoubun::PlanClick);

    picLine = new QFrame(this);
    picLine->setFrameShape(QFrame::NoFrame);
    // A widget fills its background with the Window colour, which is why that role is set to the
    // dark shade below.
    picLine->setAutoFillBackground(true);
    QPalette shadow = picLine->palette();
    shadow.setColor(QPalette::Window, palette().color(QPalette::Dark));
    picLine->setPalette(shadow);
    picLine->setGeometry(txtMemo->x() + 2, 0, width - txtMemo->verticalScrollBar()->sizeHint().width() - 4, 1);
    picLine->hide();
    txtMemo->viewport()->installEventFilter(this);
    SetDialogMode(MemoTexts::kRemarks);
}

frmHikakuTokuchoubun::~frmHikakuTokuchoubun() = default;

// Changes the caption and the reset button at once, but doesn't refill a box that already shows a
// plan.
void frmHikakuTokuchoubun::SetDialogMode(int mode)
{
    texts_.SetMode(mode);
    setWindowTitle(QString::fromUtf8(texts_.Caption()));
    cmdInit->setVisible(texts_.CanReset());
}

// A plan that isn't in the list leaves the selection as it was.
void frmHikakuTokuchoubun::SelectPlan(int plan)
{
    const int index = cmbPlan->findData(plan);
    if (index >= 0) cmbPlan->setCurrentIndex(index);
}

void frmHikakuTokuchoubun::KeepShownText()
{
    // Only an edit replaces the stored bytes, so an untouched text keeps them exactly.
    if (shownPlan_ > 0 && txtMemo->toPlainText() != shownText_)
        texts_.SetText(shownPlan_, StoredBytes(txtMemo->toPlainText()));
}

// Swaps the box to another plan's text. The order matters: the edit of the plan being left is kept
// while shownPlan_ and shownText_ still describe it, and only then are they replaced. An index of
// -1 or the plan already shown only updates the arrows.
void frmHikakuTokuchoubun::PlanClick(int index)
{
    const int selected = index >= 0 ? cmbPlan->itemData(index).toInt() : 0;
    if (selected > 0 && selected != shownPlan_) {
        // The value -1 means that no plan has been shown yet, so there is no edit to keep and the
        // texts have still to be read. A failed read is reported, and the plan is shown from
        // whatever texts_ then holds.
        if (shownPlan_ == -1) {
            try {
                texts_.Read();
            } catch (const VrkError& e) {
                MsgBox(e.what(), vb::vbCritical, texts_.Caption());
            }
        } else {
            KeepShownText();
        }
        shownText_ = BoxText(texts_.Text(selected));
        SetUnlimitedText(txtMemo, shownText_);
        shownPlan_ = selected;
        // Forces the marker to be placed again, since the new text may start at the same first
        // line as the old one.
        lastFirstLine_ = -1;
        PlaceLineMarker();
    }
    SetArrowButtons();
}

void frmHikakuTokuchoubun::SetArrowButtons()
{
    const int index = cmbPlan->currentIndex();
    cmdArrow[0]->setEnabled(index > 0);
    cmdArrow[1]->setEnabled(index >= 0 && index < cmbPlan->count() - 1);
}

void frmHikakuTokuchoubun::Ok()
{
    // Changing plans keeps only the text being left, so the one still on screen has to be kept
    // here.
    KeepShownText();
    try {
        texts_.Write();
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, texts_.Caption());
        // The dialog stays open after a failed write, with the edits still in it.
        return;
    }
    accept();
}

// Works on the shown plan alone, and only in a mode that can be reset. Edits in the box are
// dropped without being kept; shownText_ is renewed with the box so that the fresh text doesn't
// count as an edit.
void frmHikakuTokuchoubun::Init()
{
    if (!texts_.CanReset() || shownPlan_ < 1) return;
    if (MsgBox("最新の計算結果で初期化します。", vb::vbExclamation | vb::vbYesNo, texts_.Caption()) != vb::vbYes)
        return;
    try {
        texts_.ResetFromCalc(shownPlan_);
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, texts_.Caption());
        return;
    }
    shownText_ = BoxText(texts_.Text(shownPlan_));
    SetUnlimitedText(txtMemo, shownText_);
    lastFirstLine_ = -1;
    PlaceLineMarker();
}

int frmHikakuTokuchoubun::FirstVisibleLine() const
{
    // The scroll bar of a plain text box counts display lines.
    return txtMemo->verticalScrollBar()->value();
}

void frmHikakuTokuchoubun::PlaceLineMarker()
{
    const int f = FirstVisibleLine();
    // This runs at every paint of the box, and moving a widget lying over it can cause another
    // paint, so an unchanged first line ends it here.
    if (f == lastFirstLine_) return;
    lastFirstLine_ = f;
    const std::optional<int> offset = texts_.MarkerOffset(f);
    if (!offset) {
        picLine->hide();
        return;
    }
    const QFontMetricsF metrics(txtMemo->font());
    // The offset counts lines from the top of the visible text: an offset of 3 at a line spacing
    // of 12 puts the marker 36 pixels below the frame and document margin.
    const int top = txtMemo->y() + txtMemo->frameWidth() + int(txtMemo->document()->documentMargin()) +
                    int(std::lround(*offset * metrics.lineSpacing()));
    picLine->move(picLine->x(), top);
    picLine->show();
    picLine->raise();
}

bool frmHikakuTokuchoubun::eventFilter(QObject* watched, QEvent* event)
{
    // Scrolling repaints the viewport, so the marker follows from here without a scroll signal.
    // The event is passed on, and the box still paints itself.
    if (watched == txtMemo->viewport() && event->type() == QEvent::Paint) PlaceLineMarker();
    return QDialog::eventFilter(watched, event);
}
