// The air-conditioning system window on the offscreen platform: the grid as
// the model fills it, edits through the grid and the position dialog, the
// keyboard rules, and the close sequence with the step flag, alone and
// opened from the menu window.
#include "base/ByteLength.h"
#include "design/systems/frmKuuchouHoushikiSettei.h"
#include "design/systems/frmSecchiFloorDlg.h"
#include "design/systems/frmSystemZu.h"
#include "platform/qt/vaSpread.h"
#include "shell/ShellState.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The small project with a sub system of its own in plan 1: a water-cooled
// chiller with a gas-fired steam boiler, record 4 still blank.
void BuildProject(vrktest::ProjectBuilder& b)
{
    b.SmallProject();
    NetugenSystemRecord sub;
    sub.Source[0].NetugenSystemID.SetInt(2);
    sub.Source[0].NetugenEnergyID.SetInt(1);
    sub.Source[1].NetugenSystemID.SetInt(4);
    sub.Source[1].NetugenEnergyID.SetInt(2);
    sub.Source[1].BunruiCode.SetText("005100");
    sub.NetugenSystemKubunID.SetInt(1);
    sub.SubRiyouKeitai.SetInt(0);
    b.NetugenSystem(1, 2, sub);
}

std::string Flag(int i)
{
    BukkenHeaderRecord h;
    ReadHeaderFile(App().WorkDir + kHeaderWorkFile, h);
    return h.StageFlag(i).Text();
}

class KuuchouWindowTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        BuildProject(Build());
    }
    void Open()
    {
        w = std::make_unique<frmKuuchouHoushikiSettei>();
        ShowWindow(w.get());
        g = w->ssKuuchouHoushiki;
    }
    // Runs the action with no dialog expected: one that opens anyway is closed and reported.
    static bool OpensADialog(const std::function<void()>& action)
    {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        action();
        ProcessEvents();
        return opened;
    }
    std::string Shown(int col, int row) const { return Trim(g->GetText(col, row).substr(0, 50)); }

    ScriptedPrompts prompts;
    std::unique_ptr<frmKuuchouHoushikiSettei> w;
    vaSpread* g = nullptr;
};

TEST_F(KuuchouWindowTest, ShowsEveryPlanAndSystem)
{
    Open();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("空調システム"));
    EXPECT_EQ(g->GetText(1, 0), "プラン１");
    EXPECT_EQ(g->GetText(1, 1), "空冷ヒートポンプチラー");
    EXPECT_EQ(g->GetText(1, 10), "水冷チラー＋蒸気ボイラ");
    EXPECT_EQ(Shown(1, 2), "空調機");
    EXPECT_EQ(g->GetText(1, 3), "屋内 各階");
    EXPECT_EQ(Shown(1, 4), "単一ダクト");
    EXPECT_EQ(Shown(1, 6), "ファンコイル");
    EXPECT_EQ(Shown(1, 7), "天井カセット形");
    EXPECT_EQ(Shown(1, 11), "なし");
    EXPECT_TRUE(g->LockedAt(1, 12));
    EXPECT_TRUE(g->LockedAt(2, 1));
    EXPECT_EQ(g->LockBackColor(), QColor(255, 255, 225));
    EXPECT_EQ(g->ActiveCol(), 1);
    EXPECT_EQ(g->ActiveRow(), 1);
    QStringList captions;
    for (QLabel* panel : w->pnlTitle) captions << panel->text();
    for (const char* c : {" 熱源システム名称", " 空調機", " 分散型空調機", " 外調機", "加湿器", "ＶＡＶ制御", "加湿熱源"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
    EXPECT_TRUE(w->cmdSystemZu->isEnabled());
    EXPECT_TRUE(w->mnuFileSystemZu->isEnabled());
    // Another plan's column: its command follows that plan.
    ClickCell(g, 2, 5);
    EXPECT_FALSE(w->cmdSystemZu->isEnabled()) << "plan 2 does not exist";
    // A click on a caption gives the grid the focus.
    w->cmdClose->setFocusPolicy(Qt::StrongFocus);
    w->cmdClose->setFocus();
    ASSERT_FALSE(g->hasFocus());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w->pnlTitle[3], &press);
    EXPECT_TRUE(g->hasFocus());
}

