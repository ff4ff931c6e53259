// The running-cost window and dialogs on the sample master, saved as
// pictures: the window on the hand-worked running-cost project, the
// full-load hours of an office after "初期値", one page of the tariff
// dialog on the sample tariffs (サンプル電力, サンプルガス district 1, oil
// and water), or the screen with the notice a run by the annual method gives
// on a building whose 24-hour room shares the central plant; or, with
// edited, the screen after the office's estimate was edited in 内訳 (the
// chilled-water pump's quantity typed over) and the running cost run from
// its window. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/running_screenshot out.png d23
// with d23, d23master, tariffmaster, hours, denki, gas, abura, mizu, notice or edited;
// or "steam d23.png": D23 run on an office with steam humidifiers, then F24
// with its monthly dialog; or "checking": the screen while D23's run, on a
// project at its limits after its estimate, checks the energy list's counts
// against the estimate (plan 2's duct walk); or "humidified": the notice of
// D23's run on the hospital whose three plants humidify with electrode units;
// "leftout": the notice of D23's run on the hospital with two units left out;
// "limits": the tallest box each run (D11, D14, D21, D23) raises on the
// project at its limits with each plan's first heat source left out, one
// picture a run beside the file named.
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/frame/frmCalcDlg.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/CostResultRecords.h"
#include "cost/compare/frmEnergyHi.h"
#include "cost/compare/frmEnergyMonthly.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/initial/frmInitialCost.h"
#include "cost/initial/frmInitialCostUchiwake.h"
#include "cost/running/TariffCopy.h"
#include "cost/running/frmCalcRunningCost.h"
#include "cost/running/frmEnergyRyoukin.h"
#include "cost/running/frmZenfukaSoutouUntenJikan.h"
#include "design/systems/KuuchouHoushikiModel.h"
#include "platform/MessageService.h"
#include "platform/dao.h"
#include "platform/ScriptedMessages.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/CapacityPages.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// The boxes a run shows, shown as the program shows them while it lives.
class ShownBoxes {
public:
    ShownBoxes() : previous_(SetMessageService(&messages_)) {}
    ~ShownBoxes() { SetMessageService(previous_); }
    ShownBoxes(const ShownBoxes&) = delete;
    ShownBoxes& operator=(const ShownBoxes&) = delete;

private:
    QtMessageService messages_;
    MessageService* previous_;
};

// D23 shown and its run started, the run's boxes shown as the program shows
// them; `onBox` called on each box up (it must answer it), with the shot to
// fill. Where no box filled it, the screen as the run left it.
QPixmap RunD23(const std::function<void(QMessageBox* box, QPixmap& shot)>& onBox)
{
    const ShownBoxes boxes;
    frmCalcRunningCost window;
    window.move(20, 20);
    window.show();
    QApplication::processEvents();
    QPixmap shot;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) onBox(box, shot);
    });
    poll.start(200);
    window.cmdKeisanDo_Click();
    poll.stop();
    if (shot.isNull()) {
        QApplication::processEvents();
        shot = QApplication::primaryScreen()->grabWindow(0);
    }
    return shot;
}

// The screen once, with the box accepted.
void ShotOnce(QMessageBox* box, QPixmap& shot)
{
    if (!shot.isNull()) return;
    QApplication::processEvents();
    shot = QApplication::primaryScreen()->grabWindow(0);
    box->accept();
}

QPixmap Hours(const ProgramState& state)
{
    TatemonoGaiyouRecord t;
    t.TatemonoYoutoID.SetInt(1);
    t.TatemonoYoutoName.SetText("事務所");
    {
        WorkFileHandle f(state.WorkDir + "TATEMONO.WK$", false);
        PutTatemonoGaiyouRec(f, 1, t);
        CostJyoukenRecord c;
        WorkFileHandle g(state.WorkDir + "COSTJYO.WK$", false);
        PutCostJyoRec(g, 1, c);
    }
    ScriptedMessages messages;
    messages.AnswerMsgBox("", vb::vbYes);
    frmZenfukaSoutouUntenJikan dialog;
    if (!dialog.Open()) return {};
    dialog.show();
    dialog.cmdInit->click();
    QApplication::processEvents();
    return dialog.grab();
}

