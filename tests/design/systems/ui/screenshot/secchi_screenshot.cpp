// Shows the position dialog for an air handler (indoor, roof, floors,
// basement, each floor) on the small project's floors, indoor on B1F, with
// its floor list first closed and then open, and saves a picture of each
// (<file>.png closed, <file>-open.png open). Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/secchi_screenshot out.png
#include "design/systems/frmSecchiFloorDlg.h"
#include "platform/qt/VrkFonts.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: secchi_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    frmSecchiFloorDlg dlg({{0, 0, 0}, {4, -1, -1}, {1, 1, 1}, {2, 2, 2}, {3, 3, 5}}, nullptr);
    dlg.SetSecchiIchiBit(2 | 4 | 8 | 16 | 32);
    dlg.SetSecchiIchiID1(2);
    dlg.SetSecchiichiID2(1);
    dlg.SetSecchiichiFloorID(4);
    dlg.move(200, 150);
    dlg.show();
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QRect area(dlg.x() - 20, dlg.y() - 20, dlg.width() + 40, dlg.height() + 80);
    QTimer::singleShot(300, [&] {
        QApplication::primaryScreen()->grabWindow(0).copy(area).save(file);
        dlg.cmbFloor->showPopup();
    });
    QTimer::singleShot(900, [&] {
        QString open = file;
        open.replace(QStringLiteral(".png"), QStringLiteral("-open.png"));
        QApplication::primaryScreen()->grabWindow(0).copy(area).save(open);
        app.quit();
    });
    return app.exec();
}
