// The office costed on the sample master, its chiller kind then given a
// model above the chosen one: every stored chiller position names the next
// smaller model. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/repointed_question_screenshot out.png
// D21's run button asks about the re-pointed chiller: saves a picture of the
// screen with the question up, then presses Enter and prints what the run did.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/repointed_question_screenshot --picks <folder>
// The air-handler kind given a model above the chosen one too; saves four
// pictures into the folder: F15 with the chiller row marked (f15_marked.png);
// the question the open asks, naming each unit by plan, floor and system
// number (open_question.png, answered No); F15 opened again after the model
// now at the stored position was picked (f15_picked.png); F16 with the air
// handlers still marked (f16_marked.png).
// With a project file after the picture's name (one an earlier release
// saved, e.g. tests/data/projects/office-earlier-release.vrk), D21 asks of
// that project instead, its choices recorded from its last estimate as the
// open records them.
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/ProjectFile.h"
#include "core/modGlobal.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/StoredModels.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/initial/frmCalcInitialCost.h"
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
#include <QWidget>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// A reflexive Enter on the message box that is up.
void PressEnter()
{
    if (QWidget* box = QApplication::activeModalWidget()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &press);
    }
}

// Lets the windows paint.
void Settle()
{
    for (int i = 0; i < 25; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

void Grab(const std::string& file) { QApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(file)); }

// The four pictures of F15, F16 and the open's question (see the top of the file).
void PickShots(const std::string& out)
{
    int stored = 0;
    for (const StoredChoice& c : ReadStoredChoices(1))
        if (c.Code == "000100" && c.Suuryou > 0) stored = c.KikakuNo;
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
    Grab(out + "/f15_marked.png");

    // The question the open asks, answered with a reflexive Enter (No).
    QTimer::singleShot(600, [&] {
        Grab(out + "/open_question.png");
        PressEnter();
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
    area->addSubWindow(new frmNetugenYouryouSettei)->show();
    Settle();
    Grab(out + "/f15_picked.png");
    std::printf("after the pick: %zu unit(s) re-pointed\n", FindRepointedModels().size());

    area->addSubWindow(new frmKuuchoukiNouryokuSettei)->show();
    Settle();
    Grab(out + "/f16_marked.png");
}

}  // namespace

int main(int argc, char** argv)
{
    const bool picks = argc >= 3 && std::string(argv[1]) == "--picks";
    if (argc < 2 || (std::string(argv[1]) == "--picks" && !picks)) {
        std::fprintf(stderr, "usage: repointed_question_screenshot <file.png> | --picks <folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string work = (std::filesystem::temp_directory_path() / "vrk-repointed-shot-XXXXXX").string();
    if (!mkdtemp(work.data())) return 1;
    App().WorkDir = work + "/";
    App().IniFile = work + "/Vrk.ini";
    std::filesystem::create_directories(work + "/master");
    App().MasterDir = work + "/master/";
    const std::string master = work + "/master/Vrk33.mdb";
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", master);
    if (!picks && argc > 2) {
        WorkFileList list;
        InitWorkFileList(list, 0);
        std::string notice;
        if (!ReadBukkenFile(argv[2], list, notice) || !RecordOldChoices().Made) return 1;
    } else {
        vrktest::ProjectBuilder().OfficeProject().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        RunNotices notices;
        if (!vrktest::RunToInitialCost<clsCalcNetuFuka, clsCalcKikiYouryou, clsCalcInitialCost>(&notices)) return 1;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(master.c_str(), &db) != SQLITE_OK) return 1;
    std::string sql = vrktest::InsertKikakuAboveSql(111, 1, "30", "32", 3000000);
    if (picks) sql += vrktest::InsertKikakuAboveSql(301, 1, "5", "4", 1000000);
    const int inserted = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (inserted != SQLITE_OK) return 1;

    QtMessageService messages;
    SetMessageService(&messages);
    if (picks) {
        PickShots(argv[2]);
        SetMessageService(nullptr);
        std::filesystem::remove_all(work);
        return 0;
    }
    frmCalcInitialCost w;
    w.show();
    QTimer::singleShot(800, [&] {
        QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[1]));
        PressEnter();
    });
    // The refusal that follows No, closed the same way.
    QTimer::singleShot(1600, [] { PressEnter(); });
    QTimer::singleShot(200, [&] {
        const bool ran = w.cmdKeisanDo_Click();
        std::printf("run %s\n", ran ? "went ahead (Yes)" : "refused (No)");
        SetMessageService(nullptr);
        app.quit();
    });
    app.exec();
    std::filesystem::remove_all(work);
    return 0;
}