QPixmap Tariffs(int page)
{
    vrktest::CopySampleTariffs();
    frmEnergyRyoukin dialog;
    if (!dialog.Open()) return {};
    dialog.show();
    dialog.tabEnergy->setCurrentIndex(page);
    QApplication::processEvents();
    return dialog.grab();
}

// D23 on the night-load building after its estimate, run: the screen while
// the run's notice is up.
QPixmap Notice()
{
    vrktest::ProjectBuilder b;
    b.NightLoadProject();
    if (!vrktest::RunToTheEstimate()) return {};
    vrktest::AnnualMethodOnSampleContracts(b, 2);
    return RunD23(ShotOnce);
}

// The hospital in Sapporo whose patient rooms run round the clock, on a
// boiler plant, a gas absorber and an air-source heat pump, each with
// electrode humidifiers chosen in the air-conditioning window, after its
// estimate: the screen with the notice D23's run by the annual method gives
// (the heat pump's own heating its day's mode leaves, no humidification), or
// the window after the run where no mode leaves enough to tell.
QPixmap Humidified()
{
    vrktest::ProjectBuilder b;
    b.SapporoHospitalRooms(3).ThreePlants();
    {
        KuuchouHoushikiModel window;
        window.LoadPlans();
        for (int plan = 1; plan <= 3; ++plan) window.ChooseCode(plan, KuuchouHoushikiModel::kHumidifierRow, 1);
        window.DetectSystemChanges();
        window.SavePlans();
    }
    if (!vrktest::RunToTheEstimate()) return {};
    vrktest::AnnualMethodOnSampleContracts(b, 3);
    // No mode left enough to tell: the window as the run left it.
    return RunD23(ShotOnce);
}

// The office of five storeys in Sapporo whose plan 2 humidifies with steam
// from a generator of its own, after its estimate: D23 run by the annual
// method (its notice accepted; the window saved as `d23`), then F24 on
// plan 2 with its monthly dialog: the screen while the dialog is up.
QPixmap Steam(const std::string& d23)
{
    vrktest::ProjectBuilder b;
    b.FiveStoreyOfficeProject().Site(1, 1);
    KuucyouSystemRecord ac = vrktest::ProjectBuilder::Read<KuucyouSystemRecord>("SYSTEM.WK2", 3);
    ac.KashitukiHoushiki.SetInt(3);
    ac.KashitukiNetugen.SetInt(0);
    b.KuucyouSystem(2, 1, ac);
    for (int row : {1, 2, 3}) b.EditKeitou(2, row, 0, [](KeitouRecord& r) { r.Kashituki.SetInt(1); });
    if (!vrktest::RunToTheEstimate()) return {};
    vrktest::AnnualMethodOnSampleContracts(b, 3);
    const ShownBoxes boxes;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    poll.start(200);
    {
        frmCalcRunningCost window;
        window.move(20, 20);
        window.show();
        QApplication::processEvents();
        window.cmdKeisanDo_Click();
        QApplication::processEvents();
        window.grab().save(QString::fromStdString(d23));
    }
    poll.stop();
    frmEnergyHi view;
    view.move(20, 20);
    view.show();
    QApplication::processEvents();
    view.cmdArrow[1]->click();
    QApplication::processEvents();
    QPixmap shot;
    QTimer wait;
    QObject::connect(&wait, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<frmEnergyMonthly*>(QApplication::activeModalWidget());
        if (!dialog || !shot.isNull()) return;
        QApplication::processEvents();
        shot = QApplication::primaryScreen()->grabWindow(0);
        dialog->cmdClose->click();
    });
    wait.start(300);
    view.cmdMonthly->click();
    wait.stop();
    return shot;
}

QPixmap RunningCost()
{
    vrktest::ProjectBuilder().RunningCostProject();
    frmCalcRunningCost window;
    window.show();
    QApplication::processEvents();
    return window.grab();
}

