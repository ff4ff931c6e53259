/*
 * Gives the calculation-window base what is particular to the heat-load run, from captions and
 * flags to the test before a start and the maker of the engine.
 */
#include "calc/heatload/frmCalcNetuFuka.h"

#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/CalcKeisuuPages.h"
#include "platform/MessageService.h"

CalcWindowConfig CalcNetuFukaConfig()
{
    CalcWindowConfig c;
    c.Name = "frmCalcNetuFuka";
    c.Caption = "熱負荷計算";
    c.Section = "CalcNetuFuka";
    c.Headings = {"係数項目", "冷房時", "暖房時"};
    c.Rows = CoefficientRows(CalcWindowGridOf("熱負荷計算", "ssCalcKeisuu"));
    c.HeatingColumn = true;
    c.ResetFlag = 3;
    c.Stage = {3, 4};
    c.SaveFirst = true;
    // The start and the closing step: two steps mean no air-conditioned room.
    c.CanCalculate = [](int16_t maximum) {
        // A single room makes 3 steps and passes; at 2 the message appears and the run is refused.
        if (maximum > 2) return true;
        MsgBox("空調室が入力されていません。", vb::vbCritical, "熱負荷計算");
        return false;
    };
    c.MakeEngine = [](const CalcStage& stage) { return std::make_unique<clsCalcNetuFuka>(stage); };
    return c;
}

frmCalcNetuFuka::frmCalcNetuFuka(QWidget* parent) : frmCalcWindow(CalcNetuFukaConfig(), parent) {}
