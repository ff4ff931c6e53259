// The tariff dialog on the sample tariffs (サンプル電力, サンプルガス district
// 1, oil and water), one page saved as a picture. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/tariff_screenshot out.png denki|gas|abura|mizu
#include "core/modGlobal.h"
#include "cost/running/TariffCopy.h"
#include "cost/running/frmEnergyRyoukin.h"
#include "platform/qt/VrkFonts.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Works in a throwaway folder: the shared ProgramState gets its paths first, because the tariff
// copying and the dialog are passed none. Exit status is 0 once the picture is saved, 1 on a
// failure and 2 on bad arguments.
int main(int argc, char** argv)
{
    const char* pages[] = {"denki", "gas", "abura", "mizu"};
    int page = -1;
    // With fewer than three arguments the loop never runs, so page stays -1 and the usage text
    // follows.
    for (int i = 0; argc >= 3 && i < 4; ++i)
        if (std::string(argv[2]) == pages[i]) page = i;
    if (page < 0) {
        std::fprintf(stderr, "usage: tariff_screenshot <file.png> denki|gas|abura|mizu\n");
        return 2;
    }
    // A writable array, since mkdtemp replaces the X's in place.
    char root[] = "/tmp/vrk-tariff-XXXXXX";
    if (!mkdtemp(root)) return 1;
    QApplication app(argc, argv);
    ProgramState& state = App();
    state.WorkDir = std::string(root) + "/";
    state.MasterDir = std::string(root) + "/";
    state.IniFile = std::string(root) + "/Vrk.ini";
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // An inch is 1440 twips, so 96 dots per inch gives 15 twips per pixel.
        state.TwipsPerPixelX = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchX()));
        state.TwipsPerPixelY = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchY()));
    }
    InstallFontSubstitutions();
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", state.MasterDir + "Vrk33.mdb");
    CopyDenkiRyoukin(1);
    CopyGasRyoukin(1, 1);
    CopyAburaRyoukin();
    CopyMizuRyoukin();
    frmEnergyRyoukin dialog;
    if (!dialog.Open()) return 1;
    dialog.show();
    dialog.tabEnergy->setCurrentIndex(page);
    // Lets pending layout and paint events run before the grab.
    app.processEvents();
    const bool saved = dialog.grab().save(QString::fromLocal8Bit(argv[1]));
    std::filesystem::remove_all(root);
    return saved ? 0 : 1;
}
