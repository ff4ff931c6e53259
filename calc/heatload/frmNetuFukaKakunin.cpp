/*
 * Shows the loads stored for a plan as a grid of peak values and two bar graphs. The constructor
 * builds the widgets before it opens the frame. ListEntries then turns the selected plan and heat
 * source into list texts and keeps the matching entries, and FillPage uses the list index to find
 * the entry whose page it shows. Both graphs get the same maximum, so one axis at the left serves
 * them.
 */
#include "calc/heatload/frmNetuFukaKakunin.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/PlanLayout.h"
#include "core/StageSteps.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/vaSpread.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;

const ResultFrameConfig kConfig{ResultFrameKind::Review, "熱負荷確認", "MAXFUKA2.WK", "cmbKeitou", "系統"};

}  // namespace

// ---- the graph picture ----

FukaGraphPicture::FukaGraphPicture(QColor fill, QWidget* parent) : QWidget(parent), fill_(fill)
{
    // paintEvent draws the bars alone; this fill wipes the previous ones.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

// The loads and the scale are kept beside the bars because the bars fit one widget size and
// resizeEvent has to work them out again.
void FukaGraphPicture::SetLoads(const std::array<double, 24>& hourly, double maximum)
{
    hourly_ = hourly;
    maximum_ = maximum;
    bars_ = FukaGraphBars(hourly_, maximum_, width(), height());
    update();
}

// The hourly loads stay. A resize after this passes them to FukaGraphBars with a maximum of 0, as
// one before the first SetLoads does.
void FukaGraphPicture::Clear()
{
    maximum_ = 0;
    bars_.clear();
    update();
}

void FukaGraphPicture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    bars_ = FukaGraphBars(hourly_, maximum_, width(), height());
}

void FukaGraphPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(fill_);
    p.setBrush(fill_);
    for (const FukaBar& b : bars_) {
        if (b.Bottom - b.Top <= 0) continue;
        // The outline adds a pixel to the height, hence the 1 taken off: Top 10 and Bottom 20 give
        // a height of 9 and fill rows 10 to 19.
        p.drawRect(QRectF(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top - 1));
    }
}

// ---- the window ----

frmNetuFukaKakunin::frmNetuFukaKakunin(QWidget* parent) : frmResultFrame(kConfig, parent)
{
    setObjectName(QStringLiteral("frmNetuFukaKakunin"));
    // ListEntries and FillPage use the widgets unchecked, and these are null until built, so this
    // comes before OpenFrame.
    BuildContent();
    resize(Px(11880), Py(7800));
    OpenFrame();
    ssMaxFukaValue->SetText(1, 0, "熱負荷項目");
}

