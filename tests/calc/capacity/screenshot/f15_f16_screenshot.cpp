// Opens "熱源機器容量" (F15) or "空調機能力" (F16) on a small capacity project
// inside a main window and saves a picture of the screen. Run under an X server:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/f15_f16_screenshot central|system|room|unused|lacking|steam out.png
// "unused" shows the page of a sub system that no room uses; "lacking" the
// room page whose file also holds a row for a room the plan lacks, named
// when the window opens; "steam" a gas steam boiler of 0.5 t/h for 0.306 t/h
// after the user picked the 1.00 t/h model.
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "core/modGlobal.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/LoadResultRecords.h"
#include "platform/MessageService.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

template <class Record>
Record Row(const std::string& code, int kubun, int floorId, int keitouId, int kikaku, int units, int cool, int heat)
{
    Record r;
    r.NetugenSystemNo.SetInt(1);
    r.BunruiCode.SetText(code);
    r.ReiDanKubunID.SetInt(kubun);
    r.FloorID.SetInt(floorId);
    r.KeitouID.SetInt(keitouId);
    r.KikakuNo.SetInt(kikaku);
    r.Suuryou.SetInt(units);
    r.Fuka[0].SetInt(cool);
    r.Fuka[1].SetInt(heat);
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: f15_f16_screenshot central|system|room|unused|lacking|steam <file.png>\n");
        return 2;
    }
    const std::string page = argv[1];
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string work = (std::filesystem::temp_directory_path() / "vrk-f15-shot-XXXXXX").string();
    if (!mkdtemp(work.data())) return 1;
    App().WorkDir = work + "/";
    App().IniFile = work + "/Vrk.ini";
    std::filesystem::create_directories(work + "/master");
    App().MasterDir = work + "/master/";
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", work + "/master/Vrk33.mdb");
    vrktest::ProjectBuilder b;
    b.Header("1111100").Building(7, 0).Site(1, 1).Floor(1, 1, 2).Floor(2, 3, 7);
    NetugenSystemRecord s;
    s.ChikunetusouTypeID.SetInt(1);
    b.NetugenSystem(1, 1, s);
    b.Keitou(1, 1, 1, 1, 1).Keitou(1, 2, 1, 1, 1).Keitou(1, 2, 2, 1, 1);
    b.EditKeitou(1, 1, 0, [](KeitouRecord& r) { r.KeitouName.SetText("事務室系統"); });
    b.EditKeitou(1, 2, 0, [](KeitouRecord& r) { r.KeitouName.SetText("会議室系統"); });
    b.EditKeitou(1, 2, 1, [](KeitouRecord& r) { r.KeitouName.SetText("ロビー系統"); });
    using vrktest::ProjectBuilder;
    if (page == "central" || page == "unused") {
        for (int i = 0; i < 3; ++i)
            ProjectBuilder::Write("NETUYOU.WK1", 2 + i,
                                  Row<NetuyouKikiRecord>("000100", 3, 0, 0, 2, 1, 420400, 310200));
        if (page == "unused") {
            NetugenSystemRecord sub;
            sub.Source[0].NetugenSystemID.SetInt(3);
            sub.Source[0].BunruiCode.SetText("000000");
            sub.Source[1] = sub.Source[0];
            sub.NetugenSystemKubunID.SetInt(1);
            sub.SubRiyouKeitai.SetInt(0);
            b.NetugenSystem(1, 2, sub);
        }
    } else if (page == "steam") {
        NetugenSystemRecord steam;
        steam.Source[1].NetugenSystemID.SetInt(4);
        steam.Source[1].BunruiCode.SetText("005100");
        steam.NetugenSystemKubunID.SetInt(1);
        b.NetugenSystem(1, 1, steam);
        ProjectBuilder::Write("NETUYOU.WK1", 2, Row<NetuyouKikiRecord>("005100", 2, 0, 0, 2, 1, 0, 306));
        ProjectBuilder::Write("NETUYOU.WK1", 3, Row<NetuyouKikiRecord>("005100", 2, 0, 0, 0, 0, 0, 306));
    } else if (page == "system") {
        ProjectBuilder::Write("NETUYOU.WK1", 2, Row<NetuyouKikiRecord>("000100", 3, 1, 1, 1, 1, 88200, 64100));
        ProjectBuilder::Write("NETUYOU.WK1", 3, Row<NetuyouKikiRecord>("000100", 3, 2, 1, 1, 1, 52300, 40800));
        ProjectBuilder::Write("NETUYOU.WK1", 4, Row<NetuyouKikiRecord>("000100", 3, 2, 2, 0, 0, 31400, 22900));
    } else {
        b.Room(1, 0, 1, "事務室");
        b.EditRoom(1, 0, [](ShituRecord& r) { r.KuucyouShitu.ShituCount.SetInt(3); });
        b.Room(1, 0, 2, "会議室");
        b.EditRoom(1, 1, [](ShituRecord& r) { r.KuucyouShitu.ShituCount.SetInt(1); });
        for (int n = 0; n < 2; ++n) {
            ShituRecord room = ProjectBuilder::Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(1, n));
            KuuyouRecord r = Row<KuuyouRecord>("020200", 3, 1, 0, n == 0 ? 3 : 2, n == 0 ? 12 : 2,
                                               n == 0 ? 31400 : 4100, n == 0 ? 22800 : 3300);
            r.ShituNo.SetInt(room.ShituNo.Int());
            ProjectBuilder::Write("KUUYOU.WK1", n + 1, r);
        }
        if (page == "lacking") {
            s.NetugenSystemKubunID.SetInt(1);
            b.NetugenSystem(1, 1, s);
            KuuyouRecord r = Row<KuuyouRecord>("020200", 3, 1, 0, 2, 2, 4100, 3300);
            r.ShituNo.SetInt(9);
            ProjectBuilder::Write("KUUYOU.WK1", 3, r);
        }
    }

    // The record of the chosen models, as the open makes it for a project
    // whose rows were written without one.
    RecordOldChoices();

    // The box the window opens with, shown as the program shows it.
    QtMessageService messages;
    if (page == "lacking") SetMessageService(&messages);
    // The picture is taken after the page has settled, or once the box a
    // window opens with ("lacking") is up; the box is then answered.
    bool taken = false;
    QTimer poll;
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        waited += 100;
        QWidget* box = QApplication::activeModalWidget();
        if (!taken) {
            if (waited < 1200 || (page == "lacking" && !box && waited < 20000)) return;
            QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2]));
            taken = true;
        }
        // Every box answered until the program ends.
        if (box) box->close();
        app.quit();
    });
    poll.start(100);
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Vrk"));
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setGeometry(10, 10, 1000, 700);
    main.show();
    QWidget* w = page == "room" || page == "lacking" ? static_cast<QWidget*>(new frmKuuchoukiNouryokuSettei)
                                : static_cast<QWidget*>(new frmNetugenYouryouSettei);
    area->addSubWindow(w)->show();

    if (page == "unused")
        QTimer::singleShot(300, [w] { static_cast<frmNetugenYouryouSettei*>(w)->optNetugen[1]->click(); });
    // The first model cell active, its editor open (its entries beside the editor's own arrow).
    QTimer::singleShot(400, [w, page] {
        vaSpread* g = static_cast<frmKikiYouryou*>(w)->Grid();
        if (g->MaxRows() < 1) return;
        // The 1.00 t/h boiler picked from the list, as the user picks it.
        if (page == "steam") {
            PickComboEntry(g, 3, 1, 4);
            return;
        }
        g->setFocus();
        g->SetActiveCell(3, 1);
        g->SetEditMode(true);
    });
    if (!taken) app.exec();
    SetMessageService(nullptr);
    std::filesystem::remove_all(work);
    return 0;
}
