// Pictures of what a look at the room settings review and a change in the
// heat-source window now say, for checking by eye. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/look_screenshot <folder>
// Saves into the folder:
//   review_mend.png: the review closed over a room whose stored unit type
//     its fan coil's list no longer has: the rooms named, asked (No writes nothing);
//   review_shifted.png: the review opened over a systems file shifted by a
//     stray write: the file named, with its window and step;
//   f02_rooms.png: the heat-source window closed after its main source was
//     made a multi-split: the rooms left without systems named, the heat
//     loads undone;
//   review_moved.png: the Sapporo hotel's guest room moved to another
//     system of fan coils, its outdoor-air system [RF01] kept in the grid;
//   review_moved_close.png: moved on to fan coils whose outdoor air a unit
//     treats, the close naming what it could not keep, before and after.
#include "core/modGlobal.h"
#include "design/rooms/frmShituKakunin.h"
#include "design/systems/frmSystemSentei.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {

void Settle()
{
    for (int i = 0; i < 25; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

// Runs the action; the message box it brings up is saved with the screen
// once it has painted, then answered with Enter. False when none came up.
bool GrabTheBox(const std::string& file, const std::function<void()>& action)
{
    bool grabbed = false;
    int seen = 0;
    QTimer poll;
    int boxes = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || ++seen < 5) return;
        // A box after the first is saved beside it, numbered.
        std::string name = file;
        if (boxes > 0) name.insert(name.rfind('.'), "_" + std::to_string(boxes + 1));
        QApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(name));
        grabbed = true;
        ++boxes;
        seen = 0;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &press);
    });
    poll.start(100);
    action();
    poll.stop();
    return grabbed;
}

std::string Folder(const std::string& name)
{
    std::string root = (std::filesystem::temp_directory_path() / ("vrk-" + name + "-XXXXXX")).string();
    if (!mkdtemp(root.data())) return {};
    std::filesystem::create_directories(root + "/work");
    App().WorkDir = root + "/work/";
    App().MasterDir = std::string(VRK_BINARY_DIR) + "/bin/";
    App().IniFile = root + "/Vrk.ini";
    App().PictureDir = std::string(VRK_BINARY_DIR) + "/bin/";
    return root;
}

// The plan-editor project with its uses and rooms, every stage done.
vrktest::ProjectBuilder Project()
{
    vrktest::ProjectBuilder b;
    b.PlanEditorProject().NamedShituYouto(1, 1, "事務室").NamedShituYouto(2, 2, "会議室");
    for (auto [floor, n] : {std::pair{1, 0}, {1, 1}, {2, 0}, {4, 0}}) b.RoomCommon(floor, n, 1, 1, 8, 18);
    b.Header("1111111");
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: look_screenshot <folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    QtMessageService messages;
    SetMessageService(&messages);
    const std::string out = argv[1];

    {
        const std::string root = Folder("look-mend");
        vrktest::ProjectBuilder b = Project();
        b.RoomPlan(1, 1, 1, {1, 2}, 7);
        frmShituKakunin window;
        window.move(20, 20);
        window.resize(1100, 420);
        ShowWindow(&window);
        Settle();
        if (!GrabTheBox(out + "/review_mend.png", [&] { window.cmdClose->click(); }))
            std::puts("no question at the close");
        Settle();
        CloseAllWorkFiles();
        std::filesystem::remove_all(root);
    }
    {
        const std::string root = Folder("look-shifted");
        vrktest::ProjectBuilder b = Project();
        const std::string system = App().WorkDir + "SYSTEM.WK1";
        std::ifstream in(system, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        in.close();
        std::ofstream(system, std::ios::binary) << "    " << bytes.substr(0, bytes.size() - 4);
        std::unique_ptr<frmShituKakunin> window;
        if (!GrabTheBox(out + "/review_shifted.png", [&] { window = std::make_unique<frmShituKakunin>(); }))
            std::puts("no notice at the open");
        window->move(20, 20);
        window->resize(1100, 420);
        ShowWindow(window.get());
        Settle();
        if (GrabTheBox(out + "/review_shifted_close.png", [&] { window->cmdClose->click(); }))
            std::puts("asked at the close over the shifted file");
        Settle();
        CloseAllWorkFiles();
        std::filesystem::remove_all(root);
    }
    {
        const std::string root = Folder("look-f02");
        vrktest::ProjectBuilder b = Project();
        frmSystemSentei window;
        window.move(20, 20);
        window.resize(900, 760);
        ShowWindow(&window);
        Settle();
        const auto items = window.ssSystem->ComboItems(1, 1);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == "ビル用マルチ") PickComboEntry(window.ssSystem, 1, 1, int(i));
        Settle();
        if (!GrabTheBox(out + "/f02_rooms.png", [&] { window.close(); })) std::puts("nothing told at F02's close");
        Settle();
        CloseAllWorkFiles();
        std::filesystem::remove_all(root);
    }
    {
        const std::string root = Folder("look-moved");
        vrktest::ProjectBuilder b;
        b.SapporoHotelWithHeatRecovery();
        KuucyouSystemRecord scheme = vrktest::ProjectBuilder::AirSideScheme("020000", "020200", "020100");
        scheme.ZennetuKoukankiCode.SetText("030100");
        b.KuucyouSystem(1, 1, scheme);
        for (auto [id, kind] : {std::pair{2, 2}, {3, 2}, {4, 3}}) {
            b.Keitou(1, 1, id, 1, kind);
            b.EditKeitou(1, 1, id - 1, [id = id](KeitouRecord& r) {
                r.KeitouName.SetText("系統" + std::to_string(id));
                if (id == 3) r.GaikiSyoriFloorID.SetInt(1), r.GaikiSyoriKeitouID.SetInt(4);
            });
        }
        b.RoomPlan(1, 1, 0, {1, 1}, 2, {0, 1});
        frmShituKakunin window;
        window.move(20, 20);
        window.resize(1200, 420);
        ShowWindow(&window);
        Settle();
        int row = 0;
        while (row + 1 < window.Model().RowCount() && window.Model().RowAt(row).Name != "客室") ++row;
        const auto moveTo = [&](int id) {
            const std::vector<KeitouListEntry>& items = window.Model().SystemItems(row);
            for (std::size_t k = 0; k < items.size(); ++k)
                if (items[k].FloorID == 1 && items[k].KeitouID == id)
                    PickComboEntry(window.ssShituList, ShituKakuninModel::ColSystem, row + 1, int(k));
        };
        moveTo(2);
        Settle();
        QApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(out + "/review_moved.png"));
        moveTo(3);
        Settle();
        if (!GrabTheBox(out + "/review_moved_close.png", [&] { window.cmdClose->click(); }))
            std::puts("nothing named at the close");
        Settle();
        CloseAllWorkFiles();
        std::filesystem::remove_all(root);
    }
    SetMessageService(nullptr);
    return 0;
}
