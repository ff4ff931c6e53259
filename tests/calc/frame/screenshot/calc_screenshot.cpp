// Shows a calculation window inside a main window with the progress dialog
// at 40 % over it, then saves a picture of the screen. Run under an X server:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/calc_screenshot out.png
#include "calc/frame/frmCalcDlg.h"
#include "calc/frame/frmCalcWindow.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/BukkenHeaderRecord.h"
#include "platform/qt/VrkFonts.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: calc_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    // mkdtemp replaces the six X characters in place, so the path has to be a writable string, and
    // work holds the real folder name afterwards.
    std::string work = (std::filesystem::temp_directory_path() / "vrk-calc-shot-XXXXXX").string();
    if (!mkdtemp(work.data())) return 1;
    // The closing slash is needed because file names are appended directly, as with the header
    // file below.
    App().WorkDir = work + "/";
    App().IniFile = work + "/Vrk.ini";
    App().MasterDir = std::string(VRK_BINARY_DIR) + "/bin/";
    BukkenHeaderRecord header;
    header.Magic.SetText(kBukkenMagic);
    WriteHeaderFile(App().WorkDir + kHeaderWorkFile, header);

    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Tellavo"));
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setGeometry(40, 40, 900, 640);
    main.show();

    CalcWindowConfig config;
    config.Name = "frmCalcNetuFuka";
    config.Caption = "熱負荷計算";
    config.Section = "CalcNetuFuka";
    config.Headings = {"係数項目", "冷房時", "暖房時"};
    config.Rows = {{"室内顕熱割増係数", 1, ""}, {"全熱交換器効率", 3, ""}};
    config.HeatingColumn = true;
    auto* window = new frmCalcWindow(config);
    QMdiSubWindow* frame = area->addSubWindow(window);
    frame->show();
    // Disabled only after it is shown, so the picture has the window greyed out behind the dialog.
    window->setEnabled(false);
    frame->move(20, 20);  // out from under the dialog, which is centred too

    frmCalcDlg dialog(&main);
    dialog.setWindowTitle(QStringLiteral("熱負荷計算"));
    dialog.SetMessageTitle("【最大熱負荷計算】");
    dialog.SetMessage("3F: [5]事務室");
    dialog.show();
    int16_t position = 4;
    // Position 4 of a maximum of 10 gives the 40 %.
    dialog.DrawGauge(10, position);

    // Becomes null if the window is deleted before the timer fires, so the check below never
    // touches a dead object.
    QPointer<frmCalcWindow> alive(window);
    // The timer can only fire inside app.exec, which gives the windows 800 ms of event handling to
    // paint before the screen is grabbed.
    QTimer::singleShot(800, [&] {
        // A closed window is only reported; the picture is still saved and the exit code does not
        // change.
        if (!alive || !alive->isVisible()) std::fprintf(stderr, "the calculation window has closed\n");
        QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[1]));
        dialog.Unload();
        app.quit();
    });
    const int code = app.exec();
    // The work folder goes only after the event loop has ended, since the windows may use it until
    // then.
    std::filesystem::remove_all(work);
    return code;
}
