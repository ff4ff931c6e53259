// The full-load hours dialog of an office project after "初期値", saved as a
// picture. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/hours_screenshot out.png
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "cost/running/frmZenfukaSoutouUntenJikan.h"
#include "platform/MessageService.h"
#include "platform/ScriptedMessages.h"
#include "platform/qt/VrkFonts.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Builds a throwaway project in a temporary directory, opens the hours dialog on it, clicks its
// reset button and saves a grab of the window to the path given. The program state must point at
// that directory, and the master must be copied there, before the records are written and the
// dialog opened. It returns 0 when the picture was saved, 2 without a file argument and 1 on other
// failures it checks.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: hours_screenshot <file.png>\n");
        return 2;
    }
    // mkdtemp replaces the X's in place, so this must be a writable array.
    char root[] = "/tmp/vrk-hours-XXXXXX";
    if (!mkdtemp(root)) return 1;
    QApplication app(argc, argv);
    ProgramState& state = App();
    state.WorkDir = std::string(root) + "/";
    state.MasterDir = std::string(root) + "/";
    state.IniFile = std::string(root) + "/Vrk.ini";
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // An inch is 1440 twips: at 96 dots per inch this gives 15.
        state.TwipsPerPixelX = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchX()));
        state.TwipsPerPixelY = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchY()));
    }
    InstallFontSubstitutions();
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", state.MasterDir + "Vrk33.mdb");
    {
        TatemonoGaiyouRecord t;
        t.TatemonoYoutoID.SetInt(1);
        t.TatemonoYoutoName.SetText("事務所");
        WorkFileHandle f(state.WorkDir + "TATEMONO.WK$", false);
        PutTatemonoGaiyouRec(f, 1, t);
        CostJyoukenRecord c;
        WorkFileHandle g(state.WorkDir + "COSTJYO.WK$", false);
        PutCostJyoRec(g, 1, c);
    }
    ScriptedMessages messages;
    // Scripted before the click, since the reset asks for confirmation and nobody is there to
    // answer.
    messages.AnswerMsgBox("", vb::vbYes);
    frmZenfukaSoutouUntenJikan dialog;
    if (!dialog.Open()) return 1;
    dialog.show();
    dialog.cmdInit->click();
    app.processEvents();
    const bool saved = dialog.grab().save(QString::fromLocal8Bit(argv[1]));
    std::filesystem::remove_all(root);
    return saved ? 0 : 1;
}
