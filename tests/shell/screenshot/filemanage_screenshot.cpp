// The file manager on a project folder holding a file and its copy, saved
// as a picture. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/filemanage_screenshot out.png
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "platform/qt/VrkFonts.h"
#include "shell/frmFileManageDlg.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void MakeProject(const std::string& path, const std::string& title)
{
    BukkenHeaderRecord h;
    h.Magic.SetText("Vrk BFile");
    h.FileVersion.SetText("3.30.0001");
    h.BukkenName.SetText(title);
    h.CreateDate.SetText("2026/12/01");
    for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) h.StageFlag(i).SetText("1");
    std::ofstream(path, std::ios::binary) << std::string(RecordImage(h));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: filemanage_screenshot <out.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    for (const char* folder : {"projects", "work"}) std::filesystem::create_directories(root / folder);
    App().AppPath = root.string() + "/";
    App().IniFile = (root / "Vrk.ini").string();
    App().BukkenDir = (root / "projects").string() + "/";
    App().WorkDir = (root / "work").string() + "/";
    // A file and its copy, named as the copy command names it.
    MakeProject(App().BukkenDir + "sapporo-kita-office.vrk", "札幌北オフィスビル");
    MakeProject(App().BukkenDir + "sapporo-kita-office~2.vrk", "札幌北オフィスビル");

    frmFileManageDlg dialog(nullptr);
    dialog.move(40, 40);
    bool saved = false;
    QTimer::singleShot(500, [&] {
        const QRect around = dialog.frameGeometry().adjusted(-16, -16, 16, 16);
        const QPixmap shot = QApplication::primaryScreen()->grabWindow(0);
        const qreal r = shot.devicePixelRatio();
        saved = shot.copy(QRect(around.topLeft() * r, around.size() * r)).save(QString::fromLocal8Bit(argv[1]));
        dialog.reject();
    });
    dialog.exec();
    return saved ? 0 : 1;
}