void frmNetuFukaKakunin::BuildContent()
{
    QWidget* client = Content();
    auto* panel = new QFrame(client);
    panel->setObjectName(QStringLiteral("pnlReiDanFuka"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(TwipsRect(300, 1140, 9195, 4095));

    picReibouFuka = new FukaGraphPicture(QColor(164, 200, 240), panel);
    picReibouFuka->setObjectName(QStringLiteral("picReibouFuka"));
    picReibouFuka->setGeometry(TwipsRect(960, 540, 3660, 3075));
    picDanbouFuka = new FukaGraphPicture(QColor(240, 176, 160), panel);
    picDanbouFuka->setObjectName(QStringLiteral("picDanbouFuka"));
    picDanbouFuka->setGeometry(TwipsRect(4980, 540, 3660, 3075));

    auto label = [&](const char* name, const char* text, QRect rect, Qt::Alignment align) {
        auto* l = new QLabel(Q(text), panel);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(rect);
        l->setAlignment(align);
        return l;
    };
    label("lblTitle1", "冷房負荷", TwipsRect(960, 240, 3660, 240), Qt::AlignHCenter | Qt::AlignTop);
    label("lblTitle2", "暖房負荷", TwipsRect(4980, 240, 3660, 240), Qt::AlignHCenter | Qt::AlignTop);
    label("lblTani", "[kW]", TwipsRect(300, 240, 600, 240), Qt::AlignLeft | Qt::AlignTop);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Each text is centred in a label 180 high, at 570, 2070 and 3570, next to the top (540),
    // middle and bottom (3615) of the graphs.
    lblMaxValue = label("lblMaxValue", "", TwipsRect(120, 480, 840, 180), right);
    lblHalfValue = label("lblHalfValue", "", TwipsRect(120, 1980, 840, 180), right);
    lblZero = label("lblZero", "0-", TwipsRect(120, 3480, 840, 180), right);
    for (QLabel* l : {lblMaxValue, lblHalfValue, lblZero}) l->setStyleSheet(QStringLiteral("color: blue"));

    static const char* const hours[] = {" 2", " 5", " 8", "11", "14", "17", "20", "23"};
    // Left edges in twips. An hour takes 3660 / 24 = 152.5, so labels three hours apart stand
    // about 457 apart.
    const int cool[] = {1245, 1680, 2130, 2640, 3090, 3540, 3990, 4440};
    const int heat[] = {5250, 5700, 6150, 6660, 7110, 7560, 8010, 8460};
    for (int i = 0; i < 8; ++i) {
        label(QStringLiteral("lblTime%1").arg(i).toLatin1().constData(), hours[i], TwipsRect(cool[i], 3660, 300, 200),
              Qt::AlignLeft | Qt::AlignTop);
        // The heating names run backwards: hour 2 is lblTime15 and hour 23 is lblTime8.
        label(QStringLiteral("lblTime%1").arg(15 - i).toLatin1().constData(), hours[i],
              TwipsRect(heat[i], 3660, 300, 200), Qt::AlignLeft | Qt::AlignTop);
    }

    auto* unit = new QLabel(Q("[W]"), client);
    unit->setObjectName(QStringLiteral("lbl"));
    unit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The right edge, 3240 + 852 = 4092, is that of the grid below, 300 + 3792.
    unit->setGeometry(TwipsRect(3840 - 600, 5340, 852, 180));

    ssMaxFukaValue = new vaSpread(client);
    vaSpread* g = ssMaxFukaValue;
    g->setObjectName(QStringLiteral("ssMaxFukaValue"));
    g->SetMaxCols(3);
    g->SetMaxRows(5);
    g->SetColWidth(0, 0);
    g->SetColHidden(0, true);
    g->SetColWidth(1, 1125);
    g->SetColWidth(2, 1305);
    g->SetColWidth(3, 1305);
    g->SetRowHeight(-1, 228);
    // Set after the general height, so that the heading row keeps its own.
    g->SetRowHeight(0, 435);
    g->SetOperationMode(spread::OperationModeRead);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid takes the height its five rows need in the window's font.
    g->move(Px(300), Py(5520));
    g->resize(Px(3792), Py(1656));
    g->SetAutoSize(true);
    g->SetVisibleRows(5);
    for (int row = 1; row <= 5; ++row) {
        g->SetText(1, row, MaxFukaRowLabels()[std::size_t(row - 1)]);
        for (int col = 2; col <= 3; ++col) {
            g->SetCol(col);
            g->SetRow(row);
            g->SetTypeHAlign(spread::HAlign::Right);
        }
    }
}

// The texts keep the order of entries_, since FillPage takes the list index as an index into it.
// The graphs are blanked first, so no bars of the former selection remain if the new list is
// empty.
std::vector<std::string> frmNetuFukaKakunin::ListEntries()
{
    picReibouFuka->Clear();
    picDanbouFuka->Clear();
    // Emptied before the call, so that a failure in it leaves no old entries for FillPage to show.
    entries_.clear();
    entries_ = MakeKeitouList(Frame().SelectedPlan(), Frame().SelectedNetugen());
    std::vector<std::string> texts;
    for (const NetuFukaKeitouEntry& e : entries_) texts.push_back(KeitouListName(e));
    return texts;
}

void frmNetuFukaKakunin::FillPage()
{
    const int index = ListIndex();
    // Without a selection, or with an empty list, the page stays as it is.
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    // Loads not whole would show as none: named, with the run that makes them.
    if (const std::string damaged = NotWholeLoadFile(Frame().SelectedPlan()); !damaged.empty())
        throw VrkError(NotWholeResultFileText(damaged, ResultFileStage("MAXFUKA2.WK")));
    const MaxFukaPage page = ShowMaxFuka(Frame().SelectedPlan(), Frame().SelectedNetugen(), entries_[std::size_t(index)].ItemData);
    vaSpread* g = ssMaxFukaValue;
    // Index 0 is cooling and 1 heating, which puts them in columns 2 and 3; column 1 holds the row
    // labels.
    for (int d = 0; d < 2; ++d) {
        g->SetText(2 + d, 0, page.Heading[d]);
        for (int row = 1; row <= 5; ++row) g->SetText(2 + d, row, NumberText(page.Values[d][std::size_t(row - 1)]));
    }
    lblMaxValue->setText(Q(page.MaxLabel));
    lblHalfValue->setText(Q(page.HalfLabel));
    // The common maximum makes equal loads equally high in both graphs and lets the two axis
    // labels hold for both.
    picReibouFuka->SetLoads(page.Hourly[0], page.Maximum);
    picDanbouFuka->SetLoads(page.Hourly[1], page.Maximum);
}
