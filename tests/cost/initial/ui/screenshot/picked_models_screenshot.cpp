// The office costed on the sample master, then a model inserted at the head
// of its chiller kind and of its air-handler kind: every stored position of
// both now names the next smaller model. Saves four pictures of the screen
// into a folder: F15 with the chiller row marked (f15_marked.png); the
// question the open asks, naming each unit by plan, floor and system number
// (open_question.png, answered No); F15 opened again after the model now at
// the stored position was picked (f15_picked.png); F16 with the air handlers
// still marked (f16_marked.png). Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/picked_models_screenshot <folder>
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/modGlobal.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/StoredModels.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/MasterRenumbering.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/RunCalcEngine.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Lets the windows paint.
void Settle()
{
    for (int i = 0; i < 25; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

void Grab(const std::string& folder, const char* name)
{
    QApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(folder + "/" + name));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: picked_models_screenshot <folder>\n");
        return 2;
    }
    const std::string out = argv[1];
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string work = (std::filesystem::temp_directory_path() / "vrk-picked-shot-XXXXXX").string();
    if (!mkdtemp(work.data())) return 1;
    App().WorkDir = work + "/";
    App().IniFile = work + "/Vrk.ini";
    std::filesystem::create_directories(work + "/master");
    App().MasterDir = work + "/master/";
    const std::string master = work + "/master/Vrk33.mdb";
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", master);
    vrktest::ProjectBuilder().OfficeProject().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    RunNotices notices;
    if (!vrktest::RunToInitialCost<clsCalcNetuFuka, clsCalcKikiYouryou, clsCalcInitialCost>(&notices)) return 1;
    sqlite3* db = nullptr;
    if (sqlite3_open(master.c_str(), &db) != SQLITE_OK) return 1;
    const std::string sql = vrktest::InsertKikakuAboveSql(111, 1, "30", "32", 3000000) +
                            vrktest::InsertKikakuAboveSql(301, 1, "5", "4", 1000000);
    const int inserted = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (inserted != SQLITE_OK) return 1;
    int stored = 0;
    for (const StoredChoice& c : ReadStoredChoices(1))
        if (c.Code == "000100" && c.Suuryou > 0) stored = c.KikakuNo;

    QtMessageService messages;
    SetMessageService(&messages);
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Vrk"));
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setGeometry(10, 10, 1180, 760);
    main.show();

    auto* f15 = new frmNetugenYouryouSettei;
    QMdiSubWindow* sub = area->addSubWindow(f15);
    sub->show();
    Settle();
    Grab(out, "f15_marked.png");

    // The question the open asks, answered with a reflexive Enter (No).
    QTimer::singleShot(600, [&] {
        Grab(out, "open_question.png");
        if (QWidget* box = QApplication::activeModalWidget()) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &press);
        }
    });
    std::printf("open: %s\n", ConfirmStoredModels({}) ? "nothing left re-pointed" : "left as stored (No)");

    main.activateWindow();
    area->setActiveSubWindow(sub);
    f15->Grid()->setFocus();
    Settle();
    PickComboEntry(f15->Grid(), 3, 1, stored);
    Settle();
    sub->close();
    Settle();
    auto* again = new frmNetugenYouryouSettei;
    area->addSubWindow(again)->show();
    Settle();
    Grab(out, "f15_picked.png");
    std::printf("after the pick: %zu unit(s) re-pointed\n", FindRepointedModels().size());

    auto* f16 = new frmKuuchoukiNouryokuSettei;
    area->addSubWindow(f16)->show();
    Settle();
    Grab(out, "f16_marked.png");

    SetMessageService(nullptr);
    std::filesystem::remove_all(work);
    return 0;
}
