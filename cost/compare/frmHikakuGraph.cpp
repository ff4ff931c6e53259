/*
 * Draws the cumulative cost curves of up to three plans in a fixed-size dialog and lets the user
 * choose how many years the graph spans. The constructor builds the widgets, finds the existing
 * plans and loads their cost series; choosing the last scale entry then causes the first drawing.
 * Each later scale change goes through ScaleClick to DrawGraph, which lays out the curves again
 * from the loaded series without reading the files. The flags in plans_ link the steps: loading
 * clears the flag of a plan it can't use, and drawing skips that plan. If loading can't go on,
 * refused_ is set and the dialog closes itself once shown.
 */
#include "cost/compare/frmHikakuGraph.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/frame/ResultFrame.h"
#include "core/StageSteps.h"
#include "core/ProjectFile.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "cost/initial/IncompletePlans.h"
#include "cost/initial/WholeInputs.h"
#include "platform/MessageService.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/VrkFonts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <filesystem>

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int Px(int twips) { return twips / kTwipsPerPixel; }
constexpr const char* kFace = "ＭＳ ゴシック";

// Plan 1 blue solid, plan 2 green dash-dot, plan 3 red dotted (the printed page uses the same).
constexpr long kPlanColour[3] = {0xFF0000, 0xFF00, 0xFF};
constexpr Qt::PenStyle kPlanStyle[3] = {Qt::SolidLine, Qt::DashDotLine, Qt::DotLine};

// Slot is the plan number less one. The colour values carry red in the lowest byte, so 0xFF0000
// gives plan 1 its blue and 0xFF gives plan 3 its red.
QPen PlanPen(int slot)
{
    QPen pen(ColorFromValue(kPlanColour[slot]));
    pen.setStyle(kPlanStyle[slot]);
    pen.setWidth(1);
    return pen;
}

// Shows the wait cursor for as long as the object lives, so early returns and exceptions restore
// it too. Qt stacks override cursors, which lets the one in DrawGraph nest inside the
// constructor's.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