// The master's gas tariff raised after the project copied it: the window
// says its copy differs and offers to take the master's; "tariffmaster"
// shows the tariff dialog saying so.
QPixmap MasterRaised(bool dialog)
{
    vrktest::ProjectBuilder().RunningCostProject();
    vrktest::CopySampleTariffs();
    {
        dao::Database db(App().MasterDir + "Vrk33.mdb", true, false);
        dao::Recordset rs = db.OpenTable("GasRyoukin");
        for (; !rs.Eof(); rs.MoveNext()) {
            rs.Edit();
            rs.Set("JyuuryouRyoukin", rs.Get("JyuuryouRyoukin").ToDouble() + 10);
            rs.Update();
        }
        rs.Close();
        db.Close();
    }
    frmCalcRunningCost window;
    window.show();
    QApplication::processEvents();
    if (!dialog) return window.grab();
    frmEnergyRyoukin tariffs(&window);
    if (!tariffs.Open()) return {};
    tariffs.ShowMasterDifference(window.lblTariffMaster->text().toStdString());
    tariffs.show();
    QApplication::processEvents();
    return tariffs.grab();
}

// A box a run shows, printed and accepted.
void AcceptBox()
{
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        std::printf("box: %s\n", box->text().toStdString().c_str());
        box->accept();
    }
}

// The office's estimate edited in 内訳 as the user edits it, then D23 run:
// the screen after the run, 内訳 open again beside D23 on the stored lines;
// any box the run showed is printed.
QPixmap Edited()
{
    vrktest::ProjectBuilder b;
    b.OfficeProject();
    if (!vrktest::RunToTheEstimate()) return {};
    vrktest::OfficeRunningCostChoices(b);
    b.CostHouhou(1, vrktest::kJimushoZenfukaHours);
    frmInitialCost::SetUchiwakeFactory(&frmInitialCostUchiwake::ShowFor);

    // The view, its editor and D23 as windows of their own, side by side;
    // the run's boxes shown as the program shows them.
    frmInitialCost view;
    view.move(0, 0);
    view.show();
    QApplication::processEvents();
    const auto edit = [&] {
        ClickCell(view.ssInitialCost, 2, 1);  // 機器設備工事, メイン
        view.cmdUchiwake->click();
        QApplication::processEvents();
        return qobject_cast<frmInitialCostUchiwake*>(view.Uchiwake());
    };
    frmInitialCostUchiwake* editor = edit();
    if (!editor) return {};
    editor->activateWindow();
    QApplication::processEvents();
    TypeIntoCell(editor->ssInitialCostUchiwake, 4, 2, QStringLiteral("3"));
    PressKey(editor->ssInitialCostUchiwake, Qt::Key_Return);
    editor->close();
    QApplication::processEvents();
    const InitialUchiwakeRecord pump = vrktest::ProjectBuilder::Read<InitialUchiwakeRecord>(
        "INITIAL.WK1", CostResultRecords::InitialUchiwake(1, 1, 1));
    std::printf("%s: %s units stored\n", pump.BunruiName.Text().c_str(), pump.Suuryou.Text().c_str());

    frmCalcRunningCost d23;
    d23.move(520, 0);
    d23.show();
    const ShownBoxes boxes;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, AcceptBox);
    poll.start(200);
    const bool ran = d23.cmdKeisanDo_Click();
    poll.stop();
    const SougouPRecord totals = vrktest::ProjectBuilder::Read<SougouPRecord>("SOUGOUP.WK1", 1);
    std::printf("D23 %s; energy cost %s yen a year\n", ran ? "completed" : "refused", totals.EnergyHi.Text().c_str());
    editor = edit();
    if (editor) editor->move(0, 420);
    QApplication::processEvents();
    const QPixmap shot = QApplication::primaryScreen()->grabWindow(0);
    return shot;
}

