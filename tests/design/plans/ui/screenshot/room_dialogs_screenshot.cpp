// Shows the air-conditioned room dialog and the machine-room dialog over a
// fake plan editor on the shared plan-editor project, and saves a picture of
// each (<prefix>-kuucyoushitu.png, <prefix>-systems.png with the system list
// open, <prefix>-kikaishitu.png). Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/room_dialogs_screenshot /tmp/29
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "design/plans/frmRoomDialogs.h"
#include "design/plans/frmSetKikaishitu.h"
#include "design/plans/frmSetKuucyoushitu.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/FakePlanEditor.h"
#include "tests/support/ProjectBuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <filesystem>

namespace {

void GrabThen(QDialog* dlg, const QString& path, QPushButton* close)
{
    QTimer::singleShot(500, [=] {
        const QRect around = dlg->frameGeometry().adjusted(-16, -16, 16, 16);
        // The grab is in screen pixels: twice the points at a screen scale of 2.
        const QPixmap shot = QApplication::primaryScreen()->grabWindow(0);
        const qreal r = shot.devicePixelRatio();
        shot.copy(QRect(around.topLeft() * r, around.size() * r)).save(path);
        close->click();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: room_dialogs_screenshot <prefix>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    std::filesystem::create_directories(root / "work");
    std::filesystem::create_directories(root / "master");
    App().WorkDir = (root / "work").string() + "/";
    App().MasterDir = (root / "master").string() + "/";
    App().IniFile = (root / "Vrk.ini").string();
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", root / "master" / "Vrk33.mdb");
    vrktest::ProjectBuilder b;
    b.PlanEditorProject().NamedShituYouto(1, 1, "事務室").NamedShituYouto(2, 5, "会議室");
    b.EditKeitou(1, 1, 2, [](KeitouRecord& r) { r.KikaishituNo.SetInt(2); });
    // Named systems on 1F, one of them the sub system's multi indoor units.
    b.Keitou(1, 1, 4, 2, 2);
    const char* names[] = {"1階事務室系統", "1階ペリメータ", "", "1階会議室ﾏﾙﾁ"};
    for (int slot : {0, 1, 3})
        b.EditKeitou(1, 1, slot, [&](KeitouRecord& r) { r.KeitouName.SetText(names[slot]); });
    // The main system's heat sources stand on 1F.
    NetugenSystemRecord main = vrktest::ProjectBuilder::Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
    main.Source[1].NetugenSystemID.SetInt(4);
    for (NetugenSource& s : main.Source) s.Secchi.SecchiFloorID.SetInt(1);
    b.NetugenSystem(1, 1, main);
    CloseAllWorkFiles();

    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Tellavo"));
    owner.setGeometry(20, 20, 900, 700);
    owner.show();
    vrktest::FakePlanEditor editor;
    RoomDialogs dialogs(editor, &owner);

    frmSetKuucyoushitu* room = dialogs.Kuucyoushitu();
    if (!room) return 1;
    room->SelectShituYouto(1);
    room->txtShituCount->setText(QStringLiteral("1"));
    room->SelectKyuujitu(1);
    room->lblMenseki->setText(QStringLiteral("100.0"));
    const char* walls[4] = {"26.0", "", "17.2", ""};
    for (int c = 1; c <= 4; ++c) room->ssHekitaiMenseki->SetText(c, 3, walls[c - 1]);
    room->ssHekitaiMenseki->SetText(3, 4, "8.8");
    room->ssHekitaiMenseki->SetText(5, 1, "41.1");
    room->ssHekitaiMenseki->SetText(5, 3, "20.0");
    room->ssHekitaiMenseki->SetText(5, 5, "0.0");
    frmSetKuucyoushitu::SetFlag(room->chkYane, 1);
    frmSetKuucyoushitu::SetFlag(room->chkPiroty, 0);
    frmSetKuucyoushitu::SetFlag(room->chkChikaheki, 0);
    frmSetKuucyoushitu::SetFlag(room->chkDomayuka, 0);
    room->SetKuucyoukiKeitou(1, 1, 4, 0);
    room->SetGaicyoukiKeitou(1, 0, 0);
    GrabThen(room, prefix + QStringLiteral("-kuucyoushitu.png"), room->cmdCancel);
    room->Run(QPoint(80, 60));
    // Again with the system list open.
    room = dialogs.Kuucyoushitu();
    room->SetKuucyoukiKeitou(1, 1, 4, 0);
    QTimer::singleShot(250, room, [room] { room->cmbKuucyoukiKeitou->showPopup(); });
    GrabThen(room, prefix + QStringLiteral("-systems.png"), room->cmdCancel);
    room->Run(QPoint(80, 60));

    frmSetKikaishitu& machine = dialogs.Kikaishitu();
    machine.SetRoom(1, "機械室(1)");
    GrabThen(&machine, prefix + QStringLiteral("-kikaishitu.png"), machine.cmdCancel);
    machine.Run(QPoint(80, 60));
    CloseAllWorkFiles();
    return 0;
}
