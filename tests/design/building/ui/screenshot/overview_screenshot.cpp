// The main program as a new user meets it: a fresh home, no settings, a new
// project, the building overview opened from the menu window, a few fields
// chosen. Saves a picture of the whole screen. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/overview_screenshot out.png
// With "floor" after the file name, the floor-range dialog is shown over it
// with "1.5" typed into its first box, refused with its word.
// With "split" and a second file name, a school drawn on the rows 1F and
// 2～6F instead: its top row split into 2～5F and 6F (a copy of the row,
// both ranges typed in the floor-range dialog), the overview closed, and
// the offer to copy 2～5F's plan to 6F saved as the first picture; it is
// declined, the system stages are taken as looked at again, and the
// heat-load run's notice of the empty row is the second picture:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/overview_screenshot offer.png split notice.png
// With "walk", the same split with the copy of 2～5F's plan accepted: the
// ticks question is the first picture; the overview opened again and 9F
// entered on the six-storey school, its refusal is the second:
//   … overview_screenshot ticks.png walk refused.png
// With "morioka", a five-storey office whose climate region 盛岡 (8) its
// user added to their own master, opened on the sample master, which lacks
// it: the open's notice, the overview showing the stored region, and the
// heat-load run's refusal are the three pictures:
//   … overview_screenshot open.png morioka f01.png d11.png
// With "delete", a school drawn on the rows 1F, 2～3F and 4F (the roof on
// 4F, the slab under 1F): its 4F row deleted with the 削除 button, the
// overview closed and the question on the roof its rooms lose, while it
// stands, is the first picture; it is answered with Enter, and the overview
// opened again is the second. With "bottom" after them, the 1F row and its
// slab instead:
//   … overview_screenshot question.png delete after.png [bottom]
// With "change" and the name of a row change, the school drawn 1F + 2～3F +
// 4F (1F + 2～4F for the splits, 1F + 2～3F on four storeys for the copy)
// changed as a user changes it: "split-copy", "split-declined",
// "split-declined-f04" (then the system windows taken as looked at and
// F04's floor copy of 2～3F onto 4F), "copy-held" (1F + 2～5F: 2～5F
// copied, the copy's 5F refused, 2～5F narrowed to 2～4F as the refusal
// says, then the copy's 5F), "glass" (2F's glass left open with its windows:
// the heat-load run, the overview's close, the glass picked, the run again),
// "merge"
// (4F deleted, 2～3F made 2～4F), "delete-top", "delete-bottom", "copy"
// (2～3F copied onto 4F) and "counts" (地上階数 lowered to 3, then 4F
// deleted). Every box is saved as prefix-1.png, prefix-2.png, … while it
// stands, its title, text and focused button printed, and answered by
// Enter (the deletion confirmed, the copy declined and F04's copy made as
// the user chooses); the rooms' roof and slab ticks by row are printed, then
// plan 1's heat-source peaks beside those of the school drawn so from the
// start (the program ends with 3 where they differ):
//   … overview_screenshot /tmp/shots/merge change merge
// With "change" and "setback-merge", a setback (1F 20 m wide, 2～3F 12 m,
// 4F 7.2 m, 5F 3.6 m, each storey one room 20 m deep from the west end):
// 4F deleted and 2～3F made 2～4F, whose room 5F covers 30 %. With
// "setback-f04", 1F, 2～3F and 4F of it: F04's floor copy of 1F onto 2～3F,
// whose copy 4F covers 30 %.
// With "change" and "penthouse-merge" or "penthouse-split-f04", the school
// 1F + 2～3F + 4～5F with a 6F penthouse over the right half of 5F instead:
// 4～5F deleted and 2～3F made 2～5F; or, drawn 1F + 2～5F + 6F, 2～5F split
// into 2～4F and 5F with the copy declined, then F04's floor copy of 2～4F
// onto 5F.
// With "project", the school of the row changes (1F + 2～3F + 4F) is written
// as the project file named first, for the main program to open; with
// "penthouse" after it, the penthouse school:
//   … overview_screenshot /tmp/school.vrk project [penthouse]
// With "ticks", the rooms' ticks by row of the work folder named first (the
// main program's, after a change made there):
//   … overview_screenshot ~/.cache/Vrk/ ticks
// With "earlier", the same office as an earlier release saved it (its
// region's number alone), opened on a copy of the sample master whose number
// 8 its keeper gave to 新潟県新潟市: the open's word of the region it took is
// the picture:
//   … overview_screenshot taken.png earlier
// With "aomori", the same office opened on a copy of the sample master whose
// region 8 is 青森 (the row renamed): the overview after its 気象地区 list
// was dropped down and closed with Escape is the picture:
//   … overview_screenshot f01.png aomori
#include "base/ByteLength.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/ScriptedProgress.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/HeimenzuRecords.h"
#include "design/building/ClimateRegionCheck.h"
#include "design/building/frmFloorDlg.h"
#include "design/building/frmSelHekitaiDlg.h"
#include "design/building/frmTatemonoGaiyou.h"
#include "design/plans/FloorGroups.h"
#include "design/plans/frmHeimenzuCopy.h"
#include "design/plans/frmKakukaiHeimenzu.h"
#include "platform/MessageService.h"
#include "platform/dao.h"
#include "platform/profile.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/vaSpread.h"
#include "shell/ShellDialogs.h"
#include "shell/ProjectOpenChecks.h"
#include "shell/ShellState.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "shell/modMenuRule.h"
#include "shell/modFileManage.h"
#include "tests/support/ProjectBuilder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

void Grab(const char* file)
{
    QApplication::processEvents();
    QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(file));
}

void Click(QMessageBox* box, const char* caption)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text().startsWith(QString::fromUtf8(caption))) return b->click();
}