TEST_F(KuuchouWindowTest, EditsRunTheCascadeAndThePositionDialog)
{
    // The main a gas absorption chiller-heater, whose set prices steam
    // humidifiers (the air-cooled chiller's does not) and which heats with
    // no steam of its own.
    NetugenSystemRecord main = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
    for (NetugenSource& s : main.Source) {
        s.NetugenSystemID.SetInt(3);
        s.NetugenEnergyID.SetInt(2);
        s.BunruiCode.SetText("000000");
    }
    Build().NetugenSystem(1, 1, main);
    Open();
    PickComboEntry(g, 1, 11, 1);
    EXPECT_EQ(g->GetText(1, 12), "屋内 各階");
    EXPECT_FALSE(g->LockedAt(1, 13));
    EXPECT_EQ(Shown(1, 13), "単一ダクト");
    EXPECT_EQ(Shown(1, 14), "なし");

    WhenModalShown([](QWidget* m) {
        auto* dlg = qobject_cast<frmSecchiFloorDlg*>(m);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Model().SecchiIchiBit() & SecchiBit::EachRoom, 0);
        dlg->optFloor[0]->click();
        const int index = dlg->cmbFloor->findText(QStringLiteral("2F"));
        ASSERT_GE(index, 0);
        dlg->cmbFloor->setCurrentIndex(index);
        emit dlg->cmbFloor->activated(index);
        ClickButton(dlg, QStringLiteral("OK"));
    });
    DoubleClickCell(g, 1, 12);
    EXPECT_EQ(g->GetText(1, 12), "屋内 2F");
    EXPECT_TRUE(g->LockedAt(1, 13));
    EXPECT_EQ(w->Model().Work(1, 2).Secchi[0], (SecchiPosition{2, 1, 2}));

    // A locked position cell and a list cell open nothing.
    EXPECT_FALSE(OpensADialog([&] { DoubleClickCell(g, 1, 18); }));
    EXPECT_FALSE(OpensADialog([&] { DoubleClickCell(g, 1, 11); }));

    // The humidifier: steam, then electrode empties the heat-source row.
    PickComboEntry(g, 1, 19, 3);
    EXPECT_EQ(Shown(1, 20), "単独設置");
    EXPECT_EQ(g->ComboItems(1, 20), (std::vector<std::string>{"単独設置", "サブ温熱源を利用"}))
        << "only the sub system heats with steam";
    PickComboEntry(g, 1, 19, 1);
    EXPECT_TRUE(g->LockedAt(1, 20));
    EXPECT_TRUE(g->ComboItems(1, 20).empty());
}

TEST_F(KuuchouWindowTest, EnterOpensThePositionDialogAndPositionsTakeNoTyping)
{
    Open();
    TypeIntoCell(g, 1, 3, QStringLiteral("x"));
    PressKey(g, Qt::Key_Escape);
    EXPECT_FALSE(g->EditMode());
    EXPECT_EQ(g->GetText(1, 3), "屋内 各階");
    ClickCell(g, 1, 3);
    WhenModalShown([](QWidget* m) {
        auto* dlg = qobject_cast<frmSecchiFloorDlg*>(m);
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->optFloor[1]->isChecked()) << "the held position: each floor";
        ClickButton(dlg, QString::fromUtf8("ｷｬﾝｾﾙ"));
    });
    PressKey(g, Qt::Key_Return);
    EXPECT_EQ(g->GetText(1, 3), "屋内 各階");
    EXPECT_EQ(g->ActiveRow(), 3);
}

TEST_F(KuuchouWindowTest, SystemDiagramSavesFirstAndShowsTheActivePlan)
{
    Build().Header("1111111");
    Build().NetugenSystem(2, 1, Read<NetugenSystemRecord>("SYSTEM.WK1", 1));
    Build().KuucyouSystem(2, 1, Read<KuucyouSystemRecord>("SYSTEM.WK1", 3));
    Open();
    PickComboEntry(g, 1, 4, 2);  // ファン付アネモ: a cost change
    ClickCell(g, 2, 2);
    int index = -1;
    WhenModalShown([&](QWidget* m) {
        auto* dlg = qobject_cast<frmSystemZu*>(m);
        ASSERT_NE(dlg, nullptr);
        index = dlg->cmbPlan->currentIndex();
        dlg->close();
    });
    w->cmdSystemZu->click();
    EXPECT_EQ(index, 1) << "plan 2, the active column";
    EXPECT_EQ(Read<KuucyouSystemRecord>("SYSTEM.WK1", 3).DuctHoushiki.Int(), 3);
    EXPECT_EQ(Flag(5), "0");
    EXPECT_EQ(Flag(2), "1") << "the step flag is left as it was";
    EXPECT_TRUE(w->isVisible());
}

TEST_F(KuuchouWindowTest, MovesStepOverTheNameRows)
{
    Open();
    ClickCell(g, 1, 9);
    PressKey(g, Qt::Key_Down);
    EXPECT_EQ(g->ActiveRow(), 11);
    PressKey(g, Qt::Key_Up);
    EXPECT_EQ(g->ActiveRow(), 9);
    ClickCell(g, 1, 2);
    PressKey(g, Qt::Key_Up);
    EXPECT_EQ(g->ActiveRow(), 2);
}

