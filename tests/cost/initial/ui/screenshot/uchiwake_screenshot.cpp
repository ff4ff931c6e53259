// Opens "イニシャルコスト内訳" from the initial-cost view on the hand-worked
// estimate of plan 1 (機器設備工事, main system) and saves a picture of the
// screen. With --storey-row, on ダクト工事 of a small office entered as one
// 1～3F row (its roof and slab ticked) after its heat-load, capacity and
// initial-cost runs: each storey's outlets and ducts on its own loads. Run
// under an X server:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/uchiwake_screenshot uchiwake.png [--storey-row]
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/modGlobal.h"
#include "cost/initial/InitialCostView.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/initial/frmInitialCost.h"
#include "platform/qt/vaSpread.h"
#include "cost/initial/frmInitialCostUchiwake.h"
#include "platform/qt/VrkFonts.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/RunEngine.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: uchiwake_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string work = (std::filesystem::temp_directory_path() / "vrk-uchiwake-shot-XXXXXX").string();
    if (!mkdtemp(work.data())) return 1;
    std::filesystem::create_directories(work + "/master");
    App().WorkDir = work + "/";
    App().IniFile = work + "/Vrk.ini";
    App().MasterDir = work + "/master/";
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", work + "/master/Vrk33.mdb");

    const bool storeyRow = argc > 2 && std::strcmp(argv[2], "--storey-row") == 0;
    vrktest::ProjectBuilder b;
    if (storeyRow) {
        vrktest::ProjectBuilder::StoreyRow row{1, 3};
        row.roof = row.slab = true;
        b.StoreyRowsProject({row}).StoreyRowsPlantRooms(1);
        clsCalcNetuFuka loads;
        clsCalcKikiYouryou capacity;
        RunNotices notices;
        clsCalcInitialCost initial(&notices);
        if (!vrktest::RunAndCommit(loads) || !vrktest::RunAndCommit(capacity) || !vrktest::RunAndCommit(initial))
            return 1;
    } else {
        b.InitialCostProject().InitialCostResults(1);
    }
    frmInitialCost::SetUchiwakeFactory(&frmInitialCostUchiwake::ShowFor);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vrk"));
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    window.setGeometry(20, 20, 980, 600);
    window.show();
    auto* view = new frmInitialCost;
    area->addSubWindow(view)->show();

    QTimer::singleShot(300, [&] {
        // The row of ダクト工事, the third construction type.
        if (storeyRow) view->ssInitialCost->SetActiveCell(InitialCostView::ColMain, 3);
        view->cmdUchiwake->click();
    });
    QTimer::singleShot(900, [&] {
        QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[1]));
        app.quit();
    });
    app.exec();
    std::filesystem::remove_all(work);
    return 0;
}