// The school of the floor-row tests: GridProject's rows of four classrooms
// with an AC unit and an outdoor-air unit each, one row for each storey
// range of `rows` from the ground up: the roof over the top row, the slab
// under the lowest. `storeys` above the top row's leaves storeys undrawn;
// `complete` enters the rest of the overview (area, structure, every wall
// kind), so that no completeness question comes up at its close.
void BuildSchool(const std::vector<std::pair<int, int>>& rows = {{1, 1}, {2, 6}}, int storeys = 0, bool complete = false)
{
    vrktest::ProjectBuilder b;
    vrktest::ProjectBuilder::GridOptions o;
    o.Floors = static_cast<int>(rows.size());
    o.Cols = 2;
    o.Rows = 2;
    o.Air = {vrktest::ProjectBuilder::GridAir::OutdoorUnit};
    b.GridProject(o);
    b.BuildingWall(tatemono::kHekitaiYane, 1, 0.623, "R-1").BuildingWall(tatemono::kHekitaiNaiheki, 1, 2.057, "IW-1");
    b.BuildingWall(tatemono::kHekitaiDomayuka, 1, 2.487, "D-1").BuildingWall(tatemono::kHekitaiDojou, 1, 1.0, "S-1");
    b.BuildingUse(6, "学校");
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int record = TatemonoFloorRecord::FirstRecord + static_cast<int>(k);
        TatemonoFloorRecord r = vrktest::ProjectBuilder::Read<TatemonoFloorRecord>("TATEMONO.WK$", record);
        r.FloorFrom.SetInt(rows[k].first);
        r.FloorTo.SetInt(rows[k].second);
        vrktest::ProjectBuilder::Write("TATEMONO.WK$", record, r);
    }
    b.Building(std::max(storeys, rows.back().second), 0);
    if (!complete) return;
    b.BuildingWall(tatemono::kHekitaiTenjouYuka, 1, 2.2, "F-1").CeilingFloorLayers();
    b.BuildingWall(tatemono::kHekitaiPiloty, 1, 0.9, "P-1").Layer(0, 7, 150, 1.6, 2013, 0.094);
    b.Layer(0, 7, 25, 0.028, 45, 0.893);
    TatemonoGaiyouRecord g = vrktest::ProjectBuilder::Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    g.NobeMenseki.SetInt(300);
    g.TatemonoKouzouID.SetInt(1);
    g.TatemonoKouzouName.SetText("鉄筋コンクリート造");
    vrktest::ProjectBuilder::Write("TATEMONO.WK$", 1, g);
}

// The Morioka office as a project file in the project folder: the five-storey
// office in region 8, 盛岡 written beside it as the overview writes it.
std::string WriteMoriokaProject(bool recorded = true)
{
    vrktest::ProjectBuilder b;
    b.FiveStoreyOfficeProject().Site(8, 1).Header("1111111");
    b.BukkenName("盛岡事務所");
    b.BuildingWall(tatemono::kHekitaiTenjouYuka, 1, 2.2, "F-1").CeilingFloorLayers();
    b.BuildingWall(tatemono::kHekitaiPiloty, 1, 0.9, "P-1");
    TatemonoGaiyouRecord g = vrktest::ProjectBuilder::Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    g.Syozaichi.SetText("岩手県盛岡市");
    g.TatemonoKouzouID.SetInt(1);
    g.TatemonoKouzouName.SetText("鉄筋コンクリート造");
    vrktest::ProjectBuilder::Write("TATEMONO.WK$", 1, g);
    // 盛岡 as the overview recorded it when the user chose it on their own master.
    TatemonoChikuRecord region;
    ClearRecord(region);
    region.ChikuID.SetInt(8);
    region.ChikuName.SetText("盛岡");
    const char* const figures[] = {"39.7", "141.17", "21", "31.6", "17", "-10.5", "-1.5", "1", "1", "1"};
    for (int i = 0; i < TatemonoChikuRecord::FigureCount; ++i) region.Climate[i].SetRightText(figures[i]);
    if (!recorded) ClearRecord(region);  // an earlier release recorded its number alone
    vrktest::ProjectBuilder::Write("TATEMONO.WK$", TatemonoChikuRecord::RecordNo, region);
    const std::string path = App().BukkenDir + "0002.vrk";
    WorkFileList list;
    InitWorkFileList(list, 0);
    if (!WriteBukkenFile(path, list) || !DeleteWorkFiles(list)) std::_Exit(1);
    return path;
}

// The Morioka office opened through the file manager, its overview shown.
void OpenMoriokaOverview(frmMain& main, bool recorded = true)
{
    const std::string path = WriteMoriokaProject(recorded);
    SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    main.FileManage();
    main.ProjectWindow()->ShowWorkForm("F01");
}

// The user's Enter on the widget.
void PressEnter(QWidget* widget)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(widget, &key);
    }
}

// Opens the floor-range dialog on the row as Enter on its first cell does.
void RangeByEnter(vaSpread* grid, int row)
{
    grid->SetActiveCell(1, row);
    grid->setFocus();
    PressEnter(grid);
}

// A box the story does not expect ends the run.
[[noreturn]] void Unexpected(const QString& text)
{
    std::fprintf(stderr, "unexpected: %s\n", text.toStdString().c_str());
    std::_Exit(1);
}

// A new project holding the school of the rows given, its overview shown.
void OpenSchool(frmMain& main, const std::vector<std::pair<int, int>>& rows = {{1, 1}, {2, 6}})
{
    main.FileManage();
    BuildSchool(rows);
    main.ProjectWindow()->ShowWorkForm("F01");
}

int RowOf(vaSpread* grid, int value)
{
    for (int row = 1; row <= grid->MaxRows(); ++row)
        if (grid->GetRowItemData(row) == value) return row;
    return 0;
}

// In the overview the school opened in: its 2～6F row entered again and
// copied, the copy entered (the ranges are the caller's dialog answers),
// then the window closed, each step once the one before it is done (its
// dialogs and boxes answered by the caller's timer); `then` runs after.
void SplitTheUpperRowAndClose(const std::function<void()>& then)
{
    auto* w = qobject_cast<frmTatemonoGaiyou*>(CurrentWorkForm().data());
    if (!w) Unexpected(QStringLiteral("no building overview"));
    vaSpread* grid = w->ssUnionFloor;
    const int upper = RowOf(grid, 2);
    RangeByEnter(grid, upper);
    grid->SetActiveCell(2, upper);
    w->mnuEditCopy_Click();
    RangeByEnter(grid, RowOf(grid, -1));
    w->cmdClose->click();
    QTimer::singleShot(0, then);
}

// ---- Every row change, each of its boxes pictured and answered by Enter ----

frmTatemonoGaiyou* Overview()
{
    auto* w = qobject_cast<frmTatemonoGaiyou*>(CurrentWorkForm().data());
    if (!w) Unexpected(QStringLiteral("no building overview"));
    return w;
}

// Each room's roof, pilotis, slab and underground-wall ticks, row by row from the top.
void PrintTicksByRow()
{
    std::vector<FloorGroup> rows = ReadFloorGroups();
    std::sort(rows.begin(), rows.end(), [](const FloorGroup& a, const FloorGroup& b) { return a.FloorTo > b.FloorTo; });
    std::printf("ticks after the change:\n");
    for (const FloorGroup& g : rows) {
        if (g.FloorID == 0) continue;
        std::printf("  %-6s", GetFloorRangeText(g.FloorFrom, g.FloorTo).c_str());
        int rooms = 0;
        for (int n = 0; n < HeimenzuRecords::RoomsPerFloor; ++n) {
            const ShituRecord r =
                vrktest::ProjectBuilder::Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(g.FloorID, n));
            if (r.ShituNo.Int() == 0) break;
            const KuucyouShituCommon& c = r.KuucyouShitu;
            std::string ticks;
            for (const auto& [flag, word] : {std::pair{c.YaneFLG.Int(), "屋根"}, {c.PirotyFLG.Int(), "ピロティ"},
                                             {c.DomayukaFLG.Int(), "土間床"}, {c.ChikahekiFLG.Int(), "地下壁"}})
                if (flag == 1) ticks += (ticks.empty() ? "" : "+") + std::string(word);
            std::printf(" %s=%s", RTrim(r.ShituName.Text()).c_str(), ticks.empty() ? "-" : ticks.c_str());
            ++rooms;
        }
        std::printf("%s\n", rooms == 0 ? " (no room)" : "");
    }
    std::fflush(stdout);
}

