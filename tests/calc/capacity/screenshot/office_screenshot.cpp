// Runs the heat load and the capacity calculation on the five-storey office
// of the shared fixture, then opens "熱負荷確認" (F12, plan 1's heat-source
// total) or "熱源機器容量" (F15, plan 3's multi-split outdoor units) inside a
// main window and saves a picture of the screen; "naha" opens F15 on the
// Naha clinic's plan 2, whose ice tank stores nothing, "sendai" on the
// Sendai school's plan 2, whose ice tank stores. "multi" runs the heat load
// only and opens "機器容量計算" (D14) with the program's own boxes; once D14
// is closed, F15 opens on plan 3. "f16" builds the office in Sapporo and
// opens "空調機能力" (F16) on plan 1's outdoor-air unit on the roof, sized on
// both ratings; with --walk a user picks another model by xdotool (the model
// cell clicked, Enter, an arrow, Enter) and the page counts the units that
// meet both loads. With --walk no picture is taken and the program stays
// until its main window is closed; F12 then saves the picture.
// Run under an X server:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/office_screenshot f12|f15|f16|naha|sendai|multi out.png [--walk]
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "calc/heatload/frmNetuFukaKakunin.h"
#include "core/ScriptedProgress.h"
#include "core/modGlobal.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/VrkFonts.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/RunEngine.h"

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool Run(CalcEngine& engine)
{
    std::string error;
    const bool ok = vrktest::RunAndCommit(engine, error);
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: office_screenshot f12|f15|f16|naha|sendai|multi <file.png> [--walk]\n");
        return 2;
    }
    const std::string page = argv[1];
    const bool walk = argc >= 4 && std::string(argv[3]) == "--walk";
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string work = (std::filesystem::temp_directory_path() / "vrk-office-shot-XXXXXX").string();
    if (!mkdtemp(work.data())) return 1;
    App().WorkDir = work + "/";
    App().IniFile = work + "/Vrk.ini";
    std::filesystem::create_directories(work + "/master");
    App().MasterDir = work + "/master/";
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", work + "/master/Vrk33.mdb");
    if (page == "naha")
        vrktest::ProjectBuilder().NahaClinicProject();
    else if (page == "sendai")
        vrktest::ProjectBuilder().SendaiSchoolProject();
    else if (page == "f16")
        vrktest::ProjectBuilder().FiveStoreyOfficeProject().Site(1, 1);
    else
        vrktest::ProjectBuilder().FiveStoreyOfficeProject();
    clsCalcNetuFuka heatLoad;
    clsCalcKikiYouryou capacity;
    if (!Run(heatLoad) || (page != "multi" && !Run(capacity))) return 1;

    // The program's own boxes, as the user sees them.
    QtMessageService messages;
    if (page == "multi") SetMessageService(&messages);
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Vrk"));
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setGeometry(10, 10, 1000, 700);
    main.show();
    const int plan = page == "naha" || page == "sendai" ? 1 : 2;
    if (page == "f16") {
        // Plan 1's outdoor-air units, the roof's first; one model smaller picked.
        auto* w = new frmKuuchoukiNouryokuSettei;
        area->addSubWindow(w)->showMaximized();
        QTimer::singleShot(300, [w] {
            for (int e = 0; e < w->cmbList->count(); ++e)
                if (w->cmbList->itemText(e).startsWith(QStringLiteral("外調機"))) {
                    w->cmbList->setCurrentIndex(e);
                    emit w->cmbList->activated(e);
                }
        });
    }
    const auto openF15 = [area, plan, &page] {
        frmResultFrame* w = page == "f12" ? static_cast<frmResultFrame*>(new frmNetuFukaKakunin)
                                          : static_cast<frmResultFrame*>(new frmNetugenYouryouSettei);
        area->addSubWindow(w)->showMaximized();
        if (page != "f12")
            QTimer::singleShot(300, [w, plan] {
                w->cmbPlan->setCurrentIndex(plan);
                emit w->cmbPlan->activated(plan);
            });
    };
    if (page == "multi") {
        auto* d14 = new frmCalcKikiYouryou;
        d14->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(d14, &QObject::destroyed, openF15);
        area->addSubWindow(d14)->show();
    } else if (page != "f16") {
        openF15();
    }
    // On a walk, F12 saves the picture of the screen as it stands.
    auto* shoot = new QShortcut(QKeySequence(Qt::Key_F12), &main);
    shoot->setContext(Qt::ApplicationShortcut);
    QObject::connect(shoot, &QShortcut::activated,
                     [&] { QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2])); });
    if (!walk)
        QTimer::singleShot(700, [&] {
            QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2]));
            app.quit();
        });
    app.exec();
    SetMessageService(nullptr);
    std::filesystem::remove_all(work);
    return 0;
}
