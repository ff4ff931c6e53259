// The main program with the floor-plan editor on 1F of a building of rows
// 1F, 2～4F and 5F (FloorCopyProject): an office of 400 m², a meeting room
// of 100 m² and a rest room. Saves three pictures of the screen: the floor
// copy's question onto "(All)", naming the room that falls back to a
// default; the question before deleting the wall between office and meeting
// room; and the status line after Yes. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/floorcopy_screenshot copy.png question.png notice.png
#include "core/ProjectFile.h"
#include "core/ShituDetail.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "design/plans/frmHeimenzuCopy.h"
#include "design/plans/frmKakukaiHeimenzu.h"
#include "platform/MessageService.h"
#include "platform/profile.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/VrkFonts.h"
#include "shell/ShellDialogs.h"
#include "shell/ShellState.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "tests/design/plans/PlanFixture.h"
#include "tests/support/ProjectFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

void Rect(clsHeimenzuDrawObject& p, PlanCanvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    p.AddShituLine(c, 0, x1, y1, x2, y1, 0);
    p.AddShituLine(c, 0, x2, y1, x2, y2, 0);
    p.AddShituLine(c, 0, x2, y2, x1, y2, 0);
    p.AddShituLine(c, 0, x1, y2, x1, y1, 0);
}

void Room(clsHeimenzuDrawObject& p, PlanCanvas& c, int32_t x, int32_t y, const char* name, const std::string& detail)
{
    p.SetShitu(c, p.GetShituAtPoint(c, x, y), 0, 0, name, -1, detail);
}

// The message box's button whose caption begins so ("はい", "いいえ").
void Press(QMessageBox* box, const char* caption)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text().startsWith(QString::fromUtf8(caption))) return b->click();
    std::_Exit(5);
}

bool Grab(const QString& file)
{
    return QApplication::primaryScreen()->grabWindow(0).save(file);
}

// Runs `step` once the modal window of the kind is up.
template <class Window>
void WhenShown(std::function<void(Window*)> step)
{
    QTimer::singleShot(600, [step] {
        if (auto* w = qobject_cast<Window*>(QApplication::activeModalWidget())) step(w);
        else std::_Exit(3);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: floorcopy_screenshot <copy.png> <question.png> <notice.png>\n");
        return 2;
    }
    char home[] = "/tmp/vrk-shot-XXXXXX";
    if (!mkdtemp(home)) return 1;
    setenv("HOME", home, 1);
    unsetenv("XDG_CACHE_HOME");
    const std::string root = home;
    for (const char* sub : {"work", "projects"}) std::filesystem::create_directories(root + "/" + sub);

    QApplication app(argc, argv);
    ProgramState& state = App();
    const std::string bin = std::string(VRK_BINARY_DIR) + "/bin/";
    state.AppPath = bin;
    state.IniFile = root + "/Vrk.ini";
    for (const auto& [key, value] : {std::pair<const char*, std::string>{"BukkenDir", root + "/projects/"},
                                     {"WorkDir", root + "/work/"}, {"MasterDir", bin}, {"PictureDir", bin}})
        WritePrivateProfileString("Main", key, value, state.IniFile);
    state.WorkDir = root + "/work/";
    state.MasterDir = bin;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        state.TwipsPerPixelX = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchX()));
        state.TwipsPerPixelY = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchY()));
    }
    InstallFontSubstitutions();
    InstallQtTranslations(&app);
    QtMessageService messages;
    messages.SetStatusHook([](const std::string& text, int style, bool blink) {
        if (frmMain* main = MainForm()) main->SetStatusMessage(text, style, blink);
    });
    SetMessageService(&messages);
    RegisterWorkForm("F04", [] { return new frmKakukaiHeimenzu; });

    vrktest::ProjectBuilder build;
    build.FloorCopyProject().Header("1110000");
    {
        clsHeimenzuDrawObject p;
        FixedPlanCanvas c;
        Rect(p, c, 5000, 5000, 25000, 25000);
        Rect(p, c, 25000, 5000, 30000, 25000);
        Rect(p, c, 30000, 5000, 35000, 10000);
        Room(p, c, 15000, 15000, "事務室", RoomDetail(1, {1, 1}, 0, {0, 0}, true));
        Room(p, c, 27500, 15000, "会議室", RoomDetail(5, {1, 2}, 2, {0, 1}, true));
        Room(p, c, 32500, 7500, "休憩室", RoomDetail(6, {1, 3}, 1, {0, 0}, true));
        p.WriteHeimenzu(1, false);
    }
    const std::string path = root + "/projects/5階建事務所.vrk";
    {
        WorkFileList list;
        InitWorkFileList(list, 0);
        if (!WriteBukkenFile(path, list) || !DeleteWorkFiles(list)) return 1;
    }

    frmMain main;
    main.resize(1260, 980);
    main.move(0, 0);
    main.show();
    SetFileManagerDialog([&](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    const QString copyFile = QString::fromLocal8Bit(argv[1]);
    const QString questionFile = QString::fromLocal8Bit(argv[2]);
    const QString noticeFile = QString::fromLocal8Bit(argv[3]);
    int rc = 0;
    QTimer::singleShot(200, [&] {
        main.FileManage();
        main.ProjectWindow()->ShowWorkForm("F04");
    });
    QTimer::singleShot(900, [&] {
        auto* w = qobject_cast<frmKakukaiHeimenzu*>(CurrentWorkForm().data());
        if (!w) std::_Exit(4);
        w->cmbFloor->setCurrentIndex(w->cmbFloor->findText("1F"));
        // The copy onto every floor: its question, then No and ｷｬﾝｾﾙ.
        WhenShown<frmHeimenzuCopy>([&](frmHeimenzuCopy* dlg) {
            dlg->cmbDestFloor->setCurrentIndex(dlg->cmbDestFloor->findText("(All)"));
            WhenShown<QMessageBox>([&](QMessageBox* box) {
                if (!Grab(copyFile)) rc = 1;
                Press(box, "いいえ");
                QTimer::singleShot(0, dlg, [dlg] { dlg->cmdCancel->click(); });
            });
            dlg->cmdOk->click();
        });
        w->cmdCopy->click();

        // The wall between office and meeting room, selected and deleted.
        w->Model().SetEditObjectClass(-1);
        const QPointF at = w->PixelOf(25000, 7000);
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, at, w->picDraw->mapToGlobal(at), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w->picDraw, &e);
        }
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            if (!Grab(questionFile)) rc = 1;
            Press(box, "はい");
        });
        w->mnuEditDelete->trigger();
        QTimer::singleShot(600, [&] {
            if (!Grab(noticeFile)) rc = 1;
            // The pictures are all this program is for: no close questions.
            std::_Exit(rc);
        });
    });
    const int code = app.exec();
    SetMessageService(nullptr);
    return code;
}