// Runs a user's steps one after another, each once no box stands. Every
// message box is pictured while it stands (after one tick, so that its
// focus is drawn) and answered by Enter, or by the button the user chooses
// for a box whose text starts so; the floor-range dialog takes the ranges
// in turn, the floor copy's dialog its destination.
class UserStory {
public:
    UserStory(std::string prefix, std::vector<std::function<void()>> steps,
              std::vector<std::pair<const char*, const char*>> choices, std::deque<std::pair<int, int>> ranges)
        : prefix_(std::move(prefix)), steps_(steps.begin(), steps.end()), choices_(std::move(choices)),
          ranges_(std::move(ranges))
    {
    }
    void Start(QObject* owner)
    {
        auto* timer = new QTimer(owner);
        QObject::connect(timer, &QTimer::timeout, [this] { Poll(); });
        timer->start(120);
        QTimer::singleShot(40000, [this] {
            std::fprintf(stderr, "the story stopped with %zu steps left\n", steps_.size());
            std::_Exit(1);
        });
    }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != seen_) {
            // A window newly standing is answered on the next tick, once it is drawn.
            seen_ = modal;
            return;
        }
        if (modal) {
            if (modal == answered_) return;
            answered_ = modal;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) return Answer(box);
            if (auto* floor = qobject_cast<frmFloorDlg*>(modal)) {
                if (ranges_.empty()) Unexpected(QStringLiteral("a floor-range dialog past the ranges"));
                // {0, 0}: the user gives up on the dialog after its refusal.
                if (ranges_.front().first == 0) {
                    std::printf("floor range cancelled\n");
                    ranges_.pop_front();
                    QTimer::singleShot(0, floor->cmdCancel, &QPushButton::click);
                    return;
                }
                floor->txtFloor[0]->setText(QString::number(ranges_.front().first));
                floor->txtFloor[1]->setText(QString::number(ranges_.front().second));
                std::printf("floor range typed: %d～%d\n", ranges_.front().first, ranges_.front().second);
                ranges_.pop_front();
                QTimer::singleShot(0, floor->cmdOk, &QPushButton::click);
                return;
            }
            if (auto* copy = qobject_cast<frmHeimenzuCopy*>(modal)) {
                const int at = copy->cmbDestFloor->findText(QString::fromUtf8(copyOnto));
                if (at < 0) Unexpected(QStringLiteral("no floor to copy onto"));
                copy->cmbDestFloor->setCurrentIndex(at);
                std::printf("floor copy: %s onto %s\n", copy->lblSourceFloor->text().toStdString().c_str(),
                            copy->cmbDestFloor->currentText().toStdString().c_str());
                QTimer::singleShot(0, copy->cmdOk, &QPushButton::click);
                return;
            }
            if (auto* picker = qobject_cast<frmSelHekitaiDlg*>(modal)) {
                picker->SetID(pickId);
                std::printf("construction picked: %d\n", pickId);
                QTimer::singleShot(0, [picker] {
                    for (QPushButton* b : picker->findChildren<QPushButton*>())
                        if (b->text() == QStringLiteral("OK")) return b->click();
                });
                return;
            }
            // A run's progress stands until the run is done.
            if (modal->inherits("frmCalcDlg")) {
                answered_ = nullptr;
                return;
            }
            Unexpected(QString::fromLatin1(modal->metaObject()->className()));
        }
        answered_ = nullptr;
        if (running_) return;
        if (steps_.empty()) std::_Exit(0);
        running_ = true;
        QTimer::singleShot(0, [this] {
            std::function<void()> step = std::move(steps_.front());
            steps_.pop_front();
            step();
            running_ = false;
        });
    }

    void Answer(QMessageBox* box)
    {
        const std::string file = prefix_ + "-" + std::to_string(++pictures_) + ".png";
        Grab(file.c_str());
        QWidget* focus = box->focusWidget();
        auto* focused = qobject_cast<QAbstractButton*>(focus);
        const QString text = box->text();
        const char* chosen = nullptr;
        for (const auto& [start, caption] : choices_)
            if (text.startsWith(QString::fromUtf8(start))) chosen = caption;
        std::printf("picture %s\n  title: %s\n  text: %s\n  focus on: %s\n  default: %s\n  answered: %s\n",
                    file.c_str(), box->windowTitle().toStdString().c_str(), text.toStdString().c_str(),
                    focused ? focused->text().toStdString().c_str() : "no button",
                    box->defaultButton() ? box->defaultButton()->text().toStdString().c_str() : "none",
                    chosen ? (std::string(chosen) + " (the user's own choice)").c_str() : "Enter");
        std::fflush(stdout);
        if (chosen) Click(box, chosen);
        else PressEnter(focus ? focus : box);
    }

    std::string prefix_;
    std::deque<std::function<void()>> steps_;
    std::vector<std::pair<const char*, const char*>> choices_;
    std::deque<std::pair<int, int>> ranges_;
public:
    // The destination F04's floor copy dialog is given.
    const char* copyOnto = "4F";
    // The construction the picker is answered with.
    int16_t pickId = 1;

private:
    // Guarded: the next box may be made where the last one stood.
    QPointer<QWidget> seen_;
    QPointer<QWidget> answered_;
    bool running_ = false;
    int pictures_ = 0;
};

