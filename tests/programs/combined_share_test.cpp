// A sub heat source run together with the main (メインシステムと併用), as a
// user makes it in the users' Fukuoka hotel: plan 2's absorber gets an
// air-cooled heat-pump chiller beside it in 熱源システム, before its share
// is set in システム併用形態 (F13). Each run is taken from the menu as it
// offers it. Every refusal and question names F13, and what it says, done,
// goes on: the share not set is refused; F13 looked at and closed keeps the
// main at 0 %, which the capacity run asks about; answered はい, the main
// gets no plant and every later run reads what it wrote, again after a
// close and an open and after the capacity run taken again, never calling a
// file damaged or showing a path; a share typed in F13 sizes both, and the
// main at 100 % round the clock leaves the sub none, read as written.
#include "calc/capacity/frmSystemHeiyouKeitai.h"
#include "core/modUtilities.h"
#include "core/records/LoadResultRecords.h"
#include "design/systems/SenteiCellOps.h"
#include "design/systems/frmSystemSentei.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/WorkFolderBytes.h"
#include "tests/support/WindowRuns.h"
#include "tests/support/WorkFolderState.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const kF13 = "「システム併用形態」";

// Whether words call a file damaged or show where the work folder is.
bool CallsAFileDamagedOrShowsAPath(const std::string& said)
{
    return said.find("壊れている") != std::string::npos || said.find(App().WorkDir) != std::string::npos;
}

class CombinedShareTest : public vrktest::MainProgramFixture {
protected:
    // The menu item of a run offered, then the run from its window, a
    // question answered `answer` (0: as its box offers); whether it
    // committed, and every box it showed.
    bool Run(const char* item, const char* menu, std::string& said, int answer = 0)
    {
        QApplication::processEvents();
        EXPECT_TRUE(main->MenuItem(QString::fromLatin1(menu))->isEnabled()) << item << " is offered";
        const bool committed = RunItemAnswering(item, said, answer != 0 ? "計算を続けますか" : "", answer);
        EXPECT_FALSE(CallsAFileDamagedOrShowsAPath(said)) << item << ": " << said;
        return committed;
    }
    bool Loads(std::string& said) { return Run("D11", "mnuSysKenNetuFukaCalc", said); }
    bool Capacities(std::string& said, int answer = 0) { return Run("D14", "mnuSysKenKikiYouryouCalc", said, answer); }
    // The estimate and the running cost, each committing.
    void Costs()
    {
        std::string said;
        EXPECT_TRUE(Run("D21", "mnuCostInitialCalc", said)) << said;
        EXPECT_TRUE(Run("D23", "mnuCostRunningCalc", said)) << said;
    }
    // F13 opened from the menu on plan 2, `edit` made, closed by its button.
    void InF13(const std::function<void(frmSystemHeiyouKeitai*)>& edit = {})
    {
        ScriptedMessages quiet([](const std::string&) {});
        auto* w = static_cast<frmSystemHeiyouKeitai*>(OpenedWorkForm("F13"));
        ASSERT_NE(w, nullptr);
        const int at = w->cmbPlan->findText(QStringLiteral("プラン２"));
        ASSERT_GE(at, 0);
        w->cmbPlan->setCurrentIndex(at);
        emit w->cmbPlan->activated(at);
        if (edit) edit(w);
        if (const char* shots = std::getenv("VRK_SHOTS"); shots && !edit) {
            // At the size the main window's area gives it.
            QWidget* frame = w->parentWidget() ? w->parentWidget() : w;
            frame->resize(1000, 720);
            ProcessEvents();
            EXPECT_TRUE(frame->grab().save(QString::fromUtf8(shots) + "/share-f13.png", "PNG"));
        }
        EXPECT_TRUE(ClosedByItsButton());
    }
    // Plan 2's heat-source systems (1 main, 2 sub) with rows in NETUYOU.WK2, and their units.
    std::array<int, 2> UnitsOfEach()
    {
        const std::string bytes = ReadFile(WorkPath("NETUYOU.WK2"));
        std::array<int, 2> units{};
        for (std::size_t at = std::size_t(LoadResultRecords::NetuyouKikiFirst - 1) * sizeof(NetuyouKikiRecord);
             at + sizeof(NetuyouKikiRecord) <= bytes.size(); at += sizeof(NetuyouKikiRecord)) {
            NetuyouKikiRecord r;
            std::memcpy(&r, bytes.data() + at, sizeof r);
            const int i = r.NetugenSystemNo.Int();
            if (i == 1 || i == 2) units[std::size_t(i - 1)] += r.Suuryou.Int();
        }
        return units;
    }
};