TEST_F(KuuchouWindowTest, CloseChecksAsksAndSaves)
{
    Build().Header("1111111");
    Open();
    // The sub system has neither unit: incomplete. No keeps the window and the edits.
    PickComboEntry(g, 1, 4, 1);
    prompts.AnswerMsgBox("確定できないデータがあります。\r\n再編集せずに終了しますか?", vb::vbNo);
    EXPECT_FALSE(CloseWindow(w.get()));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Flag(2), "0");
    ASSERT_FALSE(prompts.ShownPrompts().empty());
    EXPECT_EQ(prompts.ShownPrompts().back().title, "空調システム");
    EXPECT_EQ(prompts.ShownPrompts().back().style, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2);
    EXPECT_EQ(Shown(1, 4), "床吹出し");

    // Complete now: the window closes, saves and marks the cost stale.
    PickComboEntry(g, 1, 11, 1);
    EXPECT_TRUE(CloseWindow(w.get()));
    EXPECT_EQ(Flag(2), "1");
    EXPECT_EQ(Flag(3), "0") << "the sub's AC unit is new";
    EXPECT_EQ(Read<KuucyouSystemRecord>("SYSTEM.WK1", 3).DuctHoushiki.Int(), 2);
    EXPECT_EQ(Trim(Read<KuucyouSystemRecord>("SYSTEM.WK1", 4).KuucyoukiCode.Text()), "0200");
}

TEST_F(KuuchouWindowTest, AFailedSaveIsReportedAndTheWindowStays)
{
    Open();
    PickComboEntry(g, 1, 11, 1);
    // The plan's system file cannot be written any more.
    std::filesystem::remove(WorkPath("SYSTEM.WK1"));
    std::filesystem::create_directory(WorkPath("SYSTEM.WK1"));
    prompts.AnswerMsgBox("", vb::vbOK);
    EXPECT_FALSE(CloseWindow(w.get()));
    EXPECT_TRUE(w->isVisible());
    std::filesystem::remove(WorkPath("SYSTEM.WK1"));
    prompts.Verify();
    w.reset();
}

// Opened from the menu window after the heat-source window.
class KuuchouSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearWorkForms();
        RegisterWorkForm("F02", [] { return new QWidget; });
        RegisterWorkForm("F03", [] { return new frmKuuchouHoushikiSettei; });
        main = std::make_unique<frmMain>();
        ShowWindow(main.get());
        main->FirstActivation();
        vrktest::ProjectBuilder b;
        BuildProject(b);
        b.Header("1100000");
    }
    void TearDown() override
    {
        main.reset();
        ClearWorkForms();
    }
    frmKuuchouHoushikiSettei* OpenF03()
    {
        frmProject* project = main->ProjectWindow();
        project->ShowWorkForm("F02");
        project->ShowWorkForm("F03");
        ProcessEvents();
        return qobject_cast<frmKuuchouHoushikiSettei*>(CurrentWorkForm().data());
    }
    shelltest::ShellFolder folder;
    ScriptedPrompts prompts;
    std::unique_ptr<frmMain> main;
};

TEST_F(KuuchouSession, ACompleteCloseOpensTheFloorPlans)
{
    main->ProjectWindow()->RefreshMenu();
    EXPECT_EQ(main->ProjectWindow()->NodeImage("F03"), 4);
    EXPECT_EQ(main->ProjectWindow()->NodeImage("F04"), 6);
    frmKuuchouHoushikiSettei* f = OpenF03();
    ASSERT_NE(f, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(main->ProjectWindow()->CurrentFormIDS(), "F03");

    // Incomplete (the sub has no unit): No keeps it open with the flag at 0.
    prompts.AnswerMsgBox("確定できないデータがあります。", vb::vbNo);
    f->cmdClose->click();
    ProcessEvents();
    EXPECT_EQ(CurrentWorkForm().data(), f);
    EXPECT_EQ(Flag(2), "0");

    PickComboEntry(f->ssKuuchouHoushiki, 1, 15, 1);
    f->cmdClose->click();
    ProcessEvents();
    EXPECT_TRUE(CurrentWorkForm().isNull());
    EXPECT_EQ(Flag(2), "1");
    EXPECT_EQ(main->ProjectWindow()->NodeImage("F04"), 4);
}

// The five-storey office opened on a master that no longer reads as the one
// it was made with: the outdoor-air unit of plan 1's chiller pair withdrawn,
// its air handler's class renumbered, or plan 3's indoor units withdrawn.
// Looking changes nothing and asks nothing; an edit saves only what the
// engineer changed.
class KuuchouChangedMasterTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().FiveStoreyOfficeProject().Header("1111111");
    }
    struct MasterEdit {
        const char* what;
        const char* sql;
    };
    static std::vector<MasterEdit> Edits()
    {
        const std::string pair = " WHERE NetugenSystemID1 = 1 AND NetugenEnergyID1 = 1 AND NetugenSystemID2 = 1 AND "
                                 "NetugenEnergyID2 = 1 AND BunruiCode = ";
        static const std::string withdrawn = "DELETE FROM NetugenSystemBuzai" + pair + "'020100';";
        static const std::string renumbered = "UPDATE NetugenSystemBuzai SET BunruiCode = '020300'" + pair + "'020000';";
        // Plan 3's multi-split system then holds no unit the master lists.
        static const std::string indoor = "DELETE FROM NetugenSystemBuzai WHERE NetugenSystemID1 = 6 AND "
                                          "BunruiCode LIKE '0205%';";
        return {{"the outdoor-air unit withdrawn", withdrawn.c_str()},
                {"the air handler renumbered", renumbered.c_str()},
                {"the multi-split indoor units withdrawn", indoor.c_str()}};
    }
    ScriptedPrompts prompts;
};