frmHikakuGraph::frmHikakuGraph(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromStdString(kCaption));
    // The close button starts at 372 and is 25 high; the extra 12 pixels are the margin below it,
    // 409 in all.
    setFixedSize(Px(9600), Px(5580) + Px(375) + 12);
    const QFont font = VrkFont(kFace, 9);

    picGraph = new QLabel(this);
    picGraph->setObjectName("picGraph");
    picGraph->setGeometry(Px(1020), Px(600), Px(7560), Px(4560));
    picGraph->setFrameShape(QFrame::Box);
    picPlanStr = new QLabel(this);
    picPlanStr->setObjectName("picPlanStr");
    picPlanStr->setGeometry(Px(1380), Px(900), Px(1875), Px(1080));
    picPlanStr->setFrameShape(QFrame::Box);

    auto* title = new QLabel("ｽｹｰﾙ", this);
    title->setFont(font);
    title->setGeometry(Px(6810) - 50, Px(180), 46, 22);
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmbScale = new QComboBox(this);
    cmbScale->setObjectName("cmbScale");
    cmbScale->setFont(font);
    cmbScale->setGeometry(Px(6810), Px(180), Px(1095), 22);
    for (int i = 0; i < 2; ++i) {
        cmdArrow[std::size_t(i)] = new QToolButton(this);
        cmdArrow[std::size_t(i)]->setIcon(PlanArrowIcon(i == 1));
        cmdArrow[std::size_t(i)]->setGeometry(Px(6810) + Px(1095) + 4 + 22 * i, Px(180), 22, 22);
        // Button 0 steps to the shorter neighbour in the list and button 1 to the next. The range
        // check keeps a step from selecting -1 or running past the end, and the change itself
        // reaches ScaleClick through the combo's signal.
        connect(cmdArrow[std::size_t(i)], &QToolButton::clicked, this, [this, i] {
            const int next = cmbScale->currentIndex() + (i == 0 ? -1 : 1);
            if (next >= 0 && next < cmbScale->count()) cmbScale->setCurrentIndex(next);
            cmbScale->setFocus();
        });
    }
    // Connected before MakeGraphData runs, because the first drawing comes only from this signal.
    connect(cmbScale, &QComboBox::currentIndexChanged, this, &frmHikakuGraph::ScaleClick);

    lblTani = new QLabel("[千円]", this);
    lblTani->setGeometry(Px(420), Px(420), 60, 16);
    for (QLabel** l : {&lblMaxTotalKeijouhi, &lblHalfTotalKeijouhi}) {
        *l = new QLabel(this);
        (*l)->setFont(font);
        (*l)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*l)->setGeometry(0, 0, Px(975), 16);
        (*l)->hide();
    }
    lblMaxTotalKeijouhi->setObjectName("lblMaxTotalKeijouhi");
    lblHalfTotalKeijouhi->setObjectName("lblHalfTotalKeijouhi");
    // The origin's label takes index 0 here, so the label of scale entry i is lblYear[i + 1].
    // SetScaleList and DrawGraph both rely on that shift.
    lblYear.push_back(new QLabel("0", this));
    lblYear[0]->setGeometry(Px(990), Px(5220), 30, 16);
    lblKeisanNensuu = new QLabel("年後", this);
    lblKeisanNensuu->setGeometry(Px(8580), Px(5220), 40, 16);

    // Over the graph, left of the scale: where a plan marked in the key is
    // said, the comparison table's note.
    lblIncomplete = new QLabel(QString::fromStdString(std::string(kIncompleteTag) +
                                                      " のプランで計上されていないものは「総合比較表」の注記に記載しています。"),
                               this);
    lblIncomplete->setObjectName("lblIncomplete");
    lblIncomplete->setFont(font);
    lblIncomplete->setStyleSheet(QStringLiteral("color: rgb(204, 0, 0);"));
    lblIncomplete->setWordWrap(true);
    lblIncomplete->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // In pixels the note runs from 92 to 398, ending before the scale's caption at 404, and from 2
    // to 38, ending above the graph's top at 40.
    lblIncomplete->setGeometry(Px(420) + 64, 2, Px(6810) - 56 - Px(420) - 64, Px(600) - 4);
    lblIncomplete->hide();

    cmdClose = new QPushButton("閉じる", this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setGeometry(Px(4080), Px(5580), Px(1395), Px(375));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    WaitCursor wait;
    // Slot p - 1 stands for plan p throughout this class.
    for (int p = 1; p <= 3; ++p) plans_[std::size_t(p - 1)] = ExistsPlan(p);
    if (!plans_[0] && !plans_[1] && !plans_[2]) {
        MsgBox(ResultFrame::NoPlanText(), vb::vbExclamation, kCaption);
        refused_ = true;
        return;
    }
    try {
        // No estimate made where it is not done: said as the other cost
        // windows say it. A header not whole is named by the estimate's
        // readers, never taken for stages undone.
        bool anyEstimate = false;
        // One estimate file among the existing plans is enough to go on; a plan that lacks its own
        // is reported separately in MakeGraphData.
        for (int p = 1; p <= 3; ++p)
            anyEstimate = anyEstimate || (plans_[std::size_t(p - 1)] &&
                                          std::filesystem::exists(App().WorkDir + GetPlanFileName("INITIAL.WK", p)));
        if (!anyEstimate && NotWholeInput(WholeInput::Header, 0).empty() &&
            !IsStageStanding(ResultFileStage("INITIAL.WK"))) {
            MsgBox(ResultFrame::NoResultText(ResultFrameKind::Cost), vb::vbExclamation, kCaption);
            refused_ = true;
            return;
        }
        MakeGraphData();
    } catch (const VrkError& e) {
        // Reached for a failed read and for a period below one year. The constructor still
        // completes, so the caller gets a dialog that it can ask through Refused().
        MsgBox(e.what(), vb::vbCritical, kCaption);
        refused_ = true;
    }
}

frmHikakuGraph::~frmHikakuGraph() = default;

void frmHikakuGraph::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The rejection is queued until control returns to the event loop, since the dialog is still
    // in the middle of being shown here.
    if (refused_) QTimer::singleShot(0, this, &QDialog::reject);
    else RedrawForScreen();
}

bool frmHikakuGraph::event(QEvent* event)
{
    const bool done = QDialog::event(event);
    // A move between screens of equal scale costs nothing, because RedrawForScreen returns when
    // the cached picture's ratio already fits.
    if (event->type() == QEvent::ScreenChangeInternal) RedrawForScreen();
    return done;
}

// The picture was drawn before the dialog knew its screen, or the dialog
// moved to a screen of another scale.
void frmHikakuGraph::RedrawForScreen()
{
    // A null picture means no scale was ever chosen, so there is nothing to redraw. Calling
    // DrawGraph directly matters here: the scale index hasn't changed, and ScaleClick would skip
    // the drawing.
    if (picture_.isNull() || picture_.devicePixelRatio() == picGraph->devicePixelRatioF()) return;
    if (cmbScale->currentIndex() >= 0) DrawGraph();
}

