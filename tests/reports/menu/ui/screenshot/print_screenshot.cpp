// Opens "印刷" (D31) on the builder's cost project and saves pictures of the
// screen: the print menu with kinds ticked, then the preview of one kind
// fitted and at 2.4 times. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/print_screenshot <folder> [kind]
// The kind defaults to the comparison table when it is built, else the
// initial-cost total.
#include "core/modGlobal.h"
#include "platform/qt/VrkFonts.h"
#include "reports/menu/frmPrintMenu.h"
#include "reports/menu/frmPrintPreview.h"
#include "reports/pages/PageKinds.h"
#include "reports/qt/ReportSystemZu.h"
#include "tests/support/ProjectBuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: print_screenshot <folder> [kind]\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    const QString out = QString::fromLocal8Bit(argv[1]);
    const int kind = argc > 2 ? std::atoi(argv[2]) : (CreatePageKind(2) ? 2 : 4);
    std::string work = (std::filesystem::temp_directory_path() / "vrk-d31-shot-XXXXXX").string();
    if (!mkdtemp(work.data())) return 1;
    std::filesystem::create_directories(work + "/master");
    std::filesystem::create_directories(work + "/work");
    App().WorkDir = work + "/work/";
    App().IniFile = work + "/Vrk.ini";
    App().MasterDir = work + "/master/";
    App().BukkenDir = work + "/";
    App().PictureDir = std::string(VRK_BINARY_DIR) + "/bin/";
    InstallReportSystemZu();
    App().CurrentBukkenFile = work + "/本社ビル.vrk";
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", work + "/master/Vrk33.mdb");
    vrktest::ProjectBuilder b;
    b.CostProject().BukkenName("テスト物件 本社ビル新築工事");

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vrk"));
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    window.setGeometry(10, 10, 1000, 620);
    window.show();
    auto* menu = new frmPrintMenu;
    area->addSubWindow(menu)->show();
    for (int k : {0, 1, 4, 5, kind})
        if (!menu->chkPrintItem[std::size_t(k)]->isChecked()) menu->chkPrintItem[std::size_t(k)]->click();

    frmPrintPreview* preview = nullptr;
    auto grab = [&](const char* name) {
        QApplication::primaryScreen()->grabWindow(0).save(out + QString::fromUtf8(name));
    };
    QTimer::singleShot(600, [&] {
        grab("/75-d31.png");
        menu->SaveHeaderTexts();  // the plan names reach the pages through the header
        PrintChoices choices = menu->Model().Choices(ReportToday(), "印刷プレビュー");
        choices.Kinds = {};
        choices.Kinds[std::size_t(kind)] = true;
        preview = new frmPrintPreview(choices, nullptr, &window);
        preview->setGeometry(10, 10, 1100, 900);
        preview->show();
    });
    QTimer::singleShot(1600, [&] {
        grab("/75-preview-first.png");
        preview->cmdViewScale_Click();
        preview->cmdViewScale_Click();
    });
    QTimer::singleShot(2600, [&] {
        grab("/75-preview-24.png");
        preview->cmdViewScale_Click();  // back to fitted
    });
    QTimer::singleShot(3600, [&] {
        grab("/75-preview-fitted.png");
        preview->reject();
        delete preview;
        app.quit();
    });
    app.exec();
    std::filesystem::remove_all(work);
    return 0;
}