// The project at its limits: 20 floor rows of 18 x 19 rooms, 10 systems a
// floor, 3 plans.
void LimitsProject(vrktest::ProjectBuilder& b)
{
    vrktest::ProjectBuilder::GridOptions o;
    o.Floors = 20;
    o.Cols = 18;
    o.Rows = 19;
    o.Plans = 3;
    o.Systems = 10;
    b.GridProject(o);
}

// The limits project through its estimate, then D23 run from its window:
// the screen once the progress dialog shows the check of the energy list's counts in
// plan 2's duct walk; the run then goes to its end.
QPixmap Checking()
{
    vrktest::ProjectBuilder b;
    LimitsProject(b);
    b.CeilingFloorLayers().KuucyouMonths("111111111111");
    if (!vrktest::RunToTheEstimate()) return {};
    vrktest::SampleContracts(b, 3);
    b.CostHouhou(2, vrktest::kJimushoZenfukaHours);
    frmCalcRunningCost d23;
    d23.move(20, 20);
    d23.show();
    const ShownBoxes boxes;
    QPixmap shot;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        AcceptBox();
        frmCalcDlg* dialog = d23.ProgressDialog();
        if (!shot.isNull() || !dialog || !dialog->isVisible()) return;
        if (dialog->Message().rfind("機器台数の確認 プラン2, ﾒｲﾝ: ダクト", 0) != 0) return;
        shot = QApplication::primaryScreen()->grabWindow(0);
        std::printf("shown: %s / %s\n", dialog->MessageTitle().c_str(), dialog->Message().c_str());
    });
    poll.start();
    const bool ran = d23.cmdKeisanDo_Click();
    poll.stop();
    std::printf("D23 %s\n", ran ? "completed" : "did not complete");
    return shot;
}

// The hospital with three plants whose plans 1 and 3 leave their first heat
// source out (chosen as (なし) in 熱源機器容量), after its estimate, D23 run
// by the annual method: the screen with the notice of the run (the units
// left out and each plan's lines of the day's mode), as long a box as a run
// of this window raises; its buttons are clicked, so each must be in view.
QPixmap LeftOut()
{
    vrktest::ProjectBuilder b;
    b.SapporoHospitalRooms(3).ThreePlants();
    if (!vrktest::RunToTheEstimate()) return {};
    for (int plan : {1, 3})
        vrktest::OnCapacityPage(false, plan, "", [](frmKikiYouryou& w) { PickComboEntry(w.Grid(), 3, 1, 0); });
    if (!vrktest::RunToTheEstimate()) return {};
    vrktest::AnnualMethodOnSampleContracts(b, 3);
    return RunD23([](QMessageBox* box, QPixmap& shot) {
        QApplication::processEvents();
        const QRect screen = box->screen()->availableGeometry();
        std::printf("box %dx%d at %d,%d on %dx%d: %s\n", box->frameGeometry().width(), box->frameGeometry().height(),
                    box->frameGeometry().x(), box->frameGeometry().y(), screen.width(), screen.height(),
                    screen.contains(box->frameGeometry()) ? "whole" : "PAST THE SCREEN");
        if (shot.isNull() || box->height() > 300) shot = QApplication::primaryScreen()->grabWindow(0);
        // Its button clicked where the user clicks it.
        ClickAsUser(box->buttons().front());
    });
}

// Runs `W`'s run from its window, its boxes shown as the program shows them,
// each printed with its size and whether it lies whole on the screen and
// answered by its default button clicked as a user clicks it; the screen with
// the tallest saved as `file`. False when the run raised none.
template <class W>
bool TallestBox(const char* name, const std::string& file)
{
    const ShownBoxes boxes;
    QPixmap shot;
    int tallest = 0;
    // Polling from before the window is made: a window may say something as it opens.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QApplication::processEvents();
        const QRect screen = box->screen()->availableGeometry(), frame = box->frameGeometry();
        std::printf("%s box %dx%d at %d,%d on %dx%d, %s\n", name, frame.width(), frame.height(), frame.x(), frame.y(),
                    screen.width(), screen.height(), screen.contains(frame) ? "whole" : "PAST THE SCREEN");
        if (frame.height() > tallest) {
            tallest = frame.height();
            shot = QApplication::primaryScreen()->grabWindow(0);
        }
        ClickAsUser(box->defaultButton() ? box->defaultButton() : box->buttons().front());
    });
    poll.start(200);
    W window;
    window.move(20, 20);
    window.show();
    QApplication::processEvents();
    window.cmdKeisanDo_Click();
    poll.stop();
    return !shot.isNull() && shot.save(QString::fromStdString(file));
}

