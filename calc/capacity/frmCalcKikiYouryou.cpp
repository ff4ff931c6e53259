/*
 * Sets up the calculation window for equipment sizing: one function fills the configuration, the
 * base window builds itself from it, and the constructor then adds two raised label panels beside
 * the finished grid.
 */
#include "calc/capacity/frmCalcKikiYouryou.h"

#include "calc/capacity/clsCalcKikiYouryou.h"
#include "core/CalcKeisuuPages.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/vaSpread.h"

#include <QHeaderView>
#include <QLabel>

namespace {

using dialogunits::Px;

constexpr int kPanelTwips = 375;

}  // namespace

CalcWindowConfig CalcKikiYouryouConfig()
{
    CalcWindowConfig c;
    c.Name = "frmCalcKikiYouryou";
    c.Caption = "機器容量計算";
    c.Section = "CalcKikiYouryou";
    c.WidthTwips = 5385;
    c.HeightTwips = 5580;
    // Leaves room for the panels, which start at 120 and are 375 wide, so the grid begins at 495,
    // exactly where they end.
    c.GridLeftTwips = 120 + kPanelTwips;
    c.Headings = {"係数項目", "設定値", "単位"};
    c.ColumnTwips = {2820, 900, 720};
    c.Rows = CoefficientRows(CalcWindowGridOf("機器容量計算", "ssCalcKeisuu"));
    c.HeatingColumn = false;
    c.ResetFlag = 4;
    c.Stage = {4, 5};
    c.SaveFirst = false;
    c.MakeEngine = [](const CalcStage& stage) { return std::make_unique<clsCalcKikiYouryou>(stage); };
    return c;
}

frmCalcKikiYouryou::frmCalcKikiYouryou(QWidget* parent) : frmCalcWindow(CalcKikiYouryouConfig(), parent)
{
    // Readable only because the base constructor has already created the grid; both panels take
    // their position and height from it.
    const QRect grid = ssCalcKeisuu->geometry();
    const int header = ssCalcKeisuu->horizontalHeader()->height();
    auto panel = [this](const char* name) {
        auto* p = new QLabel(this);
        p->setObjectName(QString::fromLatin1(name));
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setAlignment(Qt::AlignCenter);
        return p;
    };
    pnl0 = panel("pnl0");
    pnl0->setGeometry(Px(120), grid.y(), Px(kPanelTwips), header);
    pnl1 = panel("pnl1");
    // Dropping the carriage returns leaves bare line feeds, one character per line.
    pnl1->setText(QString::fromUtf8("機\r\n器\r\n選\r\n定").remove(QLatin1Char('\r')));
    pnl1->setGeometry(Px(120), grid.y() + header, Px(kPanelTwips), grid.height() - header);
}
