// The office costed on the sample master, its chiller kind then given a
// model above the chosen one: D21's run button asks about the re-pointed
// chiller. Saves a picture of the screen with the question up, then presses
// Enter and prints what the run did. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/repointed_question_screenshot out.png
// With a project file after the picture's name (one an earlier release
// saved, e.g. tests/data/projects/office-earlier-release.vrk), that project
// is opened instead, its choices recorded from its last estimate as the
// open records them.
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/ProjectFile.h"
#include "core/modGlobal.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/VrkFonts.h"
#include "tests/support/MasterRenumbering.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/RunCalcEngine.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: repointed_question_screenshot <file.png>\n");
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
    if (argc > 2) {
        WorkFileList list;
        InitWorkFileList(list, 0);
        std::string notice;
        if (!ReadBukkenFile(argv[2], list, notice) || !RecordOldChoices()) return 1;
    } else {
        vrktest::ProjectBuilder().OfficeProject().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        RunNotices notices;
        if (!vrktest::RunToInitialCost<clsCalcNetuFuka, clsCalcKikiYouryou, clsCalcInitialCost>(&notices)) return 1;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(master.c_str(), &db) != SQLITE_OK) return 1;
    const int inserted = sqlite3_exec(db, vrktest::InsertKikakuAboveSql(111, 1, "30", "32", 3000000).c_str(),
                                      nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (inserted != SQLITE_OK) return 1;

    QtMessageService messages;
    SetMessageService(&messages);
    frmCalcInitialCost w;
    w.show();
    QTimer::singleShot(800, [&] {
        QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[1]));
        // A reflexive Enter on the question.
        if (QWidget* box = QApplication::activeModalWidget()) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &press);
        }
    });
    // The refusal that follows No, closed the same way.
    QTimer::singleShot(1600, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &press);
        }
    });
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