// The user's steps in the overview, on the row showing a FloorID (-1: the copy not yet given its storeys).
std::function<void()> EnterRangeOf(int floorId)
{
    return [floorId] { RangeByEnter(Overview()->ssUnionFloor, RowOf(Overview()->ssUnionFloor, floorId)); };
}
std::function<void()> CopyRowOf(int floorId)
{
    return [floorId] {
        frmTatemonoGaiyou* w = Overview();
        w->ssUnionFloor->SetActiveCell(2, RowOf(w->ssUnionFloor, floorId));
        w->mnuEditCopy_Click();
    };
}
std::function<void()> DeleteRowOf(int floorId)
{
    return [floorId] {
        frmTatemonoGaiyou* w = Overview();
        w->ssUnionFloor->SetActiveCell(2, RowOf(w->ssUnionFloor, floorId));
        w->cmdDelete->click();
    };
}
// 地上階数 typed anew and left for the floor table.
std::function<void()> TypeStoreysAbove(const char* count)
{
    return [count] {
        frmTatemonoGaiyou* w = Overview();
        QLineEdit* box = w->txtKaisuu[0];
        box->setFocus();
        box->selectAll();
        for (QChar c : QString::fromUtf8(count))
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent key(type, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
                QApplication::sendEvent(box, &key);
            }
        w->ssUnionFloor->setFocus(Qt::MouseFocusReason);
    };
}
std::function<void()> CloseOverview()
{
    return [] { Overview()->cmdClose->click(); };
}
// The overview shown from the menu window.
std::function<void()> ShowOverview(frmMain& main)
{
    return [&main] { main.ProjectWindow()->ShowWorkForm("F01"); };
}
// Enter on the cell the overview stands on: the picker opened on a symbol.
std::function<void()> EnterOnTheCell()
{
    return [] {
        vaSpread* grid = Overview()->ssUnionFloor;
        grid->setFocus();
        PressEnter(grid);
    };
}
// The heat-load run started from its window.
std::function<void()> RunHeatLoad(frmMain& main)
{
    return [&main] {
        main.ProjectWindow()->ShowWorkForm("D11");
        auto* run = qobject_cast<frmCalcNetuFuka*>(CurrentWorkForm().data());
        if (!run) Unexpected(QStringLiteral("no heat-load run"));
        std::printf("heat-load run %s\n", run->cmdKeisanDo_Click() ? "committed" : "refused");
        std::fflush(stdout);
    };
}
// The school with 2F's glass left open and its windows kept, as the overview used to save it.
void BuildSchoolWithGlassLeftOpen()
{
    BuildSchool({{1, 1}, {2, 2}}, 2, true);
    UpdateHeader([](BukkenHeaderRecord& h) {
        for (int i = 0; i < 7; ++i) h.StageFlag(i).SetText(i < 3 ? "1" : "0");
    });
    const int n = TatemonoFloorRecord::FirstRecord + 1;
    TatemonoFloorRecord r = vrktest::ProjectBuilder::Read<TatemonoFloorRecord>("TATEMONO.WK$", n);
    r.Glass.HekitaiID.SetInt(0);
    r.Glass.K.SetText("");
    r.GlassSC.SetText("");
    r.GlassTypeID.SetText("");
    vrktest::ProjectBuilder::Write("TATEMONO.WK$", n, r);
}
// The system windows the overview's notice names, taken as looked at: the
// school's heat sources are not entered whole, so 熱源システム would keep
// itself open (as the split above does).
void TheSystemWindowsLookedAt()
{
    UpdateHeader([](BukkenHeaderRecord& h) {
        h.StageFlag1.SetText("1");
        h.StageFlag2.SetText("1");
    });
}
// F04 opened on the project (once the menu offers it), the row `source` shown, 複写 pressed.
std::function<void()> FloorCopyIn(frmMain& main, const char* source = "2～3F")
{
    return [&main, source] {
        const MenuRuleInputs in = ReadMenuRuleInputs();
        const std::string closed = UnavailableReason(FindWorkItem("F04"), in.BukkenOpen, in.StageFlags, in.PlanExists);
        if (!closed.empty()) Unexpected(QString::fromStdString("F04 not offered: " + closed));
        main.ProjectWindow()->ShowWorkForm("F04");
        auto* w = qobject_cast<frmKakukaiHeimenzu*>(CurrentWorkForm().data());
        if (!w) Unexpected(QStringLiteral("no floor plans"));
        const int at = w->cmbFloor->findText(QString::fromUtf8(source));
        if (at < 0) Unexpected(QStringLiteral("no row to copy from"));
        w->cmbFloor->setCurrentIndex(at);
        w->cmdCopy->click();
    };
}
std::function<void()> CloseFloorPlans()
{
    return [] {
        auto* w = qobject_cast<frmKakukaiHeimenzu*>(CurrentWorkForm().data());
        if (!w) Unexpected(QStringLiteral("no floor plans"));
        w->cmdClose->click();
    };
}

// Plan 1's main heat source at its peak hour of cooling and of heating, W,
// from the heat-load run on the work folder; {-1, -1} when it failed.
std::pair<long long, long long> HeatSourcePeaks()
{
    clsCalcNetuFuka engine;
    ScriptedProgress progress;
    const int16_t maximum = engine.GetGaugeCount();
    int16_t position = 1;
    const bool ok = engine.CalcNetuFuka(progress, maximum, position);
    if (!engine.FixResultFiles(ok) || !ok) return {-1, -1};
    const Maxfuka2Record r = vrktest::ProjectBuilder::Read<Maxfuka2Record>("MAXFUKA2.WK1", 1);
    auto peak = [&](int mode) {
        const Maxfuka2Day& d = r.ReiDan[mode];
        return static_cast<long long>(d.Jikoku[d.SaidaiJikoku.Int()].Goukei.Int());
    };
    return {peak(0), peak(1)};
}

// The heat-load run on the building as the change left it, then on the
// building drawn so from the start (`build`, described as `shape`) in a
// fresh work folder: the two peaks side by side.
std::function<void()> CompareWithDrawnSo(std::function<void()> build, std::string shape)
{
    return [build, shape] {
        const auto changed = HeatSourcePeaks();
        CloseAllWorkFiles();
        for (const auto& entry : std::filesystem::directory_iterator(App().WorkDir))
            if (entry.is_regular_file() && entry.path().extension() != ".lock") std::filesystem::remove(entry.path());
        build();
        const auto drawn = HeatSourcePeaks();
        std::printf("plan 1 heat-source peak, cooling / heating:\n  after the change   %lld W / %lld W\n"
                    "  drawn so (%s)   %lld W / %lld W\n  %s\n",
                    changed.first, changed.second, shape.c_str(), drawn.first, drawn.second,
                    changed == drawn ? "equal" : "DIFFERENT");
        std::fflush(stdout);
        // A building that loads otherwise than drawn so ends the story with a failure.
        if (changed != drawn || changed.first < 0) std::_Exit(3);
    };
}

// The school drawn so, its rows and storeys said.
std::function<void()> CompareWithSchoolDrawnSo(std::vector<std::pair<int, int>> rows, int storeys)
{
    std::string shape;
    for (const auto& [from, to] : rows) shape += (shape.empty() ? "" : " + ") + GetFloorRangeText(int16_t(from), int16_t(to));
    return CompareWithDrawnSo([rows, storeys] { BuildSchool(rows, storeys, true); },
                              shape + " on " + std::to_string(storeys) + " storeys");
}

// The school of the row-change tests in a shape of storeys (GridStoreysProject).
using Shape = std::vector<vrktest::ProjectBuilder::GridStoreys>;
void BuildShape(const Shape& rows, const vrktest::ProjectBuilder::RowOrder& order = {})
{
    vrktest::ProjectBuilder b;
    b.GridStoreysProject(rows, order);
}
// Cells of the 2 × 2 grid: the whole storey, its right half.
const std::vector<int> kWhole{0, 1, 2, 3}, kRightHalf{1, 3};
// The penthouse school: 1F, 2～3F and 4～5F whole, a 6F penthouse over the right half of 5F.
const Shape kPenthouse{{1, 1, kWhole}, {2, 3, kWhole}, {6, 6, kRightHalf}, {4, 5, kWhole}};
// A storey of the setback: one room 20 m deep and `width` mm wide from the site's west end.
vrktest::ProjectBuilder::GridStoreys Setback(int from, int to, int width)
{
    return {from, to, {0}, 0, {0, width}, {0, 20000}};
}