// Loads one cost series per usable plan, then the common maximum, then the scale list. A plan with
// damaged or missing files only loses its flag after a message, and the others are still loaded;
// an exception ends the whole load and is caught in the constructor.
void frmHikakuGraph::MakeGraphData()
{
    clsCalcKeisuu keisuu;
    years_ = CInt(keisuu.GetValue(601));
    if (years_ < 1) throw VrkError(RuntimeError::DivisionByZero);
    series_.assign(3, {});
    ymax_ = 0;
    for (int p = 1; p <= 3; ++p) {
        if (!plans_[std::size_t(p - 1)]) continue;
        // An estimate or totals not whole (missing once made) are named: a
        // curve from them would look like a plan's cost.
        std::string damaged;
        // Only the first file found damaged is kept, so a plan gives one message even when both
        // are.
        for (WholeInput file : {WholeInput::Initial, WholeInput::SougouP})
            if (const std::string path = NotWholeInput(file, p); damaged.empty() && !path.empty())
                damaged = NotWholeInputText(file, path);
        if (!damaged.empty()) {
            MsgBox(damaged, vb::vbExclamation, kCaption);
            plans_[std::size_t(p - 1)] = false;
            continue;
        }
        // A plan whose cost results are not made yet is named and drawn without a curve.
        std::string missing;
        for (const char* name : {"INITIAL.WK", "SOUGOUP.WK"}) {
            const std::string path = App().WorkDir + GetPlanFileName(name, p);
            if (missing.empty() && !std::filesystem::exists(path)) missing = path;
        }
        if (!missing.empty()) {
            MsgBox(MissingResultFileText(missing, ResultFileStage("INITIAL.WK")), vb::vbExclamation, kCaption);
            plans_[std::size_t(p - 1)] = false;
            continue;
        }
        WorkFileHandle initial(App().WorkDir + GetPlanFileName("INITIAL.WK", p), true, 200);
        WorkFileHandle sougoup(App().WorkDir + GetPlanFileName("SOUGOUP.WK", p), true, 460);
        MakeCostHikakuData(initial, sougoup, int16_t(years_), int16_t(p), keisuu, series_);
    }
    // Taken after the loop, when the flags of dropped plans are already cleared. DrawGraph hands
    // this same value to the layout at every scale.
    ymax_ = CostGraphMaximum(series_, plans_);
    SetScaleList();
}

// Adds one combo entry and one hidden year label per scale, in the same order. It appends without
// clearing, so it must run once per dialog. The year is stored as the item's data, where DrawGraph
// reads it.
void frmHikakuGraph::SetScaleList()
{
    const std::vector<int> entries = CostGraphScaleEntries(years_);
    {
        // Filled quietly: the graph is drawn once, when the last entry is chosen.
        const QSignalBlocker quiet(cmbScale);
        for (int v : entries) {
            auto* label = new QLabel(QString::number(v), this);
            label->setGeometry(0, Px(5220), 30, 16);
            label->hide();
            lblYear.push_back(label);
            cmbScale->addItem(QString::fromStdString(std::to_string(v) + "年後"), v);
        }
        // Adding the first item makes Qt select it. Without this reset a list of one entry would
        // already stand at 0, and choosing its last entry would send no signal and draw nothing.
        cmbScale->setCurrentIndex(-1);
    }
    if (!entries.empty()) cmbScale->setCurrentIndex(int(entries.size()) - 1);
}

void frmHikakuGraph::ScaleClick(int index)
{
    // An index of -1 or the one already drawn causes no drawing; the arrows are brought up to date
    // in either case.
    if (index >= 0 && index != previousScale_) DrawGraph();
    previousScale_ = index;
    SetArrowButtons();
}

void frmHikakuGraph::SetArrowButtons()
{
    // With three entries, index 0 leaves only the forward arrow enabled, index 2 only the backward
    // one, and -1 neither.
    const int index = cmbScale->currentIndex();
    cmdArrow[0]->setEnabled(index > 0);
    cmdArrow[1]->setEnabled(index >= 0 && index < cmbScale->count() - 1);
}