TEST_F(CombinedShareTest, EveryWordNamesTheCombinationWindowAndWhatTheCapacityRunWritesEveryRunReads)
{
    const std::string path = CopyFieldProject("fukuoka-hotel.vrk");
    OpenProjectFile(path);
    // 熱源システム: plan 2's sub, an air-cooled heat-pump chiller run together with its absorber.
    {
        ScriptedMessages quiet([](const std::string&) {});
        auto* w = static_cast<frmSystemSentei*>(OpenedWorkForm("F02"));
        ASSERT_NE(w, nullptr);
        const auto pick = [&](int row, int code) {
            const SenteiCell& c = w->Model().Cell(2, row);
            for (std::size_t i = 0; i < c.entries.size(); ++i)
                if (CodeValue(GetComboCode(c.entries[i])) == code) return PickComboEntry(w->ssSystem, 2, row, int(i));
            ADD_FAILURE() << "row " << row << " offers no " << code;
        };
        pick(SystemSenteiModel::kSubUseRow + 1, 1);
        PickComboEntry(w->ssSystem, 2, SystemSenteiModel::kSubUseRow, 1);
        pick(SystemSenteiModel::kSubUseRow + 1, 1);
        ASSERT_TRUE(w->Model().SubCombined(2));
        EXPECT_TRUE(ClosedByItsButton());
    }
    // 空調システム looked at, as the menu asks before the loads.
    {
        ScriptedMessages quiet([](const std::string&) {});
        ASSERT_NE(OpenedWorkForm("F03"), nullptr);
        EXPECT_TRUE(ClosedByItsButton());
    }
    std::string said;
    ASSERT_TRUE(Loads(said)) << said;

    // The share not set: refused, naming F13, writing nothing but its stage.
    const auto before = vrktest::WorkFolderBytes();
    EXPECT_FALSE(Capacities(said));
    vrktest::ShotsOfBoxes(shown, "share-d14-not-set");
    EXPECT_NE(said.find("システム併用形態が設定されていません"), std::string::npos) << said;
    EXPECT_NE(said.find(kF13), std::string::npos) << said;
    std::vector<std::string> wrote = vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes());
    std::erase(wrote, std::string(kHeaderWorkFile));
    EXPECT_EQ(wrote, std::vector<std::string>{});

    // The step: F13 on plan 2, closed as it shows it (the main at 0 %, as
    // the heat-source window left it). The capacity run now asks, naming
    // F13 again; いいえ writes nothing.
    InF13();
    const auto asked = vrktest::WorkFolderBytes();
    EXPECT_FALSE(Capacities(said, vb::vbNo));
    vrktest::ShotsOfBoxes(shown, "share-d14-asked");
    EXPECT_NE(said.find("メインの負担率が 0 % か"), std::string::npos) << said;
    EXPECT_NE(said.find(kF13), std::string::npos) << said;
    EXPECT_EQ(vrktest::ChangedWorkFiles(asked, vrktest::WorkFolderBytes()), std::vector<std::string>{});

    // はい: the main takes none of the load and gets no plant; the sub all of it.
    ASSERT_TRUE(Capacities(said, vb::vbYes)) << said;
    std::array<int, 2> units = UnitsOfEach();
    EXPECT_EQ(units[0], 0);
    EXPECT_GT(units[1], 0);
    Costs();
    vrktest::ShotsOfBoxes(shown, "share-d23-at-0");
    // The capacity run taken again, and the project closed and opened: read whole each time.
    ASSERT_TRUE(Capacities(said, vb::vbYes)) << said;
    Costs();
    CloseProject();
    const std::string opened = OpenProjectFile(path);
    EXPECT_FALSE(CallsAFileDamagedOrShowsAPath(opened)) << opened;
    Costs();

    // A share typed in F13: both sized, nothing asked.
    InF13([](frmSystemHeiyouKeitai* w) {
        TypeAndLeave(w->txtTekiyouHani[0], QStringLiteral("60"));
        TypeAndLeave(w->txtTime[0], QStringLiteral("8"));
        TypeAndLeave(w->txtTime[1], QStringLiteral("18"));
    });
    ASSERT_TRUE(Capacities(said)) << said;
    EXPECT_EQ(said.find("計算を続けますか"), std::string::npos) << said;
    units = UnitsOfEach();
    EXPECT_GT(units[0], 0);
    EXPECT_GT(units[1], 0);
    Costs();

    // The main at 100 % round the clock (0～0): asked, naming F13; はい
    // leaves the sub no load and no plant, and the later runs read it.
    InF13([](frmSystemHeiyouKeitai* w) {
        TypeAndLeave(w->txtTekiyouHani[0], QStringLiteral("100"));
        TypeAndLeave(w->txtTime[0], QStringLiteral("0"));
        TypeAndLeave(w->txtTime[1], QStringLiteral("0"));
    });
    ASSERT_TRUE(Capacities(said, vb::vbYes)) << said;
    EXPECT_NE(said.find(kF13), std::string::npos) << said;
    units = UnitsOfEach();
    EXPECT_GT(units[0], 0);
    EXPECT_EQ(units[1], 0);
    Costs();
}

}  // namespace