// The row changes a user makes on the drawn school, by name.
struct RowChange {
    const char* name;
    std::vector<std::pair<int, int>> rows;  // the school's rows from the ground up
    int storeys;                            // 地上階数
    std::vector<std::function<void()>> steps;
    std::deque<std::pair<int, int>> ranges;
    std::vector<std::pair<const char*, const char*>> choices;
    // The school drawn so from the start (its rows and storeys), to compare the loads with.
    std::vector<std::pair<int, int>> drawnRows;
    int drawnStoreys;
    // A building of another shape: built in place of the school, and drawn so.
    std::function<void()> buildShape = {}, drawnShape = {};
    const char* copyOnto = "4F";
    bool overviewFirst = true;  // the overview shown once the project is built
};

std::vector<RowChange> RowChanges(frmMain& main)
{
    const std::pair<const char*, const char*> deleteYes{"この行を削除します", "はい"};
    const std::pair<const char*, const char*> copyDeclined{"次の階は他の階の", "いいえ"};
    const std::pair<const char*, const char*> floorCopyYes{"平面図の複写を実行します", "はい"};
    const std::vector<std::pair<int, int>> school{{1, 1}, {2, 3}, {4, 4}}, tall{{1, 1}, {2, 4}}, low{{1, 1}, {2, 3}};
    const std::vector<std::function<void()>> split{EnterRangeOf(2), CopyRowOf(2), EnterRangeOf(-1), CloseOverview()};
    std::vector<std::function<void()>> splitThenFloorCopy = split;
    splitThenFloorCopy.push_back(TheSystemWindowsLookedAt);
    splitThenFloorCopy.push_back(FloorCopyIn(main));
    splitThenFloorCopy.push_back(CloseFloorPlans());
    const std::vector<std::function<void()>> penthouseSplit{
        EnterRangeOf(2), CopyRowOf(2), EnterRangeOf(-1), CloseOverview(), TheSystemWindowsLookedAt,
        FloorCopyIn(main, "2～4F"), CloseFloorPlans()};
    // A row left without rooms (the copy declined) loads as the building without it.
    return {
        {"split-copy", tall, 4, split, {{2, 3}, {4, 4}}, {}, school, 4},
        {"split-declined", tall, 4, split, {{2, 3}, {4, 4}}, {copyDeclined}, low, 4},
        {"split-declined-f04", tall, 4, splitThenFloorCopy, {{2, 3}, {4, 4}}, {copyDeclined, floorCopyYes}, school, 4},
        {"merge", school, 4, {DeleteRowOf(3), EnterRangeOf(2), CloseOverview()}, {{2, 4}}, {deleteYes}, tall, 4},
        {"delete-top", school, 4, {DeleteRowOf(3), CloseOverview()}, {}, {deleteYes}, low, 4},
        {"delete-bottom", school, 4, {DeleteRowOf(1), CloseOverview()}, {}, {deleteYes}, {{2, 3}, {4, 4}}, 4},
        {"copy", low, 4, {CopyRowOf(2), EnterRangeOf(-1), CloseOverview()}, {{4, 4}}, {}, school, 4},
        // 2～5F copied where every storey is held: the copy's 5F refused with the way out, the
        // dialog given up, 2～5F narrowed to 2～4F as the refusal says, then the copy's 5F.
        {"copy-held", {{1, 1}, {2, 5}}, 5, {CopyRowOf(2), EnterRangeOf(-1), EnterRangeOf(2), EnterRangeOf(-1), CloseOverview()},
         {{5, 5}, {0, 0}, {2, 4}, {5, 5}}, {}, {{1, 1}, {2, 4}, {5, 5}}, 5},
        // 2F's glass left open with its windows, as the overview used to save it: the heat-load
        // run's refusal, the overview's question at its close (Enter stays, on the glass), the
        // glass picked by Enter (G-1, the figures the school is drawn with), the run again.
        {"glass", {}, 0,
         {RunHeatLoad(main), ShowOverview(main), CloseOverview(), EnterOnTheCell(), CloseOverview(), RunHeatLoad(main)},
         {}, {}, {}, 0, BuildSchoolWithGlassLeftOpen, [] { BuildSchool({{1, 1}, {2, 2}}, 2, true); }, "4F", false},
        {"counts", school, 4, {TypeStoreysAbove("3"), CloseOverview(), DeleteRowOf(3), CloseOverview()}, {}, {deleteYes},
         low, 3},
        // The penthouse school: 4～5F deleted and 2～3F made 2～5F; 2～5F split with the copy declined, then F04's
        // floor copy of 2～4F onto 5F.
        {"penthouse-merge", {}, 0, {DeleteRowOf(4), EnterRangeOf(2), CloseOverview()}, {{2, 5}}, {deleteYes}, {}, 0,
         [] { BuildShape(kPenthouse); },
         [] { BuildShape({{1, 1, kWhole}, {2, 5, kWhole}, {6, 6, kRightHalf}}); }},
        {"penthouse-split-f04", {}, 0, penthouseSplit, {{2, 4}, {5, 5}}, {copyDeclined, floorCopyYes}, {}, 0,
         [] { BuildShape({{1, 1, kWhole}, {2, 5, kWhole}, {6, 6, kRightHalf}}); },
         [] { BuildShape({{1, 1, kWhole}, {2, 4, kWhole}, {6, 6, kRightHalf}, {5, 5, kWhole, 1}}, {3, 2, 1, 4}); }, "5F"},
        // The setback: 4F deleted and 2～3F made 2～4F, its 240 m² room 30 % under 5F.
        {"setback-merge", {}, 0, {DeleteRowOf(4), EnterRangeOf(2), CloseOverview()}, {{2, 4}}, {deleteYes}, {}, 0,
         [] { BuildShape({Setback(1, 1, 20000), Setback(2, 3, 12000), Setback(5, 5, 3600), Setback(4, 4, 7200)}); },
         [] { BuildShape({Setback(1, 1, 20000), Setback(2, 4, 12000), Setback(5, 5, 3600)}); }},
        // F04's floor copy of 1F's 400 m² room onto 2～3F, whose copy 4F covers 30 %.
        {"setback-f04", {}, 0, {TheSystemWindowsLookedAt, FloorCopyIn(main, "1F"), CloseFloorPlans()}, {},
         {floorCopyYes}, {}, 0,
         [] { BuildShape({Setback(1, 1, 20000), Setback(2, 3, 12000), Setback(4, 4, 6000)}); },
         [] { BuildShape({Setback(1, 1, 20000), Setback(2, 3, 20000), Setback(4, 4, 6000)}); }, "2～3F"},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: overview_screenshot <file.png>\n");
        return 2;
    }
    char home[] = "/tmp/vrk-shot-XXXXXX";
    if (!mkdtemp(home)) return 1;
    setenv("HOME", home, 1);
    unsetenv("XDG_CACHE_HOME");

    QApplication app(argc, argv);
    ProgramState& state = App();
    // The sample master is built into bin/, the program folder of Vrk.
    state.AppPath = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath().toStdString() + "/";
    state.IniFile = std::string(home) + "/Vrk.ini";
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        state.TwipsPerPixelX = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchX()));
        state.TwipsPerPixelY = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchY()));
    }
    InstallFontSubstitutions();
    InstallQtTranslations(&app);
    QtMessageService messages;
    SetMessageService(&messages);
    RegisterWorkForm("F01", [] { return new frmTatemonoGaiyou; });

    frmMain main;
    main.show();
    // The file manager's New, without its dialog: a project file of a new header.
    SetFileManagerDialog([](QWidget*, const std::string&) {
        BukkenHeaderRecord header = MakeNewBukkenHeader();
        header.BukkenName.SetText("本社ビル新築工事");
        const std::string path = App().BukkenDir + "0001.vrk";
        WriteHeaderFile(path, header);
        return FileManagerAnswer{1, path};
    });
    if (argc > 2 && std::string(argv[2]) == "ticks") {
        // The rooms' ticks of the work folder the main program works in.
        App().WorkDir = argv[1];
        PrintTicksByRow();
        return 0;
    }
    if (argc > 2 && std::string(argv[2]) == "project") {
        // The school of the row changes as a project file, for the main program to open.
        QTimer::singleShot(200, [&main, argc, argv] {
            main.FileManage();
            if (argc > 3 && std::string(argv[3]) == "penthouse") BuildShape(kPenthouse);
            else BuildSchool({{1, 1}, {2, 3}, {4, 4}}, 4, true);
            WorkFileList list;
            InitWorkFileList(list, 0);
            if (!WriteBukkenFile(argv[1], list)) std::_Exit(1);
            std::printf("project %s\n", argv[1]);
            std::fflush(stdout);
            std::_Exit(0);
        });
        return app.exec();
    }
    if (argc > 3 && std::string(argv[2]) == "change") {
        RegisterWorkForm("F04", [] { return new frmKakukaiHeimenzu; });
        RegisterWorkForm("D11", [] { return new frmCalcNetuFuka; });
        std::vector<RowChange> changes = RowChanges(main);
        const auto change = std::find_if(changes.begin(), changes.end(),
                                         [&](const RowChange& c) { return std::string(c.name) == argv[3]; });
        if (change == changes.end()) {
            std::fprintf(stderr, "row changes:");
            for (const RowChange& c : changes) std::fprintf(stderr, " %s", c.name);
            std::fprintf(stderr, "\n");
            return 2;
        }
        std::vector<std::function<void()>> steps{[&main, change] {
            main.FileManage();
            if (change->buildShape) change->buildShape();
            else BuildSchool(change->rows, change->storeys, true);
            if (change->overviewFirst) main.ProjectWindow()->ShowWorkForm("F01");
        }};
        steps.insert(steps.end(), change->steps.begin(), change->steps.end());
        steps.push_back(PrintTicksByRow);
        steps.push_back(change->drawnShape ? CompareWithDrawnSo(change->drawnShape, "drawn so from the start")
                                           : CompareWithSchoolDrawnSo(change->drawnRows, change->drawnStoreys));
        UserStory story(argv[1], std::move(steps), change->choices, change->ranges);
        story.copyOnto = change->copyOnto;
        story.Start(&main);
        const int code = app.exec();
        SetMessageService(nullptr);
        return code;
    }
    if (argc > 2 && std::string(argv[2]) == "earlier") {
        // The Morioka office of an earlier release (its region's number
        // alone), opened on a master whose keeper gave number 8 to Niigata:
        // the open's word of the region it took is the picture.
        const std::string folder = std::string(home) + "/master/";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(App().AppPath + "Vrk33.mdb", folder + "Vrk33.mdb");
        {
            dao::Database db(folder + "Vrk33.mdb", true, false);
            dao::Recordset rs = db.OpenTable("KisyouChiku");
            rs.AddNew();
            rs.Set("ChikuID", dao::Value(8));
            rs.Set("ChikuName", dao::Value(std::string("新潟県新潟市")));
            const std::pair<const char*, double> figures[] = {
                {"Ido", 37.91},           {"Keido", 139.05},         {"SekkeiOndoMinDB1", 23.5}, {"SekkeiOndoMaxDB1", 32.6},
                {"SekkeiOndoX1", 18.0},   {"SekkeiOndoMinDB2", -2.2}, {"SekkeiOndoMaxDB2", 4.2}, {"SekkeiOndoX2", 2.6}};
            for (const auto& [field, value] : figures) rs.Set(field, dao::Value(value));
            rs.Set("HendourituID1", dao::Value(1));
            rs.Set("HendourituID2", dao::Value(1));
            rs.Update();
            rs.Close();
            db.Close();
        }
        App().MasterDir = folder;
        WritePrivateProfileString("Main", "MasterDir", folder, App().IniFile);
        RegisterProjectOpenCheck(&TellMissingClimateRegion);
        auto* answers = new QTimer(&main);
        QObject::connect(answers, &QTimer::timeout, [argv] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            std::printf("box: %s\n", box->text().toStdString().c_str());
            if (box->text().contains(QString::fromUtf8("として開きました"))) {
                Grab(argv[1]);
                std::printf("picture %s\n", argv[1]);
                std::fflush(stdout);
                std::_Exit(0);
            }
            Click(box, box->text().contains(QString::fromUtf8("合わせますか")) ? "いいえ" : "OK");
        });
        answers->start(150);
        QTimer::singleShot(200, [&] { OpenMoriokaOverview(main, false); });
        QTimer::singleShot(8000, [] { std::_Exit(1); });
        const int code = app.exec();
        SetMessageService(nullptr);
        return code;
    }
    if (argc > 2 && std::string(argv[2]) == "aomori") {
        // The sample master with region 8 at 青森, in a master folder of its own.
        const std::string folder = std::string(home) + "/master/";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(App().AppPath + "Vrk33.mdb", folder + "Vrk33.mdb");
        {
            dao::Database db(folder + "Vrk33.mdb", true, false);
            dao::Recordset rs = db.OpenTable("KisyouChiku");
            rs.AddNew();
            rs.Set("ChikuID", dao::Value(8));
            rs.Set("ChikuName", dao::Value(std::string("青森")));
            rs.Update();
            rs.Close();
            db.Close();
        }
        App().MasterDir = folder;
        WritePrivateProfileString("Main", "MasterDir", folder, App().IniFile);
        RegisterProjectOpenCheck(&TellMissingClimateRegion);
        auto* answers = new QTimer(&main);
        QObject::connect(answers, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                std::printf("box: %s\n", box->text().toStdString().c_str());
                Click(box, box->text().contains(QString::fromUtf8("合わせますか")) ? "いいえ" : "OK");
            }
        });
        answers->start(150);
        QTimer::singleShot(200, [&] { OpenMoriokaOverview(main); });
        QTimer::singleShot(1500, [] {
            auto* w = qobject_cast<frmTatemonoGaiyou*>(CurrentWorkForm().data());
            if (!w) std::_Exit(1);
            w->cmbKisyouChiku->setFocus();
            w->cmbKisyouChiku->showPopup();
        });
        QTimer::singleShot(2200, [] {
            auto* w = qobject_cast<frmTatemonoGaiyou*>(CurrentWorkForm().data());
            if (!w) std::_Exit(1);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(w->cmbKisyouChiku->view(), &escape);
        });
        QTimer::singleShot(2800, [argv] {
            Grab(argv[1]);
            std::printf("picture %s\n", argv[1]);
            std::fflush(stdout);
            std::_Exit(0);
        });
        const int code = app.exec();
        SetMessageService(nullptr);
        return code;
    }
    const bool morioka = argc > 4 && std::string(argv[2]) == "morioka";
    if (morioka) {
        RegisterWorkForm("D11", [] { return new frmCalcNetuFuka; });
        RegisterProjectOpenCheck(&TellMissingClimateRegion);
        int picture = 0;
        auto* answers = new QTimer(&main);
        QObject::connect(answers, &QTimer::timeout, [&, argv]() mutable {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (!box->text().startsWith(QString::fromUtf8("気象地区"))) Unexpected(box->text());
            // The open's notice, then the run's refusal.
            Grab(argv[picture == 0 ? 1 : 4]);
            ++picture;
            Click(box, "OK");
            if (picture == 2) {
                std::printf("pictures %s, %s and %s\n", argv[1], argv[3], argv[4]);
                std::fflush(stdout);
                std::_Exit(0);
            }
        });
        answers->start(150);
        QTimer::singleShot(200, [&] { OpenMoriokaOverview(main); });
        QTimer::singleShot(1500, [&] {
            auto* w = qobject_cast<frmTatemonoGaiyou*>(CurrentWorkForm().data());
            if (!w) std::_Exit(1);
            Grab(argv[3]);
            w->cmdClose->click();
            main.ProjectWindow()->ShowWorkForm("D11");
            auto* run = qobject_cast<frmCalcNetuFuka*>(CurrentWorkForm().data());
            if (!run) std::_Exit(1);
            QTimer::singleShot(300, run, [run] { run->cmdKeisanDo_Click(); });
        });
        QTimer::singleShot(10000, [] {
            std::fprintf(stderr, "the refusal never came\n");
            std::_Exit(1);
        });
        const int code = app.exec();
        SetMessageService(nullptr);
        return code;
    }
    const bool walk = argc > 3 && std::string(argv[2]) == "walk";
    if (walk) {
        // The split, the copy accepted; then 9F on an empty row of the overview opened again.
        std::deque<std::pair<int, int>> ranges{{2, 5}, {6, 6}, {9, 9}};
        bool refused = false;
        auto* answers = new QTimer(&main);
        QObject::connect(answers, &QTimer::timeout, [&, ranges, argv]() mutable {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* floor = qobject_cast<frmFloorDlg*>(modal)) {
                if (ranges.empty()) {
                    if (!refused) return;
                    floor->cmdCancel->click();
                    std::printf("pictures %s and %s\n", argv[1], argv[3]);
                    std::fflush(stdout);
                    std::_Exit(0);
                }
                floor->txtFloor[0]->setText(QString::number(ranges.front().first));
                floor->txtFloor[1]->setText(QString::number(ranges.front().second));
                ranges.pop_front();
                // Pressed from the event loop: a refusal's box then stands while this timer goes on.
                QTimer::singleShot(0, floor->cmdOk, &QPushButton::click);
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                const QString text = box->text();
                if (text.startsWith(QString::fromUtf8("入力が確定していない"))) {
                    Click(box, "はい");
                } else if (text.contains(QString::fromUtf8("行目に複写しました。")) ||
                           text.startsWith(QString::fromUtf8(kStagesResetNotice))) {
                    PressEnter(box->focusWidget() ? box->focusWidget() : box);
                } else if (text.startsWith(QString::fromUtf8("次の階は他の階の"))) {
                    Click(box, "はい");
                } else if (text.startsWith(QString::fromUtf8("階の構成が変わった"))) {
                    Grab(argv[1]);
                    Click(box, "はい");
                } else if (text.contains(QString::fromUtf8("この建物の階ではありません"))) {
                    Grab(argv[3]);
                    refused = true;
                    Click(box, "OK");
                } else {
                    Unexpected(text);
                }
            }
        });
        answers->start(100);
        QTimer::singleShot(200, [&] {
            OpenSchool(main);
            QTimer::singleShot(400, [&] {
                SplitTheUpperRowAndClose([&] {
                    main.ProjectWindow()->ShowWorkForm("F01");
                    QTimer::singleShot(400, [] {
                        auto* w = qobject_cast<frmTatemonoGaiyou*>(CurrentWorkForm().data());
                        if (!w) Unexpected(QStringLiteral("no building overview"));
                        RangeByEnter(w->ssUnionFloor, RowOf(w->ssUnionFloor, 0));
                    });
                });
            });
        });
        QTimer::singleShot(15000, [] {
            std::fprintf(stderr, "the refusal never came\n");
            std::_Exit(1);
        });
        const int code = app.exec();
        SetMessageService(nullptr);
        return code;
    }
    const bool deletion = argc > 3 && std::string(argv[2]) == "delete";
    if (deletion) {
        const bool bottom = argc > 4 && std::string(argv[4]) == "bottom";
        bool asked = false;
        auto* answers = new QTimer(&main);
        QObject::connect(answers, &QTimer::timeout, [&, argv] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            const QString text = box->text();
            if (text.startsWith(QString::fromUtf8("この行を削除します")) ||
                text.startsWith(QString::fromUtf8("入力が確定していない"))) {
                Click(box, "はい");
            } else if (text.startsWith(QString::fromUtf8("階の構成が変わった"))) {
                Grab(argv[1]);
                QWidget* focus = box->focusWidget();
                auto* button = qobject_cast<QAbstractButton*>(focus);
                std::printf("title: %s\nquestion: %s\nfocus on: %s\n", box->windowTitle().toStdString().c_str(),
                            text.toStdString().c_str(),
                            button ? button->text().toStdString().c_str() : "no button");
                asked = true;
                // The user's Enter, wherever the focus stands.
                PressEnter(focus ? focus : box);
            } else if (text.startsWith(QString::fromUtf8(kStagesResetNotice))) {
                Click(box, "OK");
            } else {
                Unexpected(text);
            }
        });
        answers->start(100);
        QTimer::singleShot(200, [&] { OpenSchool(main, {{1, 1}, {2, 3}, {4, 4}}); });
        QTimer::singleShot(800, [bottom] {
            auto* w = qobject_cast<frmTatemonoGaiyou*>(CurrentWorkForm().data());
            if (!w) std::_Exit(1);
            w->ssUnionFloor->SetActiveCell(2, RowOf(w->ssUnionFloor, bottom ? 1 : 3));
            w->cmdDelete->click();
        });
        QTimer::singleShot(1500, [] {
            auto* w = qobject_cast<frmTatemonoGaiyou*>(CurrentWorkForm().data());
            if (w) w->cmdClose->click();
        });
        QTimer::singleShot(3500, [&, argv] {
            if (!asked) {
                std::fprintf(stderr, "the question never came\n");
                std::_Exit(1);
            }
            // What Enter left: each row's rooms as roof, slab and underground-wall ticks.
            for (int floorId = 1; floorId <= 3; ++floorId) {
                std::printf("FloorID %d:", floorId);
                for (int n = 0; n < HeimenzuRecords::RoomsPerFloor; ++n) {
                    const ShituRecord r = vrktest::ProjectBuilder::Read<ShituRecord>(
                        "HEIMENZ1.WK$", HeimenzuRecords::Shitu(floorId, n));
                    if (r.ShituNo.Int() == 0) break;
                    const KuucyouShituCommon& c = r.KuucyouShitu;
                    std::printf(" %s", (c.YaneFLG.Text() + c.DomayukaFLG.Text() + c.ChikahekiFLG.Text()).c_str());
                }
                std::printf("\n");
            }
            main.ProjectWindow()->ShowWorkForm("F01");
            QTimer::singleShot(800, [argv] {
                Grab(argv[3]);
                std::printf("pictures %s and %s\n", argv[1], argv[3]);
                std::fflush(stdout);
                std::_Exit(0);
            });
        });
        const int code = app.exec();
        SetMessageService(nullptr);
        return code;
    }
    const bool split = argc > 3 && std::string(argv[2]) == "split";
    if (split) {
        RegisterWorkForm("D11", [] { return new frmCalcNetuFuka; });
        // Whatever the program asks is answered as the story goes; the two
        // pictures are taken while their boxes stand.
        std::deque<std::pair<int, int>> ranges{{2, 5}, {6, 6}};
        auto* answers = new QTimer(&main);
        QObject::connect(answers, &QTimer::timeout, [&, ranges]() mutable {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* floor = qobject_cast<frmFloorDlg*>(modal)) {
                if (ranges.empty()) return;
                floor->txtFloor[0]->setText(QString::number(ranges.front().first));
                floor->txtFloor[1]->setText(QString::number(ranges.front().second));
                ranges.pop_front();
                floor->cmdOk->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                const QString text = box->text();
                if (text.startsWith(QString::fromUtf8("入力が確定していない"))) {
                    Click(box, "はい");
                } else if (text.contains(QString::fromUtf8("行目に複写しました。")) ||
                           text.startsWith(QString::fromUtf8(kStagesResetNotice))) {
                    PressEnter(box->focusWidget() ? box->focusWidget() : box);
                } else if (text.startsWith(QString::fromUtf8("次の階は他の階の"))) {
                    Grab(argv[1]);
                    Click(box, "いいえ");
                } else if (text.startsWith(QString::fromUtf8("階の構成が変わった"))) {
                    Click(box, "はい");
                } else if (text.startsWith(QString::fromUtf8("次の階には空調室がありません"))) {
                    Grab(argv[3]);
                    std::printf("pictures %s and %s\n", argv[1], argv[3]);
                    std::fflush(stdout);
                    std::_Exit(0);
                } else {
                    Unexpected(text);
                }
            }
        });
        answers->start(100);
    }
    // The split, once the school's overview stands.
    const auto splitAndRun = [&] {
        SplitTheUpperRowAndClose([&] {
            // The heat-source and air-conditioning windows, looked at once,
            // complete their stages again (as the floor-row tests show).
            UpdateHeader([](BukkenHeaderRecord& h) {
                h.StageFlag1.SetText("1");
                h.StageFlag2.SetText("1");
            });
            main.ProjectWindow()->ShowWorkForm("D11");
            auto* run = qobject_cast<frmCalcNetuFuka*>(CurrentWorkForm().data());
            if (!run) Unexpected(QStringLiteral("no heat-load run"));
            run->cmdKeisanDo_Click();
        });
    };
    QTimer::singleShot(200, [&] {
        main.FileManage();
        if (split) BuildSchool();
        main.ProjectWindow()->ShowWorkForm("F01");
        if (split) QTimer::singleShot(400, splitAndRun);
    });
    if (split) {
        QTimer::singleShot(8000, [] {
            std::fprintf(stderr, "the notice never came\n");
            std::_Exit(1);
        });
        const int code = app.exec();
        SetMessageService(nullptr);
        return code;
    }
    QTimer::singleShot(600, [&] {
        auto* w = qobject_cast<frmTatemonoGaiyou*>(CurrentWorkForm().data());
        if (!w) return;
        w->cmbKisyouChiku->setCurrentIndex(2);
        w->cmbTatemonoYouto->setCurrentIndex(0);
        w->cmbTatemonoKouzou->setCurrentIndex(w->cmbTatemonoKouzou->count() - 1);
        w->txtKaisuu[0]->setText("12");
        w->txtKaisuu[1]->setText("2");
        w->txtNobeMenseki->setText("24,800");
        w->cmbHoui->setCurrentIndex(1);
        w->txtSyozaichi->setFocus();
    });
    if (argc > 2 && std::string(argv[2]) == "floor")
        QTimer::singleShot(900, [&] {
            auto* floor = new frmFloorDlg(&main);
            floor->move(main.geometry().center() - QPoint(60, 40));
            floor->show();
            floor->activateWindow();
            floor->txtFloor[0]->setFocus();
            QTimer::singleShot(300, floor, [floor] {
            // A basement typed with a letter: the word says how to type it.
            for (QChar c : QStringLiteral("B1")) {
                for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                    const int code = c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                                     : c == QLatin1Char('.') ? Qt::Key_Period
                                                             : Qt::Key_A + (c.toUpper().unicode() - 'A');
                    QKeyEvent key(type, code, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(floor->txtFloor[0], &key);
                }
            }
            });
        });
    const QString file = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(1500, [&] {
        QApplication::primaryScreen()->grabWindow(0).save(file);
        std::printf("project folder %s, work folder %s\n", App().BukkenDir.c_str(), App().WorkDir.c_str());
        std::fflush(stdout);
        // The picture is all this program is for: no close questions.
        std::_Exit(0);
    });
    const int code = app.exec();
    SetMessageService(nullptr);
    return code;
}
