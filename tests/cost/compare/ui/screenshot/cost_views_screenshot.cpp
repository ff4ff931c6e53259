// The cost views on the cost project, saved as pictures. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/cost_views_screenshot
//       energy.png energy-monthly.png monthly-sub.png iji.png [graph.png [memo.png [hikakuhyou.png
//       [hikakuhyou-incomplete.png]]]]
// The energy-cost view of plan 1; the screen with it and its monthly dialog
// open (plan 1, main system); the dialog alone on plan 1's sub system; the
// maintenance-cost editor in staff mode 0 (the formula); the cost graph of plans 1 to 3
// (plan 2 a copy of plan 3 with other costs) with a pump of plan 1 renewed
// every 5 years; the remarks of plan 1; the
// comparison table with entries and ratings of plans 1 and 3, plan 1's first
// mark in its editor; the table again with plan 1 marked incomplete and its
// running cost marked for what the day's mode leaves uncharged.
#include "cost/compare/frmEnergyHi.h"
#include "cost/compare/frmEnergyMonthly.h"
#include "core/modFileBukkenInit.h"
#include "core/records/CostResultRecords.h"
#include "cost/compare/frmHikakuGraph.h"
#include "cost/compare/frmHikakuhyou.h"
#include "cost/compare/frmHikakuTokuchoubun.h"
#include "cost/compare/frmIjiSyuuriHi.h"
#include "platform/MessageService.h"
#include "platform/ScriptedMessages.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectBuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: cost_views_screenshot <energy.png> <energy-monthly.png> <monthly.png> <iji.png>\n");
        return 2;
    }
    char root[] = "/tmp/vrk-costviews-XXXXXX";
    if (!mkdtemp(root)) return 1;
    QApplication app(argc, argv);
    ProgramState& state = App();
    state.WorkDir = std::string(root) + "/";
    state.MasterDir = std::string(root) + "/";
    state.IniFile = std::string(root) + "/Vrk.ini";
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        state.TwipsPerPixelX = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchX()));
        state.TwipsPerPixelY = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchY()));
    }
    InstallFontSubstitutions();
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", state.MasterDir + "Vrk33.mdb");
    vrktest::ProjectBuilder().CostProject();
    ScriptedMessages messages;
    bool saved = true;

    {
        frmEnergyHi view;
        view.resize(1180, 700);
        view.move(20, 20);
        view.show();
        app.processEvents();
        saved &= view.grab().save(QString::fromLocal8Bit(argv[1]));
        // The dialog runs modally: its pictures are taken from inside.
        QTimer::singleShot(200, [&] {
            auto* dialog = view.findChild<frmEnergyMonthly*>();
            if (!dialog) {
                saved = false;
                return;
            }
            app.processEvents();
            QScreen* screen = QGuiApplication::primaryScreen();
            saved &= screen->grabWindow(0).save(QString::fromLocal8Bit(argv[2]));
            dialog->optNetugen[1]->click();
            app.processEvents();
            saved &= dialog->grab().save(QString::fromLocal8Bit(argv[3]));
            dialog->cmdClose->click();
        });
        view.ShowMonthly();
    }
    {
        frmIjiSyuuriHi editor;
        editor.UpdateTotalCost = [] {};
        editor.resize(1180, 700);
        editor.show();
        editor.cmbHituyouJinin->setCurrentIndex(0);
        emit editor.cmbHituyouJinin->activated(0);
        editor.ssPlan->setFocus();
        app.processEvents();
        saved &= editor.grab().save(QString::fromLocal8Bit(argv[4]));
    }
    if (argc > 5) {
        // The type's amount follows the pump, as a run writes it.
        vrktest::ProjectBuilder().InitialKouji(1, 4, "自動制御設備工事", 40000000, 0);
        vrktest::ProjectBuilder().InitialLines(
            1, 4, 1, {vrktest::ProjectBuilder::UchiwakeLine("ポンプ", 1, 40000000, 0, 0, 0, 5)});
        // A plan 2 like plan 3, dearer to build and cheaper to run, for a third curve.
        for (const auto& e : std::filesystem::directory_iterator(root)) {
            const std::string name = e.path().filename().string();
            if (name.size() > 1 && name.back() == '3' && name.find(".WK") != std::string::npos)
                std::filesystem::copy_file(e.path(), std::string(root) + "/" + name.substr(0, name.size() - 1) + "2");
        }
        vrktest::ProjectBuilder().SougouTotals(2, 10000, 300, 220e6, 17000000, 1500000, 2500000);
        frmHikakuGraph graph;
        graph.show();
        app.processEvents();
        saved &= graph.grab().save(QString::fromLocal8Bit(argv[5]));
    }
    if (argc > 6) {
        frmHikakuTokuchoubun memo;
        memo.SelectPlan(1);
        memo.show();
        app.processEvents();
        saved &= memo.grab().save(QString::fromLocal8Bit(argv[6]));
    }
    if (argc > 7) {
        // The comparison table with entries and ratings of both plans.
        InitNewBukken();
        state.PictureDir = std::string(VRK_BINARY_DIR) + "/bin/";
        vrktest::ProjectBuilder().EditSougouP(1, [](SougouPRecord& r) {
            r.Seinou[0][0].Text.SetText("他案より高価");
            r.Seinou[0][0].Hyouka.SetText("1");
            r.Seinou[1][0].Text.SetText("他案より安価");
            r.Seinou[1][0].Hyouka.SetText("3");
            r.Seinou[0][1].Text.SetText("少ない");
            r.Seinou[0][1].Hyouka.SetText("2");
            r.SougouHyouka.SetText("3");
        });
        vrktest::ProjectBuilder().EditSougouP(3, [](SougouPRecord& r) {
            r.Seinou[0][0].Text.SetText("他案より安価");
            r.Seinou[0][0].Hyouka.SetText("3");
            r.Seinou[1][0].Text.SetText("標準的");
            r.Seinou[1][0].Hyouka.SetText("2");
            r.Seinou[0][1].Text.SetText("電気のみで単純な構成");
            r.SougouHyouka.SetText("2");
        });
        frmHikakuhyou table;
        table.resize(1180, 700);
        table.show();
        // Plan 1's first mark active, its editor open.
        table.ssSeinou->setFocus();
        table.ssSeinou->SetActiveCell(4, 1);
        table.ssSeinou->SetEditMode(true);
        app.processEvents();
        saved &= table.grab().save(QString::fromLocal8Bit(argv[7]));
    }
    if (argc > 8) {
        vrktest::ProjectBuilder().UnchargedLines(1, {{1, 1, "メインシステム (1～3F)", 2000, 20000, 50}});
        vrktest::ProjectBuilder().EditSougouP(1, [](SougouPRecord& r) { r.FukanzenFLG.SetText("1"); });
        frmHikakuhyou table;
        table.resize(1180, 700);
        table.show();
        app.processEvents();
        saved &= table.grab().save(QString::fromLocal8Bit(argv[8]));
    }
    std::filesystem::remove_all(root);
    return saved ? 0 : 1;
}