// The limits project (Checking()'s) run by run from each window, its
// running-cost conditions written first as the overview window writes them:
// D11, D14, then each plan's first heat source left out in 熱源機器容量, D21
// and D23 by the annual method on the sample contracts, so the estimate and
// the running cost each raise their longest notice (units left out, lines of
// the day's mode). The screen with the tallest box of each run saved beside
// `file` ("<file>-D11.png" ...), the last as `file`.
QPixmap Limits(const std::string& file)
{
    vrktest::ProjectBuilder b;
    LimitsProject(b);
    vrktest::AnnualMethodOnSampleContracts(b, 3);
    const std::string stem = file.substr(0, file.rfind('.'));
    TallestBox<frmCalcNetuFuka>("D11", stem + "-D11.png");
    TallestBox<frmCalcKikiYouryou>("D14", stem + "-D14.png");
    for (int plan = 1; plan <= 3; ++plan)
        vrktest::OnCapacityPage(false, plan, "", [](frmKikiYouryou& w) { PickComboEntry(w.Grid(), 3, 1, 0); });
    TallestBox<frmCalcInitialCost>("D21", stem + "-D21.png");
    TallestBox<frmCalcRunningCost>("D23", stem + "-D23.png");
    return QApplication::primaryScreen()->grabWindow(0);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string what = argc >= 3 ? argv[2] : "";
    const char* pages[] = {"denki", "gas", "abura", "mizu"};
    int page = what == "hours"          ? 4
               : what == "d23"          ? 5
               : what == "d23master"    ? 6
               : what == "tariffmaster" ? 7
               : what == "notice"       ? 8
               : what == "steam"        ? 9
               : what == "edited"       ? 10
               : what == "checking"     ? 11
               : what == "humidified"   ? 12
               : what == "leftout"      ? 13
               : what == "limits"       ? 14
                                        : -1;
    for (int i = 0; i < 4; ++i)
        if (what == pages[i]) page = i;
    if (page < 0) {
        std::fprintf(stderr, "usage: running_screenshot <file.png> d23|d23master|tariffmaster|hours|denki|gas|abura|"
                             "mizu|notice|edited|checking|humidified|leftout|limits|steam [d23.png]\n");
        return 2;
    }
    char root[] = "/tmp/vrk-running-XXXXXX";
    if (!mkdtemp(root)) return 1;
    QApplication app(argc, argv);
    ProgramState& state = App();
    state.WorkDir = std::string(root) + "/";
    state.MasterDir = std::string(root) + "/";
    state.IniFile = std::string(root) + "/Vrk.ini";
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        state.TwipsPerPixelX = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchX()));
        state.TwipsPerPixelY = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchY()));
    }
    InstallFontSubstitutions();
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", state.MasterDir + "Vrk33.mdb");
    const QPixmap picture = page == 14  ? Limits(argv[1])
                            : page == 13 ? LeftOut()
                            : page == 12 ? Humidified()
                            : page == 11 ? Checking()
                            : page == 10 ? Edited()
                            : page == 9 ? Steam(argc >= 4 ? argv[3] : "/dev/null")
                            : page == 8 ? Notice()
                            : page >= 6 ? MasterRaised(page == 7)
                            : page == 5 ? RunningCost()
                            : page == 4 ? Hours(state)
                                        : Tariffs(page);
    const bool saved = !picture.isNull() && picture.save(QString::fromLocal8Bit(argv[1]));
    std::filesystem::remove_all(root);
    return saved ? 0 : 1;
}