TEST_F(KuuchouChangedMasterTest, OpenedSteppedThroughAndClosedWritesNothing)
{
    const auto before = vrktest::WorkFolderBytes();
    for (const MasterEdit& edit : Edits()) {
        SCOPED_TRACE(edit.what);
        UseSampleMaster();
        Sql(edit.sql);
        frmKuuchouHoushikiSettei w;
        ShowWindow(&w);
        for (int col = 1; col <= 3; ++col)
            for (int row = 1; row <= KuuchouHoushikiModel::kRows; ++row) ClickCell(w.ssKuuchouHoushiki, col, row);
        EXPECT_TRUE(CloseWindow(&w));
        EXPECT_TRUE(prompts.ShownPrompts().empty());
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
    }
}

TEST_F(KuuchouChangedMasterTest, AnEditSavesOnlyItsPlanAndKeepsTheUnlistedUnitsSystemsAndRooms)
{
    const auto before = vrktest::WorkFolderBytes();
    const KuucyouSystemRecord stored = Read<KuucyouSystemRecord>("SYSTEM.WK1", 3);
    for (const MasterEdit& edit : Edits()) {
        SCOPED_TRACE(edit.what);
        for (const auto& [name, bytes] : before) WriteFile(WorkPath(name), bytes);
        UseSampleMaster();
        Sql(edit.sql);

        // Another plan edited: its file and its stage follow, plan 1 stays.
        {
            frmKuuchouHoushikiSettei w;
            ShowWindow(&w);
            PickComboEntry(w.ssKuuchouHoushiki, 2, KuuchouHoushikiModel::kHumidifierRow, 1);
            EXPECT_TRUE(CloseWindow(&w));
        }
        const auto afterPlan2 = vrktest::WorkFolderBytes();
        // The plan's systems made while it had no humidifier take the method too.
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, afterPlan2),
                  (std::vector<std::string>{"HEADER.WK$", "KEITOU.WK2", "SYSTEM.WK2"}));
        EXPECT_EQ(Read<KuucyouSystemRecord>("SYSTEM.WK2", 3).KashitukiHoushiki.Int(), 1);
        EXPECT_EQ(Flag(3), "0") << "the humidifier's water is a heat-load figure";

        // Plan 1 itself edited elsewhere: the unit the master no longer reads
        // as stored keeps its code, its position, its systems and its rooms.
        {
            frmKuuchouHoushikiSettei w;
            ShowWindow(&w);
            PickComboEntry(w.ssKuuchouHoushiki, 1, KuuchouHoushikiModel::kHumidifierRow, 2);
            EXPECT_TRUE(CloseWindow(&w));
        }
        const auto after = vrktest::WorkFolderBytes();
        EXPECT_EQ(vrktest::ChangedWorkFiles(afterPlan2, after), (std::vector<std::string>{"KEITOU.WK1", "SYSTEM.WK1"}));
        const KuucyouSystemRecord r = Read<KuucyouSystemRecord>("SYSTEM.WK1", 3);
        EXPECT_EQ(r.KashitukiHoushiki.Int(), 2);
        EXPECT_EQ(r.KuucyoukiCode.Text(), stored.KuucyoukiCode.Text());
        EXPECT_EQ(r.GaicyoukiCode.Text(), stored.GaicyoukiCode.Text());
        EXPECT_EQ(r.BunsankiCode.Text(), stored.BunsankiCode.Text());
        EXPECT_EQ(ReadSecchi(r.GaicyoukiSecchi), ReadSecchi(stored.GaicyoukiSecchi));
        EXPECT_EQ(ReadSecchi(r.KuucyoukiSecchi), ReadSecchi(stored.KuucyoukiSecchi));
        EXPECT_TRUE(prompts.ShownPrompts().empty());
    }
}

}  // namespace