// Paints graph and key into fresh images for the chosen scale, moves the labels to match, and
// hands both images to their widgets. Grid lines go first so that the curves lie over them.
void frmHikakuGraph::DrawGraph()
{
    const int width = picGraph->width(), height = picGraph->height();
    const QColor window = palette().color(QPalette::Base);
    const QColor buttonFace = palette().color(QPalette::Button).darker(115);
    // In the screen's own pixels (two a point at a scale of 2), drawn in points: sharp at any scale.
    const qreal ratio = picGraph->devicePixelRatioF();
    // The graph widget is 504 by 304 points; at a ratio of 2 the image has 1008 by 608 pixels,
    // while the painting below still uses the 504 by 304 coordinates.
    picture_ = QImage(QSize(width, height) * ratio, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(window);
    legend_ = QImage(picPlanStr->size() * ratio, QImage::Format_RGB32);
    legend_.setDevicePixelRatio(ratio);
    legend_.fill(window);
    const int scale = cmbScale->currentData().toInt();
    geometry_ = LayoutCostGraph(series_, plans_, years_, scale, ymax_, width, height);
    ++drawCount_;
    if (geometry_.Drawn) {
        WaitCursor wait;
        // Both painters end with this block, before the images are turned into pixmaps.
        QPainter paint(&picture_);
        paint.setPen(QPen(buttonFace, 1));
        const QPoint origin = picGraph->pos();
        // The labels are children of the dialog, so the graph's origin is added to the line's
        // position. A label is 16 high: for a line at Y 0 its top is 40 + 0 - 5 = 35.
        auto place = [&](QLabel* label, const CostGraphValueLine& line) {
            label->setText(QString::fromStdString(line.Text));
            label->setVisible(line.Shown);
            if (!line.Shown) return;
            paint.drawLine(QPointF(0, line.Y), QPointF(width, line.Y));
            label->move(0, origin.y() + int(line.Y) - label->height() / 3);
        };
        place(lblMaxTotalKeijouhi, geometry_.Max);
        place(lblHalfTotalKeijouhi, geometry_.Half);
        for (std::size_t i = 0; i < geometry_.YearMarks.size(); ++i) {
            const CostGraphYearMark& mark = geometry_.YearMarks[i];
            // Needs a label for each year mark besides the origin's. A mark at X 252 puts its
            // label at 68 + 252 = 320; the label's height on the dialog stays as it was set.
            QLabel* label = lblYear[i + 1];
            label->setVisible(mark.Shown);
            if (!mark.Shown) continue;
            paint.drawLine(QPointF(mark.X, 0), QPointF(mark.X, height));
            label->move(origin.x() + int(mark.X), label->y());
        }
        QPainter key(&legend_);
        key.setFont(VrkFont(kFace, 9));
        const QFontMetrics metrics(key.font());
        for (int slot = 0; slot < 3; ++slot) {
            if (!plans_[std::size_t(slot)]) continue;
            const std::vector<CostGraphPoint>& curve = geometry_.Curves[std::size_t(slot)];
            paint.setPen(PlanPen(slot));
            // Starts at the second point, so a curve of one point or none draws no line.
            for (std::size_t j = 1; j < curve.size(); ++j)
                paint.drawLine(QPointF(curve[j - 1].X, curve[j - 1].Y), QPointF(curve[j].X, curve[j].Y));
            const double keyWidth = picPlanStr->width();
            const double yc = CostGraphLegendCentre(picPlanStr->height(), slot + 1);
            key.setPen(PlanPen(slot));
            // A plan priced or charged without a unit is marked in its key,
            // and where its note is, said over the graph.
            const QString name = QString::fromStdString(WithIncompleteTag(ResultPlanText(slot + 1), slot + 1));
            if (IsPlanIncomplete(slot + 1)) lblIncomplete->show();
            const double textLeft = 85.0 / kTwipsPerPixel;
            // drawText takes the baseline, so half the ascent is added to centre the name on yc.
            key.drawText(QPointF(textLeft, yc + metrics.ascent() / 2.0), name);
            // The sample line starts at the middle of the key or 3 pixels after the name,
            // whichever is further right, but stays at least 10 long. In a key 125 wide it ends at
            // 112.5: a name 70 wide starts it at about 78.7, one 120 wide is capped at 102.5.
            const double lineLeft =
                std::min(std::max(keyWidth / 2.0, textLeft + metrics.horizontalAdvance(name) + 3), keyWidth * 0.9 - 10);
            key.drawLine(QPointF(lineLeft, yc), QPointF(keyWidth * 0.9, yc));
        }
    } else {
        // Without a layout the blank images are still set below, replacing what an earlier scale
        // drew.
        lblMaxTotalKeijouhi->hide();
        lblHalfTotalKeijouhi->hide();
    }
    picGraph->setPixmap(QPixmap::fromImage(picture_));
    picPlanStr->setPixmap(QPixmap::fromImage(legend_));
}
