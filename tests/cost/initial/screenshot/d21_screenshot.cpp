// Opens "イニシャルコスト計算" (D21) inside a main window on the initial-cost
// hand-worked project and saves a picture of the screen while the run is on
// (the progress dialog over the disabled window). With "refusal", the
// office of the shared fixture is run to its capacities, its air handlers'
// fan input made 0 in the master, and the picture taken while the program's
// own box refuses the run. Run under an X server:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/d21_screenshot during.png [refusal]
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/frame/frmCalcDlg.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/modGlobal.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/VrkFonts.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/RunEngine.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: d21_screenshot <file.png> [refusal]\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    std::string work = (std::filesystem::temp_directory_path() / "vrk-d21-shot-XXXXXX").string();
    if (!mkdtemp(work.data())) return 1;
    std::filesystem::create_directories(work + "/master");
    App().WorkDir = work + "/";
    App().IniFile = work + "/Vrk.ini";
    App().MasterDir = work + "/master/";
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", work + "/master/Vrk33.mdb");
    const bool refusal = argc > 2 && std::string(argv[2]) == "refusal";
    QtMessageService messages;
    if (refusal) {
        vrktest::ProjectBuilder().OfficeProject().KoujiKakeritu({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
        clsCalcNetuFuka heatLoad;
        clsCalcKikiYouryou capacity;
        if (!vrktest::RunAndCommit(heatLoad) || !vrktest::RunAndCommit(capacity)) return 1;
        sqlite3* db = nullptr;
        sqlite3_open((work + "/master/Vrk33.mdb").c_str(), &db);
        sqlite3_exec(db, "UPDATE BuzaiKikaku SET EnergySyouhiryou13 = 0 WHERE BuzaiIDL = 301 AND KikakuID = 5", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
        SetMessageService(&messages);
    } else {
        vrktest::ProjectBuilder().InitialCostProject().KoujiKakeritu({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    }

    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Vrk"));
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setGeometry(0, 0, 1024, 768);
    main.show();

    auto* window = new frmCalcInitialCost;
    QMdiSubWindow* frame = area->addSubWindow(window);
    frame->show();
    frame->move(0, 0);

    // The picture is taken from inside the run, once its dialog shows a phase.
    bool shot = false;
    std::function<void()> watch = [&] {
        frmCalcDlg* dialog = window->ProgressDialog();
        // This small project runs faster than the dialog's delay: show it at once.
        if (dialog && !dialog->isVisible()) {
            dialog->show();
            // Beside the window, so that both are seen whole.
            const QRect w = frame->frameGeometry();
            dialog->move(frame->mapToGlobal(QPoint(0, 0)) + QPoint(w.width() + 8, 40));
        }
        if (!shot && dialog && dialog->isVisible() && dialog->Message().find(": ") != std::string::npos) {
            shot = true;
            QApplication::processEvents();
            QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[1]));
            std::fprintf(stderr, "shot: %s\n", dialog->Message().c_str());
            return;
        }
        if (!shot) QTimer::singleShot(0, watch);
    };
    // The refusal: the picture while the box shows, then the box closed by Enter.
    std::function<void()> box = [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown) {
            QTimer::singleShot(50, box);
            return;
        }
        QTimer::singleShot(300, [&, shown] {
            shot = true;
            QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[1]));
            std::fprintf(stderr, "shot: %s\n", shown->text().toStdString().c_str());
            shown->accept();
        });
    };
    int code = 1;
    QTimer::singleShot(300, [&] {
        if (refusal)
            box();
        else
            watch();
        const bool ok = window->cmdKeisanDo_Click();
        std::fprintf(stderr, "run %s\n", ok ? "committed" : "not committed");
        code = shot ? 0 : 1;
        app.quit();
    });
    app.exec();
    SetMessageService(nullptr);
    std::filesystem::remove_all(work);
    return code;
}
